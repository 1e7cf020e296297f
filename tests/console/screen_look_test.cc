// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/screen_look.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorvan {
namespace {

// Checks which blink phase belongs to a time in seconds, when the next change falls, and how a
// screen's state decides whether that phase shows in its look. Times are written as frames over
// 60.
TEST(BlinkClockTest, CellsBlinkEverySixteenFramesAndTheCursorEveryEight) {
  struct Case {
    double seconds;
    BlinkPhase phase;
  };
  // A phase holds cells shown, then cursor shown. Frame 24.5 lies in the second stretch of 16 and
  // the fourth of 8, so both are hidden.
  const std::vector<Case> cases = {
      {0.0, {true, true}},        {7.9 / 60, {true, true}},   {8.0 / 60, {true, false}},
      {15.9 / 60, {true, false}}, {16.0 / 60, {false, true}}, {24.5 / 60, {false, false}},
      {32.0 / 60, {true, true}},  {-1.0, {true, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(BlinkPhaseAt(c.seconds), c.phase) << c.seconds;
  // About 1.9 blinks a second.
  EXPECT_NEAR(1 / (2 * NextCellsChange(0)), 1.875, 1e-9);
  // 0.3 seconds is frame 18: the next multiple of 16 is 32, the next of 8 is 24.
  EXPECT_NEAR(NextCellsChange(0.3), 32.0 / 60, 1e-9);
  EXPECT_NEAR(NextCursorChange(0.3), 24.0 / 60, 1e-9);
  // On a boundary the next change must be strictly later, or a caller waiting for it would not
  // advance.
  EXPECT_GT(NextCursorChange(8.0 / 60), 8.0 / 60);
}

TEST(ScreenLookTest, OnlyATextScreenShownBlinkingWithABlinkingCellBlinks) {
  struct Case {
    const char* what;
    int mode;
    Blink blink;
    std::uint8_t attr;
    bool blinks;
  };
  // 0x85 and 0x05 differ just in the high bit, which makes the cell blink.
  const std::vector<Case> cases = {
      {"a blinking cell", kTextMode, Blink::kBlinking, 0x85, true},
      {"no blinking cell", kTextMode, Blink::kBlinking, 0x05, false},
      {"shown steady (--no-blink)", kTextMode, Blink::kSteady, 0x85, false},
      {"the graphics mode's plane of pixels", kGraphicsMode, Blink::kBlinking, 0x85, false},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.mode = c.mode;
    screen.blink = c.blink;
    screen.At(12, 40).attr = c.attr;
    EXPECT_EQ(HasBlinkingCells(screen), c.blinks) << c.what;
  }
}

TEST(ScreenLookTest, TheLookFollowsTheBlinkOnlyWhereSomethingBlinks) {
  Screen screen;
  screen.version = 7;
  const double hidden = 20.0 / 60;  // cells hidden, cursor shown
  // Nothing blinks and nobody types, so the cells count as shown and the cursor as hidden,
  // whatever the phase.
  EXPECT_EQ(ScreenLookAt(screen, hidden), (ScreenLook{7, true, false}));
  screen.typing = true;
  EXPECT_EQ(ScreenLookAt(screen, hidden), (ScreenLook{7, true, true}));
  EXPECT_EQ(ScreenLookAt(screen, 10.0 / 60), (ScreenLook{7, true, false}));
  screen.At(1, 1).attr = 0x8F;
  EXPECT_EQ(ScreenLookAt(screen, hidden), (ScreenLook{7, false, true}));
  screen.blink = Blink::kSteady;
  EXPECT_EQ(ScreenLookAt(screen, hidden), (ScreenLook{7, true, true}));
}

}  // namespace
}  // namespace zorvan
