// SPDX-License-Identifier: GPL-3.0-or-later
// The test command (the test programs in place of the suite) and the real one, run through
// the headless console as a user would run them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/command_runner.h"
#include "tests/headless/headless_test_support.h"

namespace zorvan {
namespace {

using testing::FreshFolder;
using ::testing::HasSubstr;
using testing::Json;
using testing::ReadTrace;
using testing::RunCommand;
using Strings = std::vector<std::string>;

// Runs the test command in a folder of its own and reads back what it left there. GoogleTest
// builds a new fixture for each test, so tests share no files; two runs within one test do share
// dir_, and the later one's trace takes the place of the earlier one's.
class EndToEnd : public ::testing::Test {
 protected:
  testing::CommandResult Run(const Strings& args) { return RunCommand(ZORVAN_TESTAPP, args, dir_); }
  testing::CommandResult Headless(const std::string& keys, const std::string& program,
                                  Strings more = {}) {
    // The relative names fall in dir_, the command's working folder, where Trace() looks for
    // t.jsonl. This always passes --keys, so a test that gives its keys another way has to call
    // Run itself.
    Strings args = {"--console=headless", "--keys=" + keys, "--trace=t.jsonl", "--shots=shots"};
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(program);
    return Run(args);
  }
  std::vector<Json> Trace() { return ReadTrace(dir_ / "t.jsonl"); }
  static Strings Names(const std::vector<Json>& trace) {
    Strings names;
    for (const auto& event : trace) names.push_back(event["ev"].String());
    return names;
  }
  // Keeps the screen events in their order, so that screens[i] is the snapshot whose shot is
  // numbered i + 1.
  static std::vector<Json> Screens(const std::vector<Json>& trace) {
    std::vector<Json> screens;
    for (const auto& event : trace) {
      if (event["ev"].String() == "screen") screens.push_back(event);
    }
    return screens;
  }
  // Rows count from 1 as on the console, the JSON array from 0: row 13 is rows[12].
  static std::string Row(const Json& screen, int row) { return screen["rows"][row - 1].String(); }

