// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal console in xterm with sixel graphics (-ti vt340) under Xvfb: the graphics
// screen's picture is enlarged by the largest whole factor the terminal's pixels hold, at the
// monitor's 4:3 shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "tests/window/x_display.h"
#include "tests/window/xwd_image.h"

namespace zorvan {
namespace {

using namespace std::chrono_literals;

struct Extent {
  int width = 0;
  int height = 0;
};

// The extent of the picture's black (the intro's ground) in xterm's white window, inside its
// black border and the margin within it.
Extent BlackExtent(const RgbImage& image) {
  constexpr int kEdge = 4;
  int left = image.width, right = -1, top = image.height, bottom = -1;
  for (int y = kEdge; y < image.height - kEdge; ++y) {
    for (int x = kEdge; x < image.width - kEdge; ++x) {
      if (image.At(x, y) != 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? Extent{} : Extent{right - left + 1, bottom - top + 1};
}

// The intro's first picture in an xterm of columns x rows cells of 6x13 pixels.
std::optional<Extent> PictureIn(XDisplay& display, int columns, int rows, std::string* error) {
  ChildProcess xterm(
      {"xterm", "-ti", "vt340", "-xrm", "XTerm*maxGraphicSize: 4000x4000", "-fn", "6x13",
       "-geometry", std::to_string(columns) + "x" + std::to_string(rows) + "+0+0", "-e",
       ZORVAN_BINARY, "--console=terminal", "--mute", "VORANDE"},
      display.Environment());
  const std::optional<unsigned long> window = display.FindWindow(xterm.pid(), 10s);
  if (!window) {
    *error = "no xterm window came up";
    return std::nullopt;
  }
  // The first title stands for some seconds: the picture is drawn by then.
  Extent extent;
  for (int i = 0; i < 40 && extent.width == 0; ++i) {
    std::this_thread::sleep_for(250ms);
    const std::optional<std::string> shot = display.Photograph(*window);
    if (!shot) continue;
    if (const std::optional<RgbImage> image = ReadXwd(*shot, error)) extent = BlackExtent(*image);
  }
  return extent;
}

TEST(XtermSixel, ThePictureIsEnlargedInALargerTerminalAtFourThree) {
  std::string why;
  const std::unique_ptr<XDisplay> display = XDisplay::StartWith({"Xvfb", "xterm", "xwd"}, &why);
  if (!display) GTEST_SKIP() << why;
  std::string error;

  // 720x585 pixels hold the picture once (640x480); 1800x1105 twice (1280x960).
  const std::optional<Extent> small = PictureIn(*display, 120, 45, &error);
  ASSERT_TRUE(small) << error;
  const std::optional<Extent> large = PictureIn(*display, 300, 85, &error);
  ASSERT_TRUE(large) << error;
  EXPECT_EQ(small->width, 640);
  EXPECT_EQ(small->height, 480);
  EXPECT_EQ(large->width, 1280);
  EXPECT_EQ(large->height, 960);
}

}  // namespace
}  // namespace zorvan
