// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "console/programs.h"
#include "tests/console/fake_device.h"
#include "tests/console/screen_helpers.h"
#include "tests/console/temp_dir.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::operator""_dos;

namespace zorvan {
namespace {

// The programs of these tests keep what they saw here, as entry points take no state.
int hand_overs_left = 0;
// Relay and Reader add the record they find at each start, so the size counts their starts and the
// last entry is what the latest one received.
std::vector<HandoverRecord> records_seen;

// Hands over to itself until the counter runs out, so a counter of n gives n + 1 starts. With the
// counter at 0 it ends on its first start.
void Relay(Console& console) {
  records_seen.push_back(console.Record());
  if (hand_overs_left-- > 0) console.HandOver("relay", Keep::kYes);
  console.EndProgram();
}

// Sets up everything a hand-over can carry or drop: text on the screen, colours, a file left open
// and a filled record. Here hand_overs_left is only a switch between Keep::kYes and Keep::kNo and
// is not counted down.
void Writer(Console& console) {
  console.SetScreenMode(kTextMode);
  console.SetColor(14, 1);
  console.PrintText("du premier", End::kNewline);
  console.OpenTextFile("passage.dat", 1, FileMode::kOutput);
  console.WriteText(1, {"écrit"_dos});
  // The record is changed in place before the hand-over. With Keep::kNo the next program finds a
  // default record instead.
  console.Record() = HandoverRecord{"I10O01", "010101", "110001", 1, 13, 2, 5, 0};
  // The two spellings differ in case on purpose: both must lead to the program traced as READER.
  console.HandOver(hand_overs_left > 0 ? "Reader" : "reader",
                   hand_overs_left > 0 ? Keep::kYes : Keep::kNo);
}

// Returns without EndProgram and with file 1 open; the run must still close the file and trace a
// normal end.
void Reader(Console& console) {
  records_seen.push_back(console.Record());
  // The file the first program left open was closed at its hand-over: it is there, whole,
  // and its number is free again.
  console.OpenTextFile("PASSAGE.DAT", 1, FileMode::kInput);
  std::string text;
  console.ReadItem(1, text);
  console.PrintText(text, End::kNewline);
}

// Throws a standard exception, not a ConsoleError, to reach the handling of unexpected faults. Its
// text must appear in the run's message.
void Failing(Console&) { throw std::length_error("a text too long for memory"); }
// Running out of memory has a message of its own, without the exception's text.
void Exhausting(Console&) { throw std::bad_alloc(); }

// The name is not registered, so the fault shows only once the hand-over is followed.
void Lost(Console& console) { console.HandOver("NOWHERE", Keep::kNo); }

// Console is built from dir and device, so both must be declared before it; they are then also
// destroyed after it.
class ProgramsTest : public ::testing::Test {
 protected:
  // The two globals outlive the fixture, so each test has to start them afresh. The names are
  // registered in mixed case to show that Add does not depend on it.
  void SetUp() override {
    hand_overs_left = 0;
    records_seen.clear();
    registry.Add("Relay", Relay);
    registry.Add("WRITER", Writer);
    registry.Add("reader", Reader);
    registry.Add("FAILING", Failing);
    registry.Add("EXHAUSTING", Exhausting);
    registry.Add("LOST", Lost);
  }
  // Reduces the trace to the order of its events, so a test can compare a whole run at once and
  // look at single fields only where they matter.
  std::vector<TraceEvent::Kind> Kinds() const {
    std::vector<TraceEvent::Kind> kinds;
    for (const TraceEvent& event : device.events) kinds.push_back(event.kind);
    return kinds;
  }

  TempDir dir;
  FakeDevice device;
  Console console{device, {dir.path()}};
  ProgramRegistry registry;
};

using Kind = TraceEvent::Kind;

TEST_F(ProgramsTest, NamesAreFoundInAnyCase) {
  EXPECT_EQ(registry.Find("relay"), &Relay);
  EXPECT_EQ(registry.Find("RELAY"), &Relay);
  EXPECT_EQ(registry.Find("Reader"), &Reader);
  EXPECT_EQ(registry.Find("RELAY2"), nullptr);
  // Names come back in capitals and sorted, whatever their spelling and order in SetUp.
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"EXHAUSTING", "FAILING", "LOST", "READER",
                                                        "RELAY", "WRITER"}));
}

TEST_F(ProgramsTest, ThousandsOfHandOversRunFromTheLoopAndKeepTheRecord) {
  hand_overs_left = 20000;  // as many nested calls would have used up the stack long before
  const HandoverRecord start{"OOOOOO", "111111", "000000", 0, 19, 6, 7, 0};
  const SuiteOutcome outcome = RunSuite(console, registry, "relay", start);
  EXPECT_EQ(outcome.exit_status, 0);
  // 20000 hand-overs and the first start.
  ASSERT_EQ(records_seen.size(), 20001u);
  EXPECT_EQ(records_seen.front(), start);
  EXPECT_EQ(records_seen.back(), start);
  EXPECT_EQ(device.events.front().program, "RELAY");
  EXPECT_EQ(device.events.back().kind, Kind::kEnd);
}

