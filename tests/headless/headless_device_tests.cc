// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/headless_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "console/cp437.h"
#include "console/devices/headless/pixel_digest.h"
#include "console/ends.h"
#include "console/render.h"
#include "tests/headless/headless_test_support.h"
#include "tests/headless/png_reader.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::operator""_dos;

namespace zorvan {
namespace {

using testing::FreshFolder;
using testing::Json;
using testing::ReadLines;
using testing::ReadTrace;

// Drives a HeadlessDevice with scripted keys and checks what it leaves behind: the JSON trace, the
// screenshots, the clock and the errors it throws. Make builds a device over the fixture's folder
// and traces a start event, so the trace of such a device begins with "start". The tests then
// change screen_, ask for keys and read the files back through Trace and Events. The keys given to
// Make must cover the keys a test asks for, as running out of them stops the run with an
// exception.
class HeadlessDeviceTest : public ::testing::Test {
 protected:
  std::unique_ptr<HeadlessDevice> Make(std::string_view script, bool with_shots = false) {
    HeadlessOptions options;
    options.keys = ParseKeyScript(script, LineEnds::kKeys);
    options.trace = dir_ / "t.jsonl";
    // Without a shots folder the device is asked for no pictures, which most of the tests do not
    // need.
    if (with_shots) options.shots = dir_ / "shots";
    auto device = std::make_unique<HeadlessDevice>(std::move(options));
    TraceEvent start;
    start.kind = TraceEvent::Kind::kStart;
    start.program = "TESTPROG";
    device->Trace(start);
    return device;
  }
  // Reads the file from disk at each call, so it shows only what the device has written out by
  // then.
  std::vector<Json> Trace() { return ReadTrace(dir_ / "t.jsonl"); }
  std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (const auto& event : Trace()) names.push_back(event["ev"].String());
    return names;
  }

  // GoogleTest builds a new fixture for each test, so each starts with a folder of its own and a
  // default screen.
  std::filesystem::path dir_ = FreshFolder();
  Screen screen_;
};

using Strings = std::vector<std::string>;

TEST_F(HeadlessDeviceTest, AScreenEventShowsTheCellsTheirAttributesAndTheCursor) {
  auto device = Make("x");
  const std::string title = "Méthode ╔═╗"_dos;
  // The title is in code page 437, one byte to a character, so its size is also its number of
  // cells: 11. Rows and columns of the screen count from 1.
  for (std::size_t i = 0; i < title.size(); ++i)
    screen_.At(1, 1 + i) = {static_cast<std::uint8_t>(title[i]), 0x1E};
  screen_.At(25, 80) = {'Z', 0x95};
  screen_.At(2, 1).ch = 0x10;  // shows as its symbol
  screen_.row = 3;
  screen_.column = 7;
  EXPECT_EQ(device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey), "x");

  const auto trace = Trace();
  ASSERT_EQ(trace.size(), 2u);
  const Json& screen = trace[1];
  EXPECT_EQ(screen["ev"].String(), "screen");
  EXPECT_EQ(screen["program"].String(), "TESTPROG");
  EXPECT_EQ(screen["mode"].Number(), 0);
  ASSERT_EQ(screen["rows"].Items().size(), 25u);
  ASSERT_EQ(screen["attrs"].Items().size(), 25u);
  // 11 cells of title and 69 blanks make the 80 columns. The JSON arrays count from 0, so row 1 of
  // the screen is rows[0].
  EXPECT_EQ(screen["rows"][0].String(), "Méthode ╔═╗" + std::string(69, ' '));
  EXPECT_EQ(screen["rows"][1].String().substr(0, 3), "►");
  EXPECT_EQ(screen["rows"][24].String(), std::string(79, ' ') + "Z");
  // Two hexadecimal digits for each of the 80 cells.
  for (const auto& attrs : screen["attrs"].Items()) EXPECT_EQ(attrs.String().size(), 160u);
  // Eleven times 1E for the title, then 07, the attribute of a cell nobody has set.
  EXPECT_EQ(screen["attrs"][0].String().substr(0, 24), "1E1E1E1E1E1E1E1E1E1E1E07");
  // Offset 156 is where cell 79 begins: 07 for that untouched cell, then 95 for the Z in column
  // 80.
  EXPECT_EQ(screen["attrs"][24].String().substr(156), "0795");
  EXPECT_EQ(screen["cursor"][0].Number(), 3);
  EXPECT_EQ(screen["cursor"][1].Number(), 7);
  EXPECT_FALSE(screen.Has("pixels"));  // text mode
  EXPECT_FALSE(screen.Has("paused_ms"));
}

