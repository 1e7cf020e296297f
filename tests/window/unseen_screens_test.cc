// SPDX-License-Identifier: GPL-3.0-or-later
// No screen of the reading dismissed unseen in the window under Xvfb: keys pressed while the
// first screen plays its sound cues are dropped; a key pressed once it is complete moves on.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "console/devices/window/frame_layout.h"
#include "console/render.h"
#include "tests/console/temp_dir.h"
#include "tests/window/trace_screen.h"
#include "tests/window/x_display.h"
#include "tests/window/xwd_image.h"

namespace zorvan {
namespace {

using namespace std::chrono_literals;

constexpr char kRecord[] = R"("I10O01","010101","110001",0,0,0,0,0)";

// The text cells the window shows, read back from its picture against the headless screen's
// rendering: true when they match in either phase of the blink.
bool WindowShows(XDisplay& display, unsigned long window, const Screen& expected) {
  const std::optional<std::string> shot = display.Photograph(window);
  if (!shot) return false;
  std::string error;
  const std::optional<RgbImage> image = ReadXwd(*shot, &error);
  if (!image) return false;
  const PixelRect place = FrameRect(image->width, image->height);
  for (bool blink : {true, false}) {
    const std::vector<std::uint8_t> look = RenderIndices(expected, RenderOptions{blink, false});
    long differences = 0;
    for (int y = 0; y < kPixelHeight; y += 2) {
      const int sy = place.y + static_cast<int>((y + 0.5) * place.height / kPixelHeight);
      for (int x = 0; x < kPixelWidth; x += 2) {
        const int sx = place.x + static_cast<int>((x + 0.5) * place.width / kPixelWidth);
        differences += image->At(sx, sy) != EgaColour(look[y * kPixelWidth + x]);
      }
    }
    if (differences == 0) return true;
  }
  return false;
}

TEST(UnseenScreensInTheWindow, KeysPressedDuringTheSoundCuesAreDropped) {
  for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
    if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  std::string error;
  const std::unique_ptr<XDisplay> display = XDisplay::Start(&error);
  if (!display) GTEST_SKIP() << "no virtual display: " << error;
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