TEST_F(ProgramsTest, AHandOverClosesTheFilesAndKeepsTheScreenAndTheRecordOnlyWhenAsked) {
  // Both rounds share one console and one folder. Writer's SetScreenMode clears what the first
  // round printed, and its output replaces the earlier file.
  for (const Keep keep : {Keep::kYes, Keep::kNo}) {
    records_seen.clear();
    device.events.clear();
    hand_overs_left = keep == Keep::kYes ? 1 : 0;
    const SuiteOutcome outcome = RunSuite(console, registry, "writer", {});
    ASSERT_EQ(outcome.exit_status, 0) << outcome.error_message;
    ASSERT_EQ(records_seen.size(), 1u);
    const HandoverRecord filled{"I10O01", "010101", "110001", 1, 13, 2, 5, 0};
    EXPECT_EQ(records_seen[0], keep == Keep::kYes ? filled : HandoverRecord{});
    // The close comes before the hand-over, which is what lets Reader open the same file under
    // number 1. The second close belongs to the file Reader leaves open.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::kStart, Kind::kOpen, Kind::kClose, Kind::kHandOver,
                                          Kind::kStart, Kind::kOpen, Kind::kClose, Kind::kEnd}));
    const TraceEvent& handover = device.events[3];
    EXPECT_EQ(handover.program, "WRITER");
    EXPECT_EQ(handover.to, "READER");
    EXPECT_EQ(handover.keep, keep == Keep::kYes);
    // The trace holds the record as the next program receives it, after Keep has been applied, not
    // as Writer filled it.
    EXPECT_EQ(handover.record, records_seen[0]);
    EXPECT_EQ(device.events[4].program, "READER");
    // One console for the whole run: the second program prints below the first one's text, in
    // its colours.
    const Screen& screen = console.CurrentScreen();
    EXPECT_EQ(RowTrimmed(screen, 1), "du premier");
    EXPECT_EQ(RowTrimmed(screen, 2), "écrit"_dos);
    // Background 1 in the high half and foreground 14 in the low half: 0x10 + 0x0E = 0x1E. Reader
    // sets no colour, so it prints in Writer's.
    EXPECT_EQ(screen.At(2, 1).attr, 0x1E);
  }
}

TEST_F(ProgramsTest, AProgramThatCannotBeStartedOrFailsEndsTheRunWithStatus2) {
  struct Case {
    std::string first;
    std::string message;
    std::vector<Kind> kinds;
  };
  // "absent" never starts, so its trace holds only the error. "lost" has started and its hand-over
  // is traced before the missing name is found.
  for (const Case& c : std::vector<Case>{
           {"absent", "cannot start program \"absent\": no program of that name", {Kind::kError}},
           {"lost",
            "cannot start program \"NOWHERE\": no program of that name",
            {Kind::kStart, Kind::kHandOver, Kind::kError}},
           // A fault no one foresaw names the program it struck, never the bare type.
           {"failing",
            "the program FAILING failed: a text too long for memory",
            {Kind::kStart, Kind::kError}},
           {"exhausting",
            "the program EXHAUSTING ran out of memory",
            {Kind::kStart, Kind::kError}}}) {
    device.events.clear();
    const SuiteOutcome outcome = RunSuite(console, registry, c.first, {});
    EXPECT_EQ(outcome.exit_status, 2) << c.first;
    EXPECT_EQ(outcome.error_message, c.message);
    EXPECT_EQ(Kinds(), c.kinds) << c.first;
    // The device is told the same message that the caller gets.
    EXPECT_EQ(device.events.back().message, c.message);
  }
}

TEST_F(ProgramsTest, ADeviceFailingToShowTheScreenEndsTheRunOnTheFirstError) {
  // Failing again on the error screen, the device leaves the program's error told; failing on
  // the last screen of a run that ended well, it ends the run on its error, told as any other.
  const struct {
    const char* first;
    const char* message;
    std::vector<ShowReason> shown;
  } cases[] = {
      {"failing", "the program FAILING failed: a text too long for memory", {ShowReason::kError}},
      {"relay", "cannot show the screen", {ShowReason::kEnd, ShowReason::kError}}};
  // The failure stays on for both cases, so showing the error screen fails as well.
  device.show_fails = true;
  for (const auto& c : cases) {
    device.events.clear();
    device.shown.clear();
    const SuiteOutcome outcome = RunSuite(console, registry, c.first, {});
    EXPECT_EQ(outcome.exit_status, 2) << c.first;
    EXPECT_EQ(outcome.error_message, c.message);
    // The reasons are noted even though showing fails. The relay run asks first for its last
    // screen and then for the error screen; the failing run asks only for the latter.
    EXPECT_EQ(device.shown, c.shown) << c.first;
    // No end is traced for relay either: a run whose last screen could not be shown counts as
    // failed.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::kStart, Kind::kError})) << c.first;
    EXPECT_EQ(device.events.back().message, c.message);
  }
}

TEST_F(ProgramsTest, AStoppedRunEndsWithTheDevicesStatus) {
  // The fake device has been given no keys, so waiting for one stops the run. The status is then
  // the device's 3, not the 2 of a program error.
  registry.Add("WAITER", [](Console& c) { c.WaitKeys(1); });
  const SuiteOutcome outcome = RunSuite(console, registry, "waiter", {});
  EXPECT_EQ(outcome.exit_status, 3);
  EXPECT_EQ(outcome.error_message, "no key left");
}

}  // namespace
}  // namespace zorvan
