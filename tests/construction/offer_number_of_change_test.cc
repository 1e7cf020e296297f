// SPDX-License-Identifier: GPL-3.0-or-later
// The number-of-change offer as another program calls it: on a record whose three texts are
// complete, in this process.
#include <gtest/gtest.h>

#include "console/lines.h"
#include "construction/number_of_change.h"
#include "tests/construction/program_run.h"

namespace zorvan {
namespace {

HandoverRecord EnteredRecord(const std::string& codes) {
  HandoverRecord record;
  record.LineCodes = codes;
  record.PrimaryDigits = PrimaryDigitsOf(codes);
  record.MutatedDigits = MutatedDigitsOf(codes);
  return record;
}

TEST(OfferNumberOfChange, WritesTheOutcomeAndLeavesTheCursorBelowTheFourEmptyLines) {
  FakeDevice device;
  device.Type("o");
  Console console(device, ConsoleOptions{});
  HandoverRecord record = EnteredRecord("0000OI");
  OfferNumberOfChange(console, record);

  HandoverRecord expected = EnteredRecord("0000OI");
  expected.MutatedDigits = "000011";
  expected.MethodFlag = 1;
  expected.ChangeNumber = 8;
  expected.MutableCount = 2;
  expected.EffectiveLine = 5;
  EXPECT_EQ(record, expected);
  EXPECT_EQ(console.CursorRow(), 10);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST(OfferNumberOfChange, DecliningPutsBackEveryNumberAndTheFullMutation) {
  FakeDevice device;
  device.Type("N");
  Console console(device, ConsoleOptions{});
  // Numbers left by an earlier evaluation do not survive a declined one.
  HandoverRecord record = EnteredRecord("OOOOOO");
  record.MutatedDigits = record.PrimaryDigits;
  record.MethodFlag = 1;
  record.ChangeNumber = 19;
  record.MutableCount = 6;
  record.EffectiveLine = 7;
  record.SoleLineFlag = 1;
  OfferNumberOfChange(console, record);
  EXPECT_EQ(record, EnteredRecord("OOOOOO"));
  EXPECT_EQ(console.CursorRow(), 8);
}

TEST(OfferNumberOfChange, ARecordWithoutSixLineCodesEndsTheRunBeforeTheQuestion) {
  FakeDevice device;
  device.Type("o");
  Console console(device, ConsoleOptions{});
  HandoverRecord record = EnteredRecord("I10O0");
  EXPECT_THROW(OfferNumberOfChange(console, record), ConsoleError);
  EXPECT_EQ(device.keys.size(), 1u);  // the question was never asked
  EXPECT_EQ(record, EnteredRecord("I10O0"));
}

}  // namespace
}  // namespace zorvan