// Each of the 256 bytes of code page 437 in the rows, among plain text, the quote and the
// backslash: each row read back from the JSON is its text in UTF-8.
TEST_F(HeadlessDeviceTest, EveryByteOfTheRowsReadsBackAsItsCharacter) {
  auto device = Make("x");
  std::string rows[4];
  for (int byte = 0; byte < 256; ++byte) {
    // Each row takes 64 byte values and one quote or backslash after every fourth of them: 64 + 16
    // = 80, exactly a full row.
    std::string& row = rows[byte / 64];
    row += static_cast<char>(byte);
    if (byte % 4 == 0) row += byte % 8 == 0 ? '"' : '\\';
  }
  for (int r = 0; r < 4; ++r) {
    rows[r].resize(80, 'a');
    for (int column = 0; column < 80; ++column)
      screen_.At(r + 1, column + 1).ch = static_cast<std::uint8_t>(rows[r][column]);
  }
  EXPECT_EQ(device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey), "x");
  const auto trace = Trace();
  ASSERT_EQ(trace.size(), 2u);
  const Json& screen = trace[1];
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(screen["rows"][r].String(), zorvan::Utf8FromCp437(rows[r])) << "row " << r + 1;
  }
}

TEST_F(HeadlessDeviceTest, TheGraphicsModeAddsTheDigestOfItsColourIndices) {
  auto device = Make("a");
  screen_.mode = kGraphicsMode;
  // The two pixels are opposite corners of the 640 by 350 picture, so a digest that left out
  // either end would not match.
  screen_.Pixel(0, 0) = 4;
  screen_.Pixel(639, 349) = 15;
  device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey);
  const auto trace = Trace();
  EXPECT_EQ(trace.back()["mode"].Number(), 9);
  EXPECT_EQ(trace.back()["pixels"].String(), PixelDigestHexOfIndices(screen_.pixels));
  // Guards against a digest that is the same whatever the picture holds.
  EXPECT_NE(trace.back()["pixels"].String(), PixelDigestHexOfIndices(Screen{}.pixels));
}

// The keys c and d follow b in the same typed line and add no event, so five keys give three
// screens.
TEST_F(HeadlessDeviceTest, OneScreenEventPerKeyAndPerTypedLine) {
  auto device = Make("abcde");
  EXPECT_EQ(device->NextKey(screen_, KeyWait::kPoll, KeyUse::kKey), "a");
  EXPECT_EQ(device->NextKey(screen_, KeyWait::kBlock, KeyUse::kLineFirst), "b");
  EXPECT_EQ(device->NextKey(screen_, KeyWait::kBlock, KeyUse::kLineFollow), "c");
  EXPECT_EQ(device->NextKey(screen_, KeyWait::kBlock, KeyUse::kLineFollow), "d");
  EXPECT_EQ(device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey), "e");
  EXPECT_EQ(Events(), (Strings{"start", "screen", "screen", "screen"}));
}

TEST_F(HeadlessDeviceTest, EveryKeyAndEveryEmptyPollIsOneTick) {
  auto device = Make("a{idle 3}{F1}");
  EXPECT_EQ(device->NextKey(screen_, KeyWait::kPoll, KeyUse::kKey), "a");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(device->NextKey(screen_, KeyWait::kPoll, KeyUse::kKey), std::nullopt);
  // F1 arrives as two characters, a null and a semicolon. The length is given because a plain
  // literal would end at the null.
  EXPECT_EQ(device->NextKey(screen_, KeyWait::kPoll, KeyUse::kKey), std::string("\0;", 2));
  // Two keys and three empty polls make 5.
  EXPECT_EQ(device->ticks(), 5);
  EXPECT_EQ(Events(), (Strings{"start", "screen", "screen"}));  // empty polls show nothing
}

