// SPDX-License-Identifier: GPL-3.0-or-later
// The construction's road through the suite: the intro cut short, the menu's third choice,
// six lines and the method, and the hand-over of the record to the reading.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/construction/program_run.h"

namespace zorvan {
namespace {

using testing::RecordOf;
using Strings = std::vector<std::string>;

TEST(SuiteRoad, FromTheIntroThroughTheMenuToTheConstructionAndTheReading) {
  const auto dir = testing::FreshFolder();
  testing::WriteStartFonts(dir);
  const auto run =
      testing::RunZorvan(dir, "abc3" + testing::TypedCodes("I10O01") + "xox", "VORANDE");

  Strings road;
  for (const auto& event : run.trace) {
    const std::string kind = event["ev"].String();
    if (kind == "start") road.push_back("start " + event["program"].String());
    if (kind == "handover") {
      road.push_back(event["from"].String() + " > " + event["to"].String() +
                     (event["keep"].Bool() ? " keeping the record" : ""));
    }
  }
  EXPECT_EQ(road,
            (Strings{"start VORANDE", "VORANDE > MELUSOR", "start MELUSOR", "MELUSOR > BASTIK2",
                     "start BASTIK2", "BASTIK2 > LUMERA2 keeping the record", "start LUMERA2"}))
      << run.result.err;

  // The menu comes up in the text mode on blue after the intro's graphics.
  const auto menu = testing::ScreensOf(run.trace, "MELUSOR");
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu[0]["mode"].Number(), 0);
  EXPECT_EQ(menu[0]["attrs"][0].String().substr(0, 2), "17");

  // I 1 0 O 0 1: the sum 45, the number of change 10, counted down to line 3, a fixed line
  // of a hexagram with two mutable ones: no line changes.
  HandoverRecord expected;
  expected.LineCodes = "I10O01";
  expected.PrimaryDigits = "110001";
  expected.MutatedDigits = "110001";
  expected.MethodFlag = 1;
  expected.ChangeNumber = 10;
  expected.MutableCount = 2;
  expected.EffectiveLine = 3;
  const auto handovers = testing::EventsOf(run.trace, "handover");
  ASSERT_EQ(handovers.size(), 3u);
  EXPECT_EQ(RecordOf(handovers[0]), HandoverRecord{});
  EXPECT_EQ(RecordOf(handovers[1]), HandoverRecord{});
  EXPECT_EQ(RecordOf(handovers[2]), expected);
  const auto starts = testing::EventsOf(run.trace, "start");
  EXPECT_EQ(RecordOf(starts.back()), expected);
}

}  // namespace
}  // namespace zorvan
