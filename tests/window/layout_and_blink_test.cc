// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "console/devices/window/frame_layout.h"
#include "console/devices/window/quiet_poll.h"
#include "console/screen_look.h"

namespace zorvan {
namespace {

// The side in excess gets the bars: 1080 lines allow 1080 * 4 / 3 = 1440 columns, leaving 240 on
// the left of 1920. An odd spare pixel goes to the right, a 1x1 window still gets one pixel, and a
// window without width gives the empty rectangle.
TEST(FrameLayoutTest, TheFrameIsFourByThreeCentredInTheWindow) {
  EXPECT_EQ(FrameRect(640, 480), (PixelRect{0, 0, 640, 480}));
  EXPECT_EQ(FrameRect(1920, 1080), (PixelRect{240, 0, 1440, 1080}));  // bars left and right
  EXPECT_EQ(FrameRect(800, 800), (PixelRect{0, 100, 800, 600}));      // bars above and below
  EXPECT_EQ(FrameRect(641, 480), (PixelRect{0, 0, 640, 480}));
  EXPECT_EQ(FrameRect(1, 1), (PixelRect{0, 0, 1, 1}));
  EXPECT_EQ(FrameRect(0, 600), PixelRect{});
}

// The factors are chosen separately for width and height from a 640x350 frame. For 960x720, twice
// 640 reaches 960, but twice 350 is 700 and falls short, so the height takes 3.
TEST(FrameLayoutTest, TheFrameIsEnlargedByTheLeastWholeFactorsThatReachItsPlace) {
  EXPECT_EQ(EnlargementFor({0, 0, 640, 480}), (Enlargement{1, 2}));
  EXPECT_EQ(EnlargementFor({0, 0, 960, 720}), (Enlargement{2, 3}));
  EXPECT_EQ(EnlargementFor({240, 0, 1440, 1080}), (Enlargement{3, 4}));
  EXPECT_EQ(EnlargementFor({0, 0, 1280, 700}), (Enlargement{2, 2}));  // exact: nothing blends
  EXPECT_EQ(EnlargementFor({0, 0, 320, 240}), (Enlargement{1, 1}));
  EXPECT_EQ(EnlargementFor({}), (Enlargement{1, 1}));
}

TEST(FrameLayoutTest, TheFirstSizeIsTheLargestStepThatLeavesAMargin) {
  // 1280x960 would fit here but leave just 90 lines, so the step below is taken. 640x480 is the
  // floor, even for an area of 0x0.
  EXPECT_EQ(FirstWindowSize(1920, 1050), (PixelRect{0, 0, 960, 720}));
  EXPECT_EQ(FirstWindowSize(2560, 1400), (PixelRect{0, 0, 1280, 960}));
  EXPECT_EQ(FirstWindowSize(1280, 1024), (PixelRect{0, 0, 960, 720}));
  EXPECT_EQ(FirstWindowSize(800, 600), (PixelRect{0, 0, 640, 480}));
  EXPECT_EQ(FirstWindowSize(0, 0), (PixelRect{0, 0, 640, 480}));
}

TEST(QuietPollTest, WakesAndRepaintsStayWithinOneATickAndTheBlinkKeepsItsMoments) {
  constexpr double kTick = 1 / 18.2;
  EXPECT_DOUBLE_EQ(NextQuietWake(1.0, 0, kTick), 1.0 + kTick);  // nothing blinks: a tick
  for (const int frames : {kBlinkFrames, kCursorFrames}) {
    SCOPED_TRACE(frames);
    const double phase = frames / kEgaFramesPerSecond;
    int wakes = 0;
    int changes = 0;
    double at = 0;
    // Woken a millisecond late each time, as the wait rounds up.
    while (at < 10) {
      const double next = NextQuietWake(at + 0.001, frames, kTick);
      EXPECT_GT(next, at + 0.001);
      EXPECT_LT(next - at, 2.5 * kTick);
      const double changes_before = std::floor((at + 0.001) / phase);
      // The small addition keeps a wake that falls on a change from being counted just before it
      // through rounding.
      const double changes_by = std::floor((next + 1e-9) / phase);
      // No change of phase is passed over: the wake comes at it.
      EXPECT_LE(changes_by - changes_before, 1);
      if (changes_by > changes_before) {
        EXPECT_NEAR(next, changes_by * phase, 1e-9);
        ++changes;
      }
      ++wakes;
      at = next;
    }
    // Each change costs a wakeup more, for its repaint.
    EXPECT_LE((wakes + changes) / at, 18.2);
    EXPECT_NEAR(changes / at, 1 / phase, 0.2);
  }
  // A wake a moment after its moment takes the next one.
  const double step = kBlinkFrames / kEgaFramesPerSecond / 3;
  // Wakes fall on thirds of the blink phase. Coming 1.5 ms after the first third, the next wake is
  // the second one, not a full step from now, so lateness does not add up.
  EXPECT_NEAR(NextQuietWake(step + 0.0015, kBlinkFrames, kTick), 2 * step, 1e-9);
  EXPECT_NEAR(NextQuietWake(0.5 * step, kBlinkFrames, kTick), step, 1e-9);
}

}  // namespace
}  // namespace zorvan