TEST_F(HeadlessDeviceTest, AWaitLetsTheIdlePollsPass) {
  auto device = Make("{idle 4}k");
  // The blocking wait uses up the four idle polls before it gives the key, and each still counts
  // as a tick: 4 + 1 = 5.
  EXPECT_EQ(device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey), "k");
  EXPECT_EQ(device->ticks(), 5);
}

TEST_F(HeadlessDeviceTest, TheClockStartsWhereItIsToldAndNeverReadsTheRealOne) {
  HeadlessOptions options;
  // 182 ticks at 18.2 a second are 10 seconds, enough to pass midnight.
  options.keys = ParseKeyScript("{idle 182}", LineEnds::kKeys);
  options.clock = *ParseClockText("2031-07-14T23:59:55");
  HeadlessDevice device(std::move(options));
  // 23 * 3600 + 59 * 60 + 55 = 86395 seconds since midnight. Ten more make 86405, which is 5
  // seconds into the next day.
  EXPECT_EQ(device.Now().seconds, 86395);
  for (int i = 0; i < 182; ++i) device.NextKey(screen_, KeyWait::kPoll, KeyUse::kKey);
  const ClockReading now = device.Now();
  EXPECT_EQ(now.month, 7);
  EXPECT_EQ(now.day, 15);
  EXPECT_DOUBLE_EQ(now.seconds, 5);
}

TEST_F(HeadlessDeviceTest, AWaitWithNoKeyLeftStopsTheRunWithTheLastScreen) {
  // Waiting for a key, for the first key of a line or for a further one all stop the run, even
  // when the call for the first key of a line is a poll.
  for (const auto& [wait, use] :
       {std::pair{KeyWait::kBlock, KeyUse::kKey}, std::pair{KeyWait::kPoll, KeyUse::kLineFirst},
        std::pair{KeyWait::kBlock, KeyUse::kLineFollow}}) {
    auto device = Make("a");
    device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey);
    try {
      device->NextKey(screen_, wait, use);
      ADD_FAILURE() << "the run went on";
    } catch (const RunStopped& stopped) {
      EXPECT_EQ(stopped.exit_status, 3);
    }
    // The last screen is recorded before "keys-exhausted" even for a key within a line, which
    // gives no screen event otherwise. The single "start" shows that each new device begins the
    // trace file again.
    EXPECT_EQ(Events(), (Strings{"start", "screen", "screen", "keys-exhausted"}));
  }
}

TEST_F(HeadlessDeviceTest, PollsThatFindNoKeyForAnHourStopTheRun) {
  auto device = Make("a");
  device->NextKey(screen_, KeyWait::kPoll, KeyUse::kKey);
  long long empty = 0;
  try {
    // The loop has no end of its own: it is left when the device throws, or through the assertion
    // if a key turns up.
    for (;;) {
      ASSERT_EQ(device->NextKey(screen_, KeyWait::kPoll, KeyUse::kKey), std::nullopt);
      ++empty;
    }
  } catch (const RunStopped& stopped) {
    EXPECT_EQ(stopped.exit_status, 3);
  }
  // The poll that reaches the limit throws and is not counted in the loop, hence the 1 added.
  EXPECT_EQ(empty + 1, kEmptyPollLimit);
  // 43200 is noon in seconds, where the clock starts when no time is given. The hour is measured
  // on the device's clock, so the test does not wait for it.
  EXPECT_NEAR(device->Now().seconds - 43200, 3600, 0.1);
  EXPECT_EQ(Events(), (Strings{"start", "screen", "screen", "keys-exhausted"}));
}

TEST_F(HeadlessDeviceTest, PausesAddUpOnTheNextScreenEvent) {
  auto device = Make("ab");
  device->Pause(screen_, 0.25);
  device->Pause(screen_, 0.125);
  device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey);
  device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey);
  const auto trace = Trace();
  // 0.25 s and 0.125 s add up to 375 ms. The sum starts again after each screen event, so the next
  // one has no such field.
  EXPECT_EQ(trace[1]["paused_ms"].Number(), 375);
  EXPECT_FALSE(trace[2].Has("paused_ms"));
  EXPECT_EQ(device->ticks(), 2);  // pausing does not move the clock
}

