// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/ega_font.h"
#include "tests/console/fake_device.h"
#include "tests/console/screen_helpers.h"

namespace zorvan {
namespace {

// Drives a Console on a fake device and reads the result back from its screen model, cell by cell
// or pixel by pixel. The tests cover cursor movement, print zones, wrapping, scrolling, colours
// and the drawing of text in graphics mode. Rows and columns count from 1 and pixels from 0, so
// the two are converted wherever they meet. The console is built before each test and keeps its
// cursor and colours between calls, so the order of the steps within a test matters.
class ScreenTest : public ::testing::Test {
 protected:
  FakeDevice device;
  Console console{device, {}};
  const Screen& screen() { return console.CurrentScreen(); }
};

TEST_F(ScreenTest, ZonesAreFourteenColumnsAndTheLastOneEndsTheRow) {
  struct Case {
    int start_column;
    std::string text;
    int row, column;  // after the zone move
  };
  // Zones start at columns 1, 15, 29, 43, 57 and 71. Thirteen characters leave the cursor in
  // column 14 and the move goes to 15; fourteen leave it on 15, already a start, so it goes on to
  // 29. From 71 on there is no further zone and the move goes to the next row.
  for (const Case& c : std::vector<Case>{{1, "ab", 1, 15},
                                         {1, "12345678901234", 1, 29},  // at a zone start: the next
                                         {1, "1234567890123", 1, 15},
                                         {60, "x", 1, 71},
                                         {71, "x", 2, 1},
                                         {80, "", 2, 1}}) {
    console.ClearScreen();
    console.Locate(1, c.start_column);
    console.PrintText(c.text, End::kZone);
    EXPECT_EQ(console.CursorRow(), c.row) << c.text << " from " << c.start_column;
    EXPECT_EQ(console.CursorColumn(), c.column) << c.text << " from " << c.start_column;
  }
}

TEST_F(ScreenTest, ZoneMoveBlanksTheCellsItPasses) {
  console.PrintText(std::string(40, '#'), End::kStay);
  console.Locate(1, 1);
  console.PrintText("ab", End::kZone);
  // The move from column 3 to 15 blanks twelve cells; the 26 marks from column 15 on stay.
  EXPECT_EQ(RowTrimmed(screen(), 1), "ab" + std::string(12, ' ') + std::string(26, '#'));
}

TEST_F(ScreenTest, PrintingColumn80WrapsSoANewlineLeavesAnEmptyRow) {
  console.Locate(3, 75);
  console.PrintText("abcdefg", End::kStay);  // g would stand in column 81: row 4
  // Column 75 is index 74 of the row's text.
  EXPECT_EQ(RowText(screen(), 3).substr(74), "abcdef");
  EXPECT_EQ(screen().At(4, 1).ch, 'g');
  EXPECT_EQ(console.CursorColumn(), 2);
  console.Locate(5, 71);
  // Ten characters fill columns 71 to 80, so the cursor has already wrapped to row 6 when the
  // newline takes it to row 7.
  console.PrintText("0123456789", End::kNewline);
  EXPECT_EQ(console.CursorRow(), 7);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(RowTrimmed(screen(), 6), "");
}

TEST_F(ScreenTest, NewlineOrWrapOnRow25ScrollsTheWholeScreen) {
  console.Locate(1, 1);
  console.PrintText("top", End::kNewline);
  console.PrintText("second", End::kNewline);
  console.Locate(25, 1);
  // The newline on row 25 moves all rows up by one: "top" is lost, "last" goes to row 24 and the
  // cursor stays on the emptied row 25.
  console.PrintText("last", End::kNewline);
  EXPECT_EQ(RowTrimmed(screen(), 1), "second");
  EXPECT_EQ(RowTrimmed(screen(), 24), "last");
  EXPECT_EQ(RowTrimmed(screen(), 25), "");
  EXPECT_EQ(console.CursorRow(), 25);
  console.Locate(25, 79);
  // Filling column 80 of the last row scrolls as well, so x and y end up on row 24 and z starts
  // the new row 25.
  console.PrintText("xyz", End::kStay);
  EXPECT_EQ(RowTrimmed(screen(), 23), "last");
  EXPECT_EQ(RowText(screen(), 24).substr(78), "xy");
  EXPECT_EQ(RowTrimmed(screen(), 25), "z");
}

TEST_F(ScreenTest, EveryByteIsStoredAsItIsAndNoneIsAControlCode) {
  std::string bytes = {16, 17, 23, 24, 26, 13, 10, 8, 7, 0};
  console.PrintText(bytes, End::kStay);
  for (int i = 0; i < static_cast<int>(bytes.size()); ++i) {
    EXPECT_EQ(screen().At(1, i + 1).ch, static_cast<std::uint8_t>(bytes[i]));
  }
  // Ten bytes, ten columns: neither the carriage return nor the zero byte moved the cursor in its
  // own way or ended the text.
  EXPECT_EQ(console.CursorColumn(), 11);
}

TEST_F(ScreenTest, ColoursMakeTheAttributeAndScreenModeResetsThem) {
  console.SetColor(21, 1);
  console.PrintText("b", End::kStay);
  // Foreground 21 is 16 + 5: the 16 becomes the top bit 0x80, the 5 stays in the low bits and
  // background 1 gives 0x10.
  EXPECT_EQ(screen().At(1, 1).attr, 0x80 | 0x10 | 5);
  // A colour left out keeps its value, whichever of the two it is.
  console.SetColor(std::nullopt, 2);
  EXPECT_EQ(screen().foreground, 21);
  console.SetColor(7);
  EXPECT_EQ(screen().background, 2);
  console.ClearScreen();
  // The last cell of the screen shows that clearing fills it whole, in the current colours:
  // background 2 and foreground 7.
  EXPECT_EQ(screen().At(25, 80), (Cell{' ', 0x27}));
  console.Locate(9, 9);
  console.SetScreenMode(9);
  EXPECT_EQ(screen().mode, 9);
  EXPECT_EQ(screen().foreground, 7);
  EXPECT_EQ(screen().background, 0);
  EXPECT_EQ(console.CursorRow(), 1);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(screen().At(1, 1), (Cell{' ', 0x07}));
  EXPECT_THROW(console.SetScreenMode(2), ConsoleError);
  EXPECT_THROW(console.SetColor(32), ConsoleError);
  EXPECT_THROW(console.Locate(26), ConsoleError);
}

TEST_F(ScreenTest, GraphicsModeDrawsTextIntoThePixelsAndScrollsThem) {
  console.SetScreenMode(9);
  console.SetColor(14, 1);
  console.ClearScreen();
  EXPECT_EQ(screen().Pixel(639, 349), 1);
  console.Locate(2, 3);
  console.PrintText("A", End::kStay);
  const auto& glyph = EgaGlyph('A');
  for (int line = 0; line < 14; ++line) {
    // A cell is 8 by 14 pixels, so row 2, column 3 starts at x = 2 * 8 = 16 and y = 14. The high
    // bit is the leftmost pixel, and unset bits are painted in the background colour.
    for (int i = 0; i < 8; ++i) {
      int expected = (glyph[line] & (0x80 >> i)) ? 14 : 1;
      ASSERT_EQ(screen().Pixel(16 + i, 14 + line), expected) << line << "," << i;
    }
  }
  console.Locate(25, 1);
  console.PrintText("", End::kNewline);  // scrolls: the A moves up one row of 14 lines
  for (int line = 0; line < 14; ++line) {
    for (int i = 0; i < 8; ++i) {
      int expected = (glyph[line] & (0x80 >> i)) ? 14 : 1;
      ASSERT_EQ(screen().Pixel(16 + i, line), expected);
    }
  }
  EXPECT_EQ(screen().At(1, 3).ch, 'A');
  // The line of cells that the scroll opens at the bottom is filled with background 1, not left at
  // 0.
  EXPECT_EQ(screen().Pixel(0, 349), 1);
}

TEST_F(ScreenTest, PrintNumberFormatAndAWholeNumberNeverSplits) {
  console.PrintNumber(12, End::kStay);
  console.PrintNumber(-3, End::kStay);
  console.PrintNumber(0.5f, End::kNewline);
  // Each number has a sign place before it and a blank after it: " 12 ", "-3 " and " .5 " make
  // eleven characters.
  EXPECT_EQ(RowText(screen(), 1).substr(0, 11), " 12 -3  .5 ");
  console.Locate(3, 78);
  console.PrintNumber(123, End::kStay);  // " 123 " does not fit in columns 78 to 80
  EXPECT_EQ(RowTrimmed(screen(), 3), "");
  EXPECT_EQ(RowTrimmed(screen(), 4), " 123");
}

TEST_F(ScreenTest, EveryChangeMovesTheVersionOn) {
  auto before = screen().version;
  console.PrintText("x", End::kStay);
  auto after_print = screen().version;
  EXPECT_GT(after_print, before);
  console.Locate(3, 3);
  // Moving the cursor alone counts as a change, although no cell differs.
  EXPECT_GT(screen().version, after_print);
}

}  // namespace
}  // namespace zorvan
