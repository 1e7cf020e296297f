// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "console/blink_clock.h"
#include "console/devices/window/frame_layout.h"

namespace zorvan {
namespace {

TEST(FrameLayoutTest, TheFrameIsFourByThreeCentredInTheWindow) {
  EXPECT_EQ(FrameRect(640, 480), (PixelRect{0, 0, 640, 480}));
  EXPECT_EQ(FrameRect(1920, 1080), (PixelRect{240, 0, 1440, 1080}));  // bars left and right
  EXPECT_EQ(FrameRect(800, 800), (PixelRect{0, 100, 800, 600}));      // bars above and below
  EXPECT_EQ(FrameRect(641, 480), (PixelRect{0, 0, 640, 480}));
  EXPECT_EQ(FrameRect(1, 1), (PixelRect{0, 0, 1, 1}));
  EXPECT_EQ(FrameRect(0, 600), PixelRect{});
}

TEST(FrameLayoutTest, TheFrameIsEnlargedByTheLeastWholeFactorsThatReachItsPlace) {
  EXPECT_EQ(EnlargementFor({0, 0, 640, 480}), (Enlargement{1, 2}));
  EXPECT_EQ(EnlargementFor({0, 0, 960, 720}), (Enlargement{2, 3}));
  EXPECT_EQ(EnlargementFor({240, 0, 1440, 1080}), (Enlargement{3, 4}));
  EXPECT_EQ(EnlargementFor({0, 0, 1280, 700}), (Enlargement{2, 2}));  // exact: nothing blends
  EXPECT_EQ(EnlargementFor({0, 0, 320, 240}), (Enlargement{1, 1}));
  EXPECT_EQ(EnlargementFor({}), (Enlargement{1, 1}));
}

TEST(FrameLayoutTest, TheFirstSizeIsTheLargestStepThatLeavesAMargin) {
  EXPECT_EQ(FirstWindowSize(1920, 1050), (PixelRect{0, 0, 960, 720}));
  EXPECT_EQ(FirstWindowSize(2560, 1400), (PixelRect{0, 0, 1280, 960}));
  EXPECT_EQ(FirstWindowSize(1280, 1024), (PixelRect{0, 0, 960, 720}));
  EXPECT_EQ(FirstWindowSize(800, 600), (PixelRect{0, 0, 640, 480}));
  EXPECT_EQ(FirstWindowSize(0, 0), (PixelRect{0, 0, 640, 480}));
}

TEST(BlinkClockTest, CellsBlinkEverySixteenFramesAndTheCursorEveryEight) {
  struct Case {
    double seconds;
    BlinkPhase phase;
  };
  const std::vector<Case> cases = {
      {0.0, {true, true}},        {7.9 / 60, {true, true}},   {8.0 / 60, {true, false}},
      {15.9 / 60, {true, false}}, {16.0 / 60, {false, true}}, {24.5 / 60, {false, false}},
      {32.0 / 60, {true, true}},  {-1.0, {true, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(BlinkPhaseAt(c.seconds), c.phase) << c.seconds;
  // About 1.9 blinks a second.
  EXPECT_NEAR(1 / (2 * NextCellsChange(0)), 1.875, 1e-9);
  EXPECT_NEAR(NextCellsChange(0.3), 32.0 / 60, 1e-9);
  EXPECT_NEAR(NextCursorChange(0.3), 24.0 / 60, 1e-9);
  EXPECT_GT(NextCursorChange(8.0 / 60), 8.0 / 60);
}

}  // namespace
}  // namespace zorvan