// Compares whole lines, so the order of the fields, the escapes and the way numbers are written
// are all fixed: 523 without a decimal point, 587.5 with one.
TEST_F(HeadlessDeviceTest, WritesEachEventAsOneLine) {
  auto device = Make("");
  HandoverRecord record{"I10O01", "010101", "110001", 1, 25, 2, 3, 0};
  TraceEvent open;
  open.kind = TraceEvent::Kind::kOpen;
  open.name = "3330.Dat";
  open.number = 3;
  device->Trace(open);
  // The name is given in code page 437 and expected in UTF-8 in the trace. The event is used
  // again, so each field that differs is set anew.
  open.name = "séance.dat"_dos;
  open.mode = FileMode::kOutput;
  open.number = 1;
  device->Trace(open);
  TraceEvent close;
  close.kind = TraceEvent::Kind::kClose;
  close.number = 3;
  device->Trace(close);
  device->PlayTone(screen_, 523, 0);
  device->PlayTone(screen_, 587.5, 2.5);
  device->PlayNotes(screen_, "O0L2CP1", Music{});
  TraceEvent handover;
  handover.kind = TraceEvent::Kind::kHandOver;
  // The program handing over is written as "from" in the trace.
  handover.program = "BASTIK2";
  handover.to = "LUMERA2";
  handover.keep = true;
  handover.record = record;
  device->Trace(handover);
  TraceEvent error;
  error.kind = TraceEvent::Kind::kError;
  // The quotes and the tab must be escaped in the JSON for the message to stay on one line.
  error.message = "cannot open \"x\ty.dat\"";
  device->Trace(error);
  TraceEvent end;
  end.kind = TraceEvent::Kind::kEnd;
  device->Trace(end);

  const std::string record_json =
      R"({"LineCodes":"I10O01","MutatedDigits":"010101","PrimaryDigits":"110001",)"
      R"("MethodFlag":1,"ChangeNumber":25,"MutableCount":2,"EffectiveLine":3,"SoleLineFlag":0})";
  EXPECT_EQ(ReadLines(dir_ / "t.jsonl"),
            (Strings{
                R"({"ev":"start","program":"TESTPROG","record":{"LineCodes":"","MutatedDigits":"",)"
                R"("PrimaryDigits":"","MethodFlag":0,"ChangeNumber":0,"MutableCount":0,)"
                R"("EffectiveLine":0,"SoleLineFlag":0},"digest":"xxh3-128"})",
                R"({"ev":"open","name":"3330.Dat","number":3,"mode":"input"})",
                R"({"ev":"open","name":"séance.dat","number":1,"mode":"output"})",
                R"({"ev":"close","number":3})",
                R"({"ev":"tone","hz":523,"ticks":0})",
                R"({"ev":"tone","hz":587.5,"ticks":2.5})",
                R"({"ev":"notes","text":"O0L2CP1"})",
                R"({"ev":"handover","from":"BASTIK2","to":"LUMERA2","keep":true,"record":)" +
                    record_json + "}",
                R"({"ev":"error","message":"cannot open \"x\ty.dat\""})",
                R"({"ev":"end"})",
            }));
}

// The same screen is shown three times and gives three events: none is dropped for being
// unchanged.
TEST_F(HeadlessDeviceTest, ShowRecordsTheScreenAtAHandOverTheEndAndAnError) {
  auto device = Make("");
  device->Show(screen_, ShowReason::kHandOver);
  device->Show(screen_, ShowReason::kEnd);
  device->Show(screen_, ShowReason::kError);
  EXPECT_EQ(Events(), (Strings{"start", "screen", "screen", "screen"}));
}

