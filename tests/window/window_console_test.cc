// SPDX-License-Identifier: GPL-3.0-or-later
// The window console under Xvfb: keys typed with xdotool reach the program as the headless
// console's key script delivers them, and the window shows, pixel for pixel once scaled back,
// the screen the headless console renders for the same keys.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <ctime>
#include <fstream>
#include <thread>

#include "console/devices/headless/pixel_digest.h"
#include "console/devices/window/frame_layout.h"
#include "console/render.h"
#include "tests/console/temp_dir.h"
#include "tests/window/trace_screen.h"
#include "tests/window/x_display.h"
#include "tests/window/xwd_image.h"

namespace zorvan {
namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kNotEga = 255;

// The 640x350 colour indices the window shows: each pixel of the frame read at the centre of
// the place it was stretched to.
std::vector<std::uint8_t> FrameOfShot(const RgbImage& shot) {
  const PixelRect place = FrameRect(shot.width, shot.height);
  std::vector<std::uint8_t> frame(kPixelWidth * kPixelHeight, kNotEga);
  for (int y = 0; y < kPixelHeight; ++y) {
    const int sy = place.y + static_cast<int>((y + 0.5) * place.height / kPixelHeight);
    for (int x = 0; x < kPixelWidth; ++x) {
      const int sx = place.x + static_cast<int>((x + 0.5) * place.width / kPixelWidth);
      const std::uint32_t rgb = shot.At(sx, sy);
      for (int index = 0; index < 16; ++index) {
        if (EgaColour(index) == rgb) frame[y * kPixelWidth + x] = static_cast<std::uint8_t>(index);
      }
    }
  }
  return frame;
}

// Pixels that differ.
long Differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  long count = 0;
  for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

// The text cells (row, column from 1) in which two frames differ, for a failure's message.
std::string CellsThatDiffer(const std::vector<std::uint8_t>& a,
                            const std::vector<std::uint8_t>& b) {
  std::string cells;
  std::array<bool, kTextRows * kTextColumns> seen{};
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const int row = static_cast<int>(i) / kPixelWidth / kCellHeight;
    const int column = static_cast<int>(i) % kPixelWidth / kCellWidth;
    if (seen[row * kTextColumns + column]) continue;
    seen[row * kTextColumns + column] = true;
    cells += " (" + std::to_string(row + 1) + "," + std::to_string(column + 1) + ")";
  }
  return cells;
}

class WindowConsoleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
      if (!OnPath(tool)) {
        skip_reason_ =
            std::string(tool) + " is not installed (apt-get install xvfb xdotool x11-apps)";
        return;
      }
    }
    display_ = XDisplay::Start(&skip_reason_).release();
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void SetUp() override {
    if (display_ == nullptr) GTEST_SKIP() << "no virtual display for the window: " << skip_reason_;
  }

  // The probe in the window, on the virtual display, silent.
  std::unique_ptr<ChildProcess> StartWindow(const std::string& program,
                                            std::vector<std::string> options = {
                                                "--console=window"}) {
    std::vector<std::string> argv = {binary_};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back("--mute");
    argv.push_back("--dir=" + dir_.path().string());
    argv.push_back(program);
    std::map<std::string, std::string> environment = display_->Environment();
    environment["SDL_AUDIODRIVER"] = "dummy";
    return std::make_unique<ChildProcess>(argv, environment);
  }

  unsigned long WindowOf(ChildProcess& child) {
    const std::optional<unsigned long> window = display_->FindWindow(child.pid(), 10s);
    EXPECT_TRUE(window) << "no window came up";
    return window.value_or(0);
  }

  // The last screen of the headless console for the same keys.
  TraceScreen Headless(const std::string& program, const std::string& keys) {
    const std::filesystem::path trace = dir_.path() / "trace.jsonl";
    const std::string clock = clock_.empty() ? "" : " --clock=" + clock_;
    const std::string command = binary_ + " --console=headless --dir='" + dir_.path().string() +
                                "' --keys='" + keys + "' --trace='" + trace.string() + "'" + clock +
                                " " + program + " 2>/dev/null";
    RunCommand(command);
    std::string error;
    std::optional<TraceScreen> screen = LastTraceScreen(trace, &error);
    EXPECT_TRUE(screen) << error;
    return screen.value_or(TraceScreen{});
  }

  // Photographs the window until it shows the expected screen, for at most ten seconds; a
  // text screen in either phase of its blink and of the cursor.
  void ExpectWindowShows(unsigned long window, const TraceScreen& expected,
                         const std::string& what) {
    ExpectWindowShowsOneOf(window, {expected}, what);
  }

  // The same for screens of which the window may show any one; which one it showed, or -1.
  int ExpectWindowShowsOneOf(unsigned long window, const std::vector<TraceScreen>& screens,
                             const std::string& what) {
    std::vector<std::pair<int, std::vector<std::uint8_t>>> looks;  // of the screen numbered
    for (std::size_t i = 0; i < screens.size(); ++i) {
      if (screens[i].screen.mode != kTextMode) continue;
      for (bool blink : {true, false}) {
        for (bool cursor : {true, false}) {
          looks.emplace_back(static_cast<int>(i),
                             RenderIndices(screens[i].screen, RenderOptions{blink, cursor}));
        }
      }
    }
    const TraceScreen& expected = screens.front();
    long fewest = -1;
    std::string cells;
    std::string last_digest;
    const auto end = std::chrono::steady_clock::now() + 10s;
    do {
      const std::optional<std::string> dump = display_->Photograph(window);
      std::string error;
      const std::optional<RgbImage> shot = dump ? ReadXwd(*dump, &error) : std::nullopt;
      if (shot) {
        const std::vector<std::uint8_t> frame = FrameOfShot(*shot);
        for (std::size_t i = 0; i < screens.size(); ++i) {
          if (screens[i].screen.mode != kGraphicsMode) continue;
          last_digest = PixelDigestHexOfIndices(frame);
          if (last_digest == screens[i].pixels) return static_cast<int>(i);
        }
        for (const auto& [screen, look] : looks) {
          const long differences = Differences(frame, look);
          if (differences == 0) return screen;
          if (fewest < 0 || differences < fewest) {
            fewest = differences;
            cells = CellsThatDiffer(frame, look);
          }
        }
      }
      std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < end);
    if (expected.screen.mode == kGraphicsMode) {
      ADD_FAILURE() << what << ": the window's plane has the digest " << last_digest
                    << ", the headless console's " << expected.pixels;
    } else {
      ADD_FAILURE() << what << ": the window never showed the headless screen; " << fewest
                    << " pixels differed at best, in the cells" << cells;
    }
    return -1;
  }

  static inline XDisplay* display_ = nullptr;
  static inline std::string skip_reason_;
  TempDir dir_;
  std::string clock_;  // the headless console's clock (--clock), or empty for its own
  std::string binary_ = ZORVAN_PROBE;  // the program run, in the window and headless
};

TEST_F(WindowConsoleTest, KeysAndTypingShowTheScreensOfTheHeadlessConsole) {
  auto child = StartWindow("PROBE");
  const unsigned long window = WindowOf(*child);
  ASSERT_NE(window, 0u);
  ExpectWindowShows(window, Headless("PROBE", ""), "the first screen");

  // Keys with a character and without one, in the order pressed.
  ASSERT_TRUE(display_->PressKeys(window, {"a", "Up", "F2", "eacute", "Prior", "Delete",
                                           "BackSpace", "Tab", "F10", "End", "Escape"}));
  const std::string keys = "a{Up}{F2}é{PgUp}{Del}{Bksp}{Tab}{F10}{End}{Esc}";
  ExpectWindowShows(window, Headless("PROBE", keys), "after eleven keys");

  // A typed line in French, with the cursor where typing goes on.
  ASSERT_TRUE(display_->PressKeys(window, {"q"}));
  // (xdotool types the capital accented letters as small ones, so the text has none.)
  ASSERT_TRUE(display_->TypeText(window, "Quel avenir ? été, où ça ? « ï »"));
  const std::string typed = keys + "qQuel avenir ? été, où ça ? « ï »";
  ExpectWindowShows(window, Headless("PROBE", typed), "while typing");
  ASSERT_TRUE(display_->PressKeys(window, {"BackSpace", "Return"}));
  ExpectWindowShows(window, Headless("PROBE", typed + "{Bksp}{Enter}"), "after the typed line");

  // The graphics mode.
  ASSERT_TRUE(display_->PressKeys(window, {"x"}));
  ExpectWindowShows(window, Headless("PROBE", typed + "{Bksp}{Enter}x"), "the graphics screen");
  ASSERT_TRUE(display_->PressKeys(window, {"y"}));
  EXPECT_EQ(child->Wait(10s), 0);
}

