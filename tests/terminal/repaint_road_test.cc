// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal paints by difference: after every screen of a whole road through the suite
// (the titles' pictures, the menu, a cast and its reading, a construction, the farewell), the
// terminal painted step by step shows what one painted whole shows, in terminals of 80x25 and
// larger, where the pictures take more of the terminal than the text screens do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/suite.h"
#include "console/console.h"
#include "console/devices/headless/headless_device.h"
#include "console/devices/terminal/frame_diff.h"
#include "console/devices/terminal/text_frame.h"
#include "console/programs.h"
#include "console/render.h"
#include "tests/console/temp_dir.h"
#include "tests/terminal/ansi_model.h"

namespace zorvan {
namespace {

constexpr char kWholeRoad[] =
    "xxx1nPartir ?{Enter}abcdefzkoxxxxxxxxxxxxxxxxxxxxxxx"
    "3I{Enter}1{Enter}0{Enter}O{Enter}0{Enter}1{Enter}knkxxxxxxxxxxxxxxxx4k";

// The headless console, keeping each screen as the terminal would paint it: whenever the
// programs wait, sound or show, and the screen changed since.
class KeepingScreens : public Device {
 public:
  explicit KeepingScreens(HeadlessOptions options) : headless_(std::move(options)) {}

  std::optional<std::string> NextKey(const Screen& screen, KeyWait wait, KeyUse use) override {
    Keep(screen);
    return headless_.NextKey(screen, wait, use);
  }
  void PlayTone(const Screen& screen, double freq_hz, double ticks) override {
    Keep(screen);
    headless_.PlayTone(screen, freq_hz, ticks);
  }
  void PlayNotes(const Screen& screen, std::string_view text, const Music& music) override {
    Keep(screen);
    headless_.PlayNotes(screen, text, music);
  }
  ClockReading Now() override { return headless_.Now(); }
  void Pause(const Screen& screen, double seconds) override {
    Keep(screen);
    headless_.Pause(screen, seconds);
  }
  void Show(const Screen& screen, ShowReason reason) override {
    Keep(screen);
    headless_.Show(screen, reason);
  }
  void Trace(const TraceEvent& event) override { headless_.Trace(event); }

  std::vector<Screen> screens;

 private:
  void Keep(const Screen& screen) {
    if (screens.empty() || screens.back().version != screen.version ||
        screens.back().typing != screen.typing || screens.back().mode != screen.mode) {
      screens.push_back(screen);
    }
  }
  HeadlessDevice headless_;
};

// The screens of the road, run once for every case.
const std::vector<Screen>& RoadScreens() {
  static const std::vector<Screen> screens = [] {
    TempDir dir;
    HeadlessOptions options;
    options.keys = ReadKeyScript(kWholeRoad, LineEnds::kKeys);
    KeepingScreens device(std::move(options));
    Console console(device, ConsoleOptions{dir.path()});
    ProgramRegistry registry;
    RegisterSuite(registry);
    const SuiteOutcome outcome = RunSuite(console, registry, "VORANDE", HandoverRecord{});
    EXPECT_EQ(outcome.exit_status, 0) << outcome.error_message;
    return device.screens;
  }();
  return screens;
}

// The frame the terminal console paints for the screen (its blinking left to the terminal).
TermFrame FrameOf(const Screen& screen, TerminalSize size) {
  if (screen.mode == kGraphicsMode) {
    return ComposeBlockFrame(screen, RenderIndices(screen, RenderOptions{true, false}), size);
  }
  return ComposeTextFrame(screen, size, BlinkStyle::kTerminal, BlinkPhase{});
}

std::string Described(const TermCell& cell) {
  auto colour = [](const TermColour& c) {
    return std::to_string(static_cast<int>(c.kind)) + ":" + std::to_string(c.value);
  };
  return "U+" + std::to_string(static_cast<unsigned>(cell.ch)) + " fg " + colour(cell.foreground) +
         " bg " + colour(cell.background) + (cell.blink ? " blinking" : "");
}

// Where two terminals' pictures differ first, or "" when they show the same.
std::string FirstDifference(const TermFrame& painted, const TermFrame& whole) {
  for (int row = 0; row < whole.size.rows; ++row) {
    for (int column = 0; column < whole.size.columns; ++column) {
      if (painted.At(row, column) == whole.At(row, column)) continue;
      return "at row " + std::to_string(row) + " column " + std::to_string(column) +
             ": painted by difference " + Described(painted.At(row, column)) + ", painted whole " +
             Described(whole.At(row, column));
    }
  }
  if (painted.cursor_row != whole.cursor_row || painted.cursor_column != whole.cursor_column) {
    return "the cursor at " + std::to_string(painted.cursor_row) + "," +
           std::to_string(painted.cursor_column) + ", painted whole at " +
           std::to_string(whole.cursor_row) + "," + std::to_string(whole.cursor_column);
  }
  return "";
}

struct RepaintCase {
  TerminalSize size;
  bool erases_in_colour;  // runs of blanks erased in the colour in force, or written
};

class RepaintRoad : public ::testing::TestWithParam<RepaintCase> {};

TEST_P(RepaintRoad, EveryScreenPaintedByDifferenceShowsWhatAWholePaintShows) {
  const RepaintCase c = GetParam();
  const std::vector<Screen>& screens = RoadScreens();
  ASSERT_GT(screens.size(), 50u);
  int pictures = 0;
  int texts = 0;
  testing::AnsiModel terminal(c.size);
  TerminalPen pen;
  pen.erases_in_colour = pen.clears_in_colour = c.erases_in_colour;
  std::optional<TermFrame> shown;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const Screen& screen = screens[i];
    (screen.mode == kGraphicsMode ? pictures : texts) += 1;
    const TermFrame next = FrameOf(screen, c.size);
    terminal.Feed(PaintFrame(shown ? &*shown : nullptr, next, &pen));
    testing::AnsiModel whole(c.size);
    whole.Feed(PaintFrame(nullptr, next));
    ASSERT_EQ(FirstDifference(whole.Shown(), next), "") << "screen " << i << " painted whole";
    ASSERT_EQ(FirstDifference(terminal.Shown(), whole.Shown()), "")
        << "screen " << i << " of " << screens.size() << " ("
        << (screen.mode == kGraphicsMode ? "graphics" : "text") << " mode, after a "
        << (i > 0 && screens[i - 1].mode == kGraphicsMode ? "graphics" : "text") << " mode screen)";
    shown = next;
  }
  // The road goes from pictures to text and back.
  EXPECT_GT(pictures, 0);
  EXPECT_GT(texts, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RepaintRoad,
    ::testing::Values(RepaintCase{{80, 25}, false}, RepaintCase{{80, 25}, true},
                      RepaintCase{{132, 43}, false}, RepaintCase{{160, 50}, true},
                      RepaintCase{{160, 50}, false}, RepaintCase{{211, 61}, true}),
    [](const ::testing::TestParamInfo<RepaintCase>& param) {
      return std::to_string(param.param.size.columns) + "x" +
             std::to_string(param.param.size.rows) +
             (param.param.erases_in_colour ? "Erased" : "Written");
    });

}  // namespace
}  // namespace zorvan