TEST_F(HeadlessDeviceTest, ShotsAreTheRenderedScreenNumberedInOrder) {
  auto device = Make("ab", /*with_shots=*/true);
  // Bit 0x80 of the attribute means blinking, and 0x1E below it is yellow on blue.
  screen_.At(1, 1) = {'A', 0x9E};  // blinking: the shots show the blink's on phase
  device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey);
  screen_.typing = true;
  device->NextKey(screen_, KeyWait::kBlock, KeyUse::kLineFirst);
  const auto shots = dir_ / "shots";
  ASSERT_TRUE(std::filesystem::exists(shots / "0001-TESTPROG.png"));
  ASSERT_TRUE(std::filesystem::exists(shots / "0002-TESTPROG.png"));
  const auto first = testing::DecodePng(testing::ReadBytes(shots / "0001-TESTPROG.png"));
  // The expected picture is rendered from the same screen with the cursor off, as nothing was
  // being typed at the first key.
  EXPECT_EQ(first.indices, RenderIndices(screen_, {.blink_on = true, .cursor_shown = false}));
  // Entry 14 is the yellow of the letter set above, so this checks the palette in the file as well
  // as the indices.
  EXPECT_EQ(first.palette[14], 0xFFFF55u);
  const auto second = testing::DecodePng(testing::ReadBytes(shots / "0002-TESTPROG.png"));
  EXPECT_EQ(second.indices, RenderIndices(screen_, {.blink_on = true, .cursor_shown = true}));
  EXPECT_NE(first.indices, second.indices);  // the typing cursor
}

// The small lines between two screens go out with the next screen, or when the run ends
// without one.
TEST_F(HeadlessDeviceTest, LinesHeldForTheNextScreenReachTheFileWhenTheRunEnds) {
  auto device = Make("a");
  device->PlayTone(screen_, 440, 1);
  device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey);
  // The tone had to wait for the screen, yet it stands before it: events keep the order in which
  // they happened.
  EXPECT_EQ(Events(), (Strings{"start", "tone", "screen"}));
  device->PlayTone(screen_, 523, 2);
  // Destroying the device is what writes out the lines still held.
  device.reset();
  EXPECT_EQ(Events(), (Strings{"start", "tone", "screen", "tone"}));
}

TEST_F(HeadlessDeviceTest, AScreenShownAgainAsItWasGivesTheSameShot) {
  auto device = Make("abc", /*with_shots=*/true);
  screen_.At(5, 5) = {'Q', 0x1F};
  device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey);
  device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey);
  // One cell changes, so a device that went on giving out the earlier picture would fail on the
  // third shot.
  screen_.At(5, 6) = {'R', 0x1F};
  device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey);
  const auto shots = dir_ / "shots";
  const auto first = testing::ReadBytes(shots / "0001-TESTPROG.png");
  EXPECT_EQ(testing::ReadBytes(shots / "0002-TESTPROG.png"), first);
  const auto third = testing::DecodePng(testing::ReadBytes(shots / "0003-TESTPROG.png"));
  EXPECT_EQ(third.indices, RenderIndices(screen_, {.blink_on = true, .cursor_shown = false}));
}

TEST_F(HeadlessDeviceTest, AShotIsWrittenWholeOrNotAtAll) {
  auto device = Make("ab", /*with_shots=*/true);
  const auto shots = dir_ / "shots";
  // A folder with the shot's name makes the second write fail. The shots folder must exist by now,
  // since create_directory makes no parent folders.
  std::filesystem::create_directory(shots / "0002-TESTPROG.png");  // no file can take its name
  device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey);
  try {
    device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey);
    ADD_FAILURE() << "the second shot was written";
  } catch (const ConsoleError& error) {
    // Searching backwards from position 0 matches only at the start, so the reason after the colon
    // is left open.
    EXPECT_EQ(std::string(error.what())
                  .rfind("cannot write \"" + (shots / "0002-TESTPROG.png").string() + "\": ", 0),
              0)
        << error.what();
  }
  Strings names;
  for (const auto& entry : std::filesystem::directory_iterator(shots)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // Only the first shot and the folder remain: the failed write has cleared away its temporary
  // file.
  EXPECT_EQ(names, (Strings{"0001-TESTPROG.png", "0002-TESTPROG.png"}));  // nothing half made
  EXPECT_TRUE(std::filesystem::is_directory(shots / "0002-TESTPROG.png"));
  // The next screen (the error screen that follows) has its shot under the next number.
  device->Show(screen_, ShowReason::kError);
  // The failed shot has used up number 2.
  EXPECT_TRUE(std::filesystem::is_regular_file(shots / "0003-TESTPROG.png"));
}