  std::filesystem::path dir_ = FreshFolder();
};

TEST_F(EndToEnd, ARunDrawsTypesHandsOverKeepingTheRecordAndEnds) {
  // The script in order: "x" answers the first wait, {idle 3} makes three polls find nothing, {F2}
  // is the key then polled, the text up to {Enter} is the typed line, and "k" serves the program
  // started by the hand-over.
  const auto result = Headless("x{idle 3}{F2}Bonjour é{Bksp}!{Enter}k", "testprog",
                               {"--clock=2024-03-01T08:30:00", "--dir=."});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const auto trace = Trace();
  // The indices below rest on this order: trace[4] is the first open, trace[8] the hand-over and
  // trace[10] the second start. The screens stand at 1, 2, 3, 9, 13 and 14, so screens[3] comes
  // just after the hand-over and screens[4] belongs to the second program.
  EXPECT_EQ(Names(trace),
            (Strings{"start", "screen", "screen", "screen", "open", "close", "tone", "notes",
                     "handover", "screen", "start", "open", "close", "screen", "screen", "end"}));
  // Typed as "testprog" on the command line, the name is traced in capitals.
  EXPECT_EQ(trace[0]["program"].String(), "TESTPROG");
  EXPECT_EQ(trace[0]["record"]["LineCodes"].String(), "");

  const auto screens = Screens(trace);
  // Before the first key: the text, the box, the blinking word and the colours.
  const Json& first = screens[0];
  EXPECT_EQ(first["mode"].Number(), 0);
  EXPECT_THAT(Row(first, 2), HasSubstr("Zorvan: écran d'essai"));
  EXPECT_THAT(Row(first, 4), HasSubstr("╔════════╗"));
  EXPECT_THAT(Row(first, 5), HasSubstr("║ boîte  ║"));
  EXPECT_THAT(Row(first, 13), HasSubstr("Une touche:"));
  // An attrs row has two hex digits a column, so substr(4, 2) is the third column, and attrs[3] is
  // row 4. The first digit is the background, the second the text: 1 is blue, E yellow. In "95"
  // below, 9 is blue (1) plus the blink bit (8).
  EXPECT_EQ(first["attrs"][3].String().substr(4, 2), "1E");   // yellow on blue
  EXPECT_EQ(first["attrs"][7].String().substr(4, 2), "95");   // blinking magenta on blue
  EXPECT_EQ(first["attrs"][10].String().substr(4, 2), "0F");  // white on black
  EXPECT_EQ(first["cursor"][0].Number(), 13);
  EXPECT_EQ(first["cursor"][1].Number(), 14);
  // The polled key, after three polls that found none; then the typed line.
  EXPECT_THAT(Row(screens[2], 13), HasSubstr("Touche lue: 0+60"));
  EXPECT_THAT(Row(screens[2], 15), HasSubstr("Question?"));
  // {Bksp} takes back the whole "é", though it is two bytes in the script, and leaves the blank
  // before it: "Bonjour é" becomes "Bonjour " and then "Bonjour !".
  EXPECT_THAT(Row(screens[3], 16), HasSubstr("Lu: Bonjour !"));

  EXPECT_EQ(trace[4]["name"].String(), "essai.txt");
  EXPECT_EQ(trace[4]["mode"].String(), "output");
  EXPECT_EQ(trace[6]["hz"].Number(), 523);
  EXPECT_EQ(trace[7]["text"].String(), "O0L2CP1");
  const Json& handover = trace[8];
  EXPECT_EQ(handover["from"].String(), "TESTPROG");
  EXPECT_EQ(handover["to"].String(), "TESTPROG");
  EXPECT_TRUE(handover["keep"].Bool());
  EXPECT_EQ(handover["record"]["LineCodes"].String(), "I10O01");
  EXPECT_EQ(handover["record"]["PrimaryDigits"].String(), "110001");
  EXPECT_EQ(handover["record"]["MutatedDigits"].String(), "010101");
  EXPECT_EQ(handover["record"]["ChangeNumber"].Number(), 25);
  EXPECT_EQ(screens[3]["paused_ms"].Number(), 500);
  // The second start shows the record that the hand-over kept; at the first start its line codes
  // were empty.
  EXPECT_EQ(trace[10]["record"]["LineCodes"].String(), "I10O01");

  // The graphics screen, with the file read back and the virtual clock's date and time.
  const Json& graphics = screens[4];
  EXPECT_EQ(graphics["mode"].Number(), 9);
  // The trace holds 32 characters in place of the picture itself, enough to compare two screens,
  // as is done below for the last two.
  EXPECT_EQ(graphics["pixels"].String().size(), 32u);
  EXPECT_THAT(Row(graphics, 2), HasSubstr("Mode graphique: I10O01"));
  // The last digit of the seconds is left out, so any time from 08:30:00 to 08:30:09 matches.
  EXPECT_THAT(Row(graphics, 4), HasSubstr("Question: Bonjour !  03-01-2024 08:30:0"));
  EXPECT_EQ(screens[5]["pixels"].String(), graphics["pixels"].String());

  std::vector<std::string> shots;
  for (const auto& entry : std::filesystem::directory_iterator(dir_ / "shots")) {
    shots.push_back(entry.path().filename().string());
  }
  // A directory lists its entries in no set order, so the names are sorted first. The numbering
  // runs on across the hand-over.
  std::sort(shots.begin(), shots.end());
  EXPECT_EQ(shots, (Strings{"0001-TESTPROG.png", "0002-TESTPROG.png", "0003-TESTPROG.png",
                            "0004-TESTPROG.png", "0005-TESTPROG.png", "0006-TESTPROG.png"}));
  // A PNG file starts with the byte 0x89, then the letters "PNG", so the check skips one byte.
  EXPECT_EQ(testing::FileText(dir_ / "shots" / "0001-TESTPROG.png").substr(1, 3), "PNG");
}

// The traces must agree byte for byte. The second program prints the date and time and no --clock
// is given, so a clock started from the real time would break this.
TEST_F(EndToEnd, TheSameKeysMakeTheSameRun) {
  ASSERT_EQ(Headless("x{F2}a{Enter}k", "TESTPROG").status, 0);
  const std::string first = testing::FileText(dir_ / "t.jsonl");
  ASSERT_EQ(Headless("x{F2}a{Enter}k", "TESTPROG").status, 0);
  EXPECT_EQ(testing::FileText(dir_ / "t.jsonl"), first);
}

TEST_F(EndToEnd, ARecordOnTheCommandLineReachesTheProgram) {
  const auto result =
      Headless("k", "TestProg", {R"(--record="I10O01","010101","110001",1,25,2,3,0)"});
  ASSERT_EQ(result.status, 2) << result.err;  // the second screen reads a file not yet written
  const auto trace = Trace();
  // The start event is written before the program fails, so the record can be checked despite
  // status 2.
  EXPECT_EQ(trace[0]["record"]["LineCodes"].String(), "I10O01");
  EXPECT_EQ(trace[0]["record"]["MethodFlag"].Number(), 1);
}

TEST_F(EndToEnd, KeysFromAFileLaidOutInLines) {
  // The line ends only lay the script out and are not keys; Enter has to be written {Enter}. The
  // temporary stream closes at the end of this statement, so the file is complete before the
  // command reads it.
  std::ofstream(dir_ / "keys.txt") << "x\n{F2}\nBonjour{Enter}\nk\n";
  const auto result =
      Run({"--console=headless", "--keys-file=keys.txt", "--trace=t.jsonl", "TESTPROG"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Names(Trace()).back(), "end");
}

TEST_F(EndToEnd, RunningOutOfKeysEndsWithTheLastScreenAndStatusThree) {
  const auto result = Headless("x{F2}Bon", "TESTPROG");
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err, "zorvan: the key script ran out\n");
  const auto trace = Trace();
  const Strings names = Names(trace);
  // The screen is recorded before the closing event, so the trace shows where the script stopped:
  // at a typed line still waiting for its {Enter}.
  EXPECT_EQ(Strings(names.end() - 2, names.end()), (Strings{"screen", "keys-exhausted"}));
  EXPECT_THAT(Row(trace[trace.size() - 2], 15), HasSubstr("Question? Bon"));
}

TEST_F(EndToEnd, AConsoleErrorEndsWithOneLineAndStatusTwo) {
  const auto result = Headless("", "FAILPROG");
  EXPECT_EQ(result.status, 2);
  EXPECT_THAT(result.err, HasSubstr("absent.dat"));
  EXPECT_THAT(result.err, ::testing::StartsWith("zorvan: "));
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  const auto trace = Trace();
  // What the program had printed is kept as a screen ahead of the error, and no "end" event
  // follows.
  EXPECT_EQ(Names(trace), (Strings{"start", "screen", "error"}));
  EXPECT_THAT(Row(trace[1], 1), HasSubstr("Avant l'erreur"));
  EXPECT_THAT(trace[2]["message"].String(), HasSubstr("absent.dat"));
}

// The options themselves are well formed, so this is status 2 with a trace, not status 1 with the
// usage line: the name is looked up only once the run has begun.
TEST_F(EndToEnd, AnUnknownProgramIsAConsoleError) {
  const auto result = Headless("", "NOPROG");
  EXPECT_EQ(result.status, 2);
  EXPECT_THAT(result.err, HasSubstr("NOPROG"));
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  EXPECT_EQ(Names(Trace()).back(), "error");
}

TEST_F(EndToEnd, BadOptionsGetTheUsageLineAndStatusOne) {
  // Faults found while the options are parsed. The year 2000 is a leap year, but its February
  // still ends on the 29th; --keys without the headless console is refused too.
  for (const Strings& args :
       {Strings{"--bogus"}, Strings{"--console=headless", "--keys={Nope}"},
        Strings{"--console=headless", "--clock=2000-02-30T00:00:00"}, Strings{"--record=nothing"},
        Strings{"--console=teletype"}, Strings{"--keys=a", "TESTPROG"}}) {
    const auto result = Run(args);
    EXPECT_EQ(result.status, 1) << args[0];
    EXPECT_THAT(result.err, HasSubstr("usage: zorvan [options] [PROGRAM]")) << args[0];
    EXPECT_FALSE(std::filesystem::exists(dir_ / "t.jsonl"));
  }
}

// These options are well formed and fail only when the folder or file is put to use, hence status
// 2 and not 1.
TEST_F(EndToEnd, AMissingFolderOrAnUnwritableTraceOrShotsFolderIsAConsoleError) {
  auto result = Run({"--console=headless", "--dir=no-such-folder", "TESTPROG"});
  EXPECT_EQ(result.status, 2);
  EXPECT_THAT(result.err, HasSubstr("no-such-folder"));
  result = Run({"--console=headless", "--trace=no-such-folder/t.jsonl", "TESTPROG"});
  EXPECT_EQ(result.status, 2);
  EXPECT_THAT(result.err, HasSubstr("cannot write the trace file"));
  // A name longer than any folder may have: the system cannot even tell what it is.
  result = Run({"--console=headless", "--shots=" + std::string(300, 's'), "TESTPROG"});
  EXPECT_EQ(result.status, 2);
  EXPECT_THAT(result.err, HasSubstr("cannot make the shots folder"));
}

TEST_F(EndToEnd, TheRealCommandTellsItsOptionsAndVersion) {
  // RunCommand is called directly here because Run always starts the test command.
  auto result = RunCommand(ZORVAN_BINARY, {"--help"}, dir_);
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.out, HasSubstr("--keys-file=FILE"));
  result = RunCommand(ZORVAN_BINARY, {"--version"}, dir_);
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.out, ::testing::ContainsRegex("^zorvan [0-9]+\\.[0-9]+\\.[0-9]+\nCopyright"));
  result = RunCommand(ZORVAN_BINARY, {"--console=headless", "--trace=t.jsonl", "TESTPROG"}, dir_);
  EXPECT_EQ(result.status, 2);  // the test programs are not in the suite
  EXPECT_THAT(result.err, HasSubstr("TESTPROG"));
}

}  // namespace
}  // namespace zorvan
