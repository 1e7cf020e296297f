// SPDX-License-Identifier: GPL-3.0-or-later
// No screen of the reading dismissed unseen in the window under Xvfb: keys pressed while the
// first screen plays its sound cues are dropped; a key pressed once it is complete moves on.
#include <gtest/gtest.h>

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

TEST(UnseenScreensInTheWindow, KeysPressedDuringTheSoundCuesAreDropped) {
  std::string why;
  const std::unique_ptr<XDisplay> display = XDisplay::StartWith({"Xvfb", "xdotool", "xwd"}, &why);
  if (!display) GTEST_SKIP() << why;
  std::string error;
  TempDir dir;

  // The title screen complete, as the headless console shows it.
  auto headless = [&](const std::string& keys) {
    RunCommand(std::string(ZORVAN_BINARY) + " --console=headless --mute --dir='" +
               dir.path().string() + "' --record='" + kRecord + "' --keys='" + keys +
               "' --trace='" + (dir.path() / "t.jsonl").string() + "' LUMERA1 2>/dev/null");
    return LastTraceScreen(dir.path() / "t.jsonl", &error).value_or(TraceScreen{}).screen;
  };
  const Screen title = headless("");

  std::map<std::string, std::string> environment = display->Environment();
  environment["SDL_AUDIODRIVER"] = "dummy";
  ChildProcess child({ZORVAN_BINARY, "--console=window", "--mute", "--dir=" + dir.path().string(),
                      std::string("--record=") + kRecord, "LUMERA1"},
                     environment);
  const std::optional<unsigned long> window = display->FindWindow(child.pid(), 10s);
  ASSERT_TRUE(window) << "no window came up";
  // The cues last some six seconds: these keys come while they play.
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(display->PressKeys(*window, {"x", "Return", "space"}));
  bool complete = false;
  for (int i = 0; i < 100 && !complete; ++i) {
    complete = WindowShows(*display, *window, title);
    if (!complete) std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(complete) << "the window never showed the title screen complete";
  std::this_thread::sleep_for(1500ms);
  EXPECT_TRUE(WindowShows(*display, *window, title))
      << "the title screen was dismissed by a key pressed during its cues";
  ASSERT_TRUE(display->PressKeys(*window, {"x"}));
  bool next = false;
  for (int i = 0; i < 100 && !next; ++i) {
    next = !WindowShows(*display, *window, title);
    if (!next) std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(next) << "a key pressed once the screen was complete did not move on";
}

}  // namespace
}  // namespace zorvan