TEST_F(HeadlessDeviceTest, AShotTakesThePermissionsTheFileModeMaskLeaves) {
  // The permissions are 0666 without the bits of the mask: 022 leaves 0644, 002 leaves 0664 and
  // 077 leaves 0600.
  const struct { mode_t mask, permissions; } cases[] = {{022, 0644}, {002, 0664}, {077, 0600}};
  for (const auto& c : cases) {
    // The mask belongs to the whole process. It is put back before the assertions, so a failure
    // cannot leave it changed for later tests.
    const mode_t before = ::umask(c.mask);
    const auto shots = dir_ / "shots";
    std::filesystem::remove_all(shots);
    // The device is a temporary and is gone at the end of this statement, before the file is
    // looked at.
    Make("a", /*with_shots=*/true)->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey);
    ::umask(before);
    struct stat status = {};
    ASSERT_EQ(::stat((shots / "0001-TESTPROG.png").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.permissions) << "mask " << std::oct << c.mask;
  }
}

TEST_F(HeadlessDeviceTest, TheFirstShotRemovesWhatKilledRunsLeftInTheFolder) {
  using namespace std::chrono_literals;
  const auto shots = dir_ / "shots";
  std::filesystem::create_directories(shots);
  auto put = [&](const std::string& name, bool old) {
    // The temporary stream is closed at the end of this statement, so the time set below is not
    // overwritten by a late write.
    std::ofstream(shots / name) << "x";
    if (old) {
      std::filesystem::last_write_time(shots / name,
                                       std::filesystem::file_time_type::clock::now() - 1h);
    }
  };
  // Temporaries of killed runs' shots, of this name and of others; one too new to be stale
  // (its writer may be at work), one of a name no write of the suite gives, and old
  // temporaries of other programs' files in the same shape, which are theirs to remove (a
  // folder of shots may be any folder: --shots=.).
  const Strings stale = {".0001-TESTPROG.png.k1lled0wr1te0.tmp",
                         ".0057-LUMERA2.png.abcdefghijkl.tmp", ".0003.png.k1lled0wr1te0.tmp"};
  // Each name fails in one way: the first by its age, then a suffix in capitals, files that are no
  // PNG, a picture without a number, a program name with a dot, and a number of three digits.
  const Strings kept = {".0002-TESTPROG.png.fr3shfr3shfr.tmp", ".0003.png.ABCDEFGHIJKL.tmp",
                        ".notes.txt.k1lled0wr1te0.tmp",        ".carnet.dat.abcdefghijkl.tmp",
                        ".photo.png.abcdefghijkl.tmp",         ".0001-A.B.png.abcdefghijkl.tmp",
                        ".001-TESTPROG.png.abcdefghijkl.tmp"};
  for (const auto& name : stale) put(name, true);
  // Only the first name is left with its fresh time; the others are made old, so nothing but their
  // names can save them.
  put(kept[0], false);
  for (std::size_t i = 1; i < kept.size(); ++i) put(kept[i], true);
  auto device = Make("ab", /*with_shots=*/true);
  device->NextKey(screen_, KeyWait::kBlock, KeyUse::kKey);
  Strings left;
  for (const auto& entry : std::filesystem::directory_iterator(shots)) {
    left.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order, so both lists are sorted before they are compared.
  std::ranges::sort(left);
  Strings expected = kept;
  expected.push_back("0001-TESTPROG.png");
  std::ranges::sort(expected);
  EXPECT_EQ(left, expected);
}

TEST_F(HeadlessDeviceTest, ATraceThatCannotBeWrittenIsAConsoleError) {
  HeadlessOptions options;
  options.trace = dir_ / "no-such-folder" / "t.jsonl";
  // The folder of the trace does not exist, and the constructor itself must throw rather than the
  // first write.
  EXPECT_THROW(HeadlessDevice{std::move(options)}, ConsoleError);
  std::ofstream(dir_ / "a-file") << "x";
  HeadlessOptions shots;
  // A plain file stands where the folder of shots should be, so the folder cannot be made.
  shots.shots = dir_ / "a-file";
  EXPECT_THROW(HeadlessDevice{std::move(shots)}, ConsoleError);
}

}  // namespace
}  // namespace zorvan