// The suite's own menu through the `zorvan` command: a stray key redraws it, "4" shows the
// farewell screen in the graphics mode, and a key ends the suite with status 0.
TEST_F(WindowConsoleTest, TheMenuAndItsFarewellScreenAsTheHeadlessConsoleShowsThem) {
  binary_ = ZORVAN_BINARY;
  auto child = StartWindow("MELUSOR");
  const unsigned long window = WindowOf(*child);
  ASSERT_NE(window, 0u);
  ExpectWindowShows(window, Headless("MELUSOR", ""), "the menu");
  ASSERT_TRUE(display_->PressKeys(window, {"x", "Down"}));
  ExpectWindowShows(window, Headless("MELUSOR", "x{Down}"), "the menu redrawn");
  ASSERT_TRUE(display_->PressKeys(window, {"4"}));
  ExpectWindowShows(window, Headless("MELUSOR", "x{Down}4"), "the farewell screen");
  ASSERT_TRUE(display_->PressKeys(window, {"space"}));
  EXPECT_EQ(child->Wait(10s), 0);
}

// F1 draws the help card over the menu and any key takes it away; Ctrl+Q asks whether to quit,
// and O ends the suite: the window shows each as the headless console draws it.
TEST_F(WindowConsoleTest, TheHelpCardAndTheQuitQuestionShowInTheWindow) {
  binary_ = ZORVAN_BINARY;
  auto child = StartWindow("MELUSOR");
  const unsigned long window = WindowOf(*child);
  ASSERT_NE(window, 0u);
  ExpectWindowShows(window, Headless("MELUSOR", ""), "the menu");
  ASSERT_TRUE(display_->PressKeys(window, {"F1"}));
  ExpectWindowShows(window, Headless("MELUSOR", "{F1}"), "the help card");
  ASSERT_TRUE(display_->PressKeys(window, {"x"}));
  ExpectWindowShows(window, Headless("MELUSOR", "{F1}x"), "the menu again");
  ASSERT_TRUE(display_->PressKeys(window, {"ctrl+q"}));
  ExpectWindowShows(window, Headless("MELUSOR", "{F1}x{Ctrl+Q}"), "the quit question");
  ASSERT_TRUE(display_->PressKeys(window, {"o"}));
  EXPECT_EQ(child->Wait(10s), 0);
}

// A minute of the local clock as --clock takes it: now, plus minutes.
std::string MinuteFromNow(int minutes) {
  const std::time_t then = std::time(nullptr) + 60 * minutes;
  std::tm local{};
  localtime_r(&then, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:00", &local);
  return text;
}

// F1 with the question half typed: the card over it; a key takes it away, the text still there,
// and typing goes on; the cast that follows keeps the whole question.
TEST_F(WindowConsoleTest, TheHelpCardDuringTheQuestionKeepsTheTextTyped) {
  binary_ = ZORVAN_BINARY;
  // The casting stamps its screens with the minute it starts: this one or the next.
  const std::vector<std::string> minutes = {MinuteFromNow(0), MinuteFromNow(1)};
  auto child = StartWindow("PALVIN1");
  const unsigned long window = WindowOf(*child);
  ASSERT_NE(window, 0u);
  std::vector<TraceScreen> first;
  for (const std::string& minute : minutes) {
    clock_ = minute;
    first.push_back(Headless("PALVIN1", ""));
  }
  const int started = ExpectWindowShowsOneOf(window, first, "the casting's first screen");
  ASSERT_GE(started, 0);
  clock_ = minutes[started];

  ASSERT_TRUE(display_->PressKeys(window, {"n"}));
  ExpectWindowShows(window, Headless("PALVIN1", "n"), "the question");
  ASSERT_TRUE(display_->TypeText(window, "Quelle "));
  ExpectWindowShows(window, Headless("PALVIN1", "nQuelle "), "the question half typed");
  ASSERT_TRUE(display_->PressKeys(window, {"F1"}));
  ExpectWindowShows(window, Headless("PALVIN1", "nQuelle {F1}"), "the help card");
  ASSERT_TRUE(display_->PressKeys(window, {"x"}));
  ExpectWindowShows(window, Headless("PALVIN1", "nQuelle {F1}x"), "the question again");
  ASSERT_TRUE(display_->TypeText(window, "voie ?"));
  ExpectWindowShows(window, Headless("PALVIN1", "nQuelle {F1}xvoie ?"), "typed on");
  ASSERT_TRUE(display_->PressKeys(window, {"Return"}));
  // The lines, cast from the clock, then the cast kept with the whole question.
  const std::filesystem::path session = dir_.path() / "session.dat";
  for (int i = 0; i < 100 && !std::filesystem::exists(session); ++i) {
    display_->PressKeys(window, {"x"});
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_NE(dir_.Read("session.dat").find(",\"Quelle voie ?\""), std::string::npos)
      << dir_.Read("session.dat");
}

TEST_F(WindowConsoleTest, KeysPressedWhileTheProgramIsBusyWaitInOrder) {
  // A program that is busy takes no events: what is typed meanwhile waits in order.
  auto child = StartWindow("PROBE");
  const unsigned long window = WindowOf(*child);
  ASSERT_NE(window, 0u);
  ExpectWindowShows(window, Headless("PROBE", ""), "the first screen");
  child->Signal(SIGSTOP);
  // (Keys that xdotool maps for the moment, as é, would be gone by the time they are read.)
  ASSERT_TRUE(display_->PressKeys(window, {"1", "2", "3", "Down", "z", "F5"}));
  child->Signal(SIGCONT);
  ExpectWindowShows(window, Headless("PROBE", "123{Down}z{F5}"), "after the keys typed ahead");
}

// Closing the window and interrupting the process both end the run at once with status 0, and
// a file still open for writing is dropped whole: the one there before stays as it was.
TEST_F(WindowConsoleTest, ClosingOrInterruptingEndsTheRunAndKeepsTheFiles) {
  for (const std::string way : {"close", "interrupt"}) {
    SCOPED_TRACE(way);
    dir_.Write("session.dat", "\"O10I01\",\"12-31-1999 23:59:00\",\"ancien\"\r\n");
    auto child = StartWindow("WRITE");
    const unsigned long window = WindowOf(*child);
    ASSERT_NE(window, 0u);
    ExpectWindowShows(window, Headless("WRITE", ""), "the screen before");
    if (way == "close") {
      ASSERT_TRUE(display_->AskToClose(window));
    } else {
      child->Signal(SIGINT);
    }
    EXPECT_EQ(child->Wait(5s), 0);
    EXPECT_EQ(dir_.Read("session.dat"), "\"O10I01\",\"12-31-1999 23:59:00\",\"ancien\"\r\n");
    EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"session.dat", "trace.jsonl"}));
  }
}

