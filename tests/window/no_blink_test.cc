// SPDX-License-Identifier: GPL-3.0-or-later
// --no-blink in the window under Xvfb: the reading's blinking lines stay shown, bright, in
// every photograph over several blinks; without it they blink.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "tests/console/temp_dir.h"
#include "tests/window/trace_screen.h"
#include "tests/window/window_shows.h"
#include "tests/window/x_display.h"

namespace zorvan {
namespace {

using namespace std::chrono_literals;

constexpr char kRecord[] = R"("I10O01","010101","110001",0,0,0,0,0)";
// The title screen, the trigrams' characters, the primary hexagram: then the mutable lines.
constexpr char kKeysToTheMutableLines[] = "xxx";

TEST(NoBlinkInTheWindow, TheBlinkingLinesStaySteadyAndBright) {
  std::string why;
  const std::unique_ptr<XDisplay> display = XDisplay::StartWith({"Xvfb", "xdotool", "xwd"}, &why);
  if (!display) GTEST_SKIP() << why;
  std::string error;
  TempDir dir;
  RunCommand(std::string(ZORVAN_BINARY) + " --console=headless --mute --dir='" +
             dir.path().string() + "' --record='" + kRecord + "' --keys='" +
             kKeysToTheMutableLines + "' --trace='" + (dir.path() / "t.jsonl").string() +
             "' LUMERA1 2>/dev/null");
  Screen lines = LastTraceScreen(dir.path() / "t.jsonl", &error).value_or(TraceScreen{}).screen;
  ASSERT_TRUE(std::ranges::any_of(lines.cells, [](const Cell& c) { return c.attr & 0x80; }));
  Screen steady = lines;
  steady.blink = Blink::kSteady;

  for (const bool no_blink : {true, false}) {
    std::map<std::string, std::string> environment = display->Environment();
    environment["SDL_AUDIODRIVER"] = "dummy";
    std::vector<std::string> argv = {ZORVAN_BINARY,
                                     "--console=window",
                                     "--mute",
                                     "--dir=" + dir.path().string(),
                                     std::string("--record=") + kRecord,
                                     "LUMERA1"};
    if (no_blink) argv.insert(argv.begin() + 1, "--no-blink");
    ChildProcess child(argv, environment);
    const std::optional<unsigned long> window = display->FindWindow(child.pid(), 10s);
    ASSERT_TRUE(window) << "no window came up";
    // Each key once its screen is complete (the first after the sound cues).
    for (int key = 0; key < 3; ++key) {
      std::this_thread::sleep_for(key == 0 ? 8s : 1500ms);
      ASSERT_TRUE(display->PressKeys(*window, {"x"}));
    }
    bool shown = false;
    for (int i = 0; i < 100 && !shown; ++i) {
      shown = WindowShows(*display, *window, no_blink ? steady : lines);
      if (!shown) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(shown) << "the mutable lines never showed" << (no_blink ? " steady" : "");
    // Over two seconds, some four blinks: steady, every photograph shows the lines bright.
    int phases_seen_off = 0;
    for (int i = 0; i < 20; ++i) {
      if (no_blink) {
        EXPECT_TRUE(WindowShows(*display, *window, steady, {true})) << "photograph " << i;
      } else {
        phases_seen_off += WindowShows(*display, *window, lines, {false}) ? 1 : 0;
      }
      std::this_thread::sleep_for(100ms);
    }
    if (!no_blink) {
      EXPECT_GT(phases_seen_off, 0) << "without --no-blink the lines blink";
    }
  }
}

}  // namespace
}  // namespace zorvan
