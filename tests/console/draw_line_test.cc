// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/console/fake_device.h"

namespace zorvan {
namespace {

// Draws lines, box outlines and filled boxes on a console in screen mode 9 and checks the pixels
// left behind, with style masks, clipping and the text cells underneath. The fixture sets the mode
// before each test; results are read back pixel by pixel or as a count of one colour over the
// whole screen, so a counted shape needs a colour not already there.
class DrawLineTest : public ::testing::Test {
 protected:
  void SetUp() override { console.SetScreenMode(9); }
  int Count(int colour) const {
    int n = 0;
    for (auto p : console.CurrentScreen().pixels) n += p == colour;
    return n;
  }
  int At(int x, int y) const { return console.CurrentScreen().Pixel(x, y); }
  FakeDevice device;
  Console console{device, {}};
};

TEST_F(DrawLineTest, StyleMaskStartsWithBit15AndRepeatsEvery16Pixels) {
  console.DrawLine(0, 10, 31, 10, 4, 0xF0F0, LineKind::kLine);
  for (int x = 0; x < 32; ++x) EXPECT_EQ(At(x, 10), (x / 4) % 2 == 0 ? 4 : 0) << x;
  console.DrawLine(0, 20, 5, 20, 2, 0x8000, LineKind::kLine);
  EXPECT_EQ(Count(2), 1);
  EXPECT_EQ(At(0, 20), 2);
}

TEST_F(DrawLineTest, LinesAreClippedAndThePatternKeepsItsPhase) {
  console.DrawLine(-4, 5, 11, 5, 3, 0xF0F0, LineKind::kLine);  // pixels -4..-1 are the first 4
  // The mask advances from the unclipped start: -4 to -1 use up the four set bits, 0 to 3 meet
  // clear bits, and 4 to 7 are drawn.
  for (int x = 0; x < 12; ++x) EXPECT_EQ(At(x, 5), (x / 4) % 2 == 1 ? 3 : 0) << x;
  console.DrawLine(-1000, -1000, 2000, 2000, 6, kSolidStyle, LineKind::kLine);
  EXPECT_EQ(At(0, 0), 6);
  EXPECT_EQ(At(349, 349), 6);
  EXPECT_EQ(Count(6), 350);
  console.DrawLine(700, 0, 800, 0, 7, kSolidStyle, LineKind::kLine);
  EXPECT_EQ(Count(7), 0);
}

TEST_F(DrawLineTest, BoxesOutlinedAndFilledAreClipped) {
  console.DrawLine(39, 0, 599, 600, 2, kSolidStyle, LineKind::kBox);
  EXPECT_EQ(At(39, 0), 2);
  EXPECT_EQ(At(599, 349), 2);
  EXPECT_EQ(At(300, 0), 2);
  EXPECT_EQ(At(300, 349), 0);  // the bottom edge lies below the screen
  // The top edge has 561 pixels, corners included; each side adds rows 1 to 349, which makes 1259.
  EXPECT_EQ(Count(2), (599 - 39 + 1) + 2 * 349);
  console.DrawLine(599, 600, 39, 0, 1, kSolidStyle, LineKind::kFilledBox);
  EXPECT_EQ(Count(1), (599 - 39 + 1) * 350);
  console.DrawLine(0, 0, 9, 9, 5, 0x0000, LineKind::kFilledBox);  // a filled box is solid
  EXPECT_EQ(Count(5), 100);
}

TEST_F(DrawLineTest, DrawingClearsTheTextOfTheCellsItCoversAndTextModeDrawsNothing) {
  console.Locate(2, 1);
  console.PrintText("abc", End::kStay);
  // With cells 8 wide and 14 high, y 14 is the first line of row 2, where the text stands.
  console.DrawLine(8, 14, 8, 14, 4, kSolidStyle, LineKind::kLine);  // one pixel in column 2
  EXPECT_EQ(console.CurrentScreen().At(2, 1).ch, 'a');
  EXPECT_EQ(console.CurrentScreen().At(2, 2).ch, ' ');
  EXPECT_EQ(console.CurrentScreen().At(2, 3).ch, 'c');
  console.SetScreenMode(0);
  // This must be a copy, since a reference would compare the screen with itself.
  auto before = console.CurrentScreen().pixels;
  console.DrawLine(0, 0, 100, 100, 4, kSolidStyle, LineKind::kFilledBox);
  EXPECT_EQ(console.CurrentScreen().pixels, before);
}

}  // namespace
}  // namespace zorvan