TEST_F(WindowConsoleTest, APollingProgramsBlinkingLineShowsAndHidesInTheWindow) {
  // The wakes of a program polling for a key fall on the blink's changes: the window shows the
  // line in both phases, and nothing but those two frames.
  auto child = StartWindow("IDLE");
  const unsigned long window = WindowOf(*child);
  ASSERT_NE(window, 0u);
  const TraceScreen expected = Headless("IDLE", "");
  const std::vector<std::uint8_t> shown =
      RenderIndices(expected.screen, RenderOptions{true, false});
  const std::vector<std::uint8_t> hidden =
      RenderIndices(expected.screen, RenderOptions{false, false});
  ASSERT_NE(shown, hidden) << "the probe's screen has no blinking line";
  ExpectWindowShows(window, expected, "the screen");
  bool seen_shown = false;
  bool seen_hidden = false;
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!(seen_shown && seen_hidden) && std::chrono::steady_clock::now() < end) {
    const std::optional<std::string> dump = display_->Photograph(window);
    std::string error;
    const std::optional<RgbImage> shot = dump ? ReadXwd(*dump, &error) : std::nullopt;
    ASSERT_TRUE(shot) << error;
    const std::vector<std::uint8_t> frame = FrameOfShot(*shot);
    seen_shown = seen_shown || frame == shown;
    seen_hidden = seen_hidden || frame == hidden;
    ASSERT_TRUE(frame == shown || frame == hidden)
        << "the window showed another frame, in the cells" << CellsThatDiffer(frame, shown);
    std::this_thread::sleep_for(30ms);
  }
  EXPECT_TRUE(seen_shown) << "the line was never shown";
  EXPECT_TRUE(seen_hidden) << "the line was never hidden";
  ASSERT_TRUE(display_->PressKeys(window, {"Return"}));
  EXPECT_EQ(child->Wait(10s), 0);
}

TEST_F(WindowConsoleTest, WithADisplayTheWindowIsTheConsoleChosen) {
  auto child = StartWindow("IDLE", {});
  const unsigned long window = WindowOf(*child);
  ASSERT_NE(window, 0u);
  ExpectWindowShows(window, Headless("IDLE", ""), "the screen");
  ASSERT_TRUE(display_->PressKeys(window, {"Return"}));
  EXPECT_EQ(child->Wait(10s), 0);
}

}  // namespace
}  // namespace zorvan
