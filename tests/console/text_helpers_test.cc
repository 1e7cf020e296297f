// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "console/text_helpers.h"
#include "tests/console/fake_device.h"
#include "tests/console/screen_helpers.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::Utf8Of;

namespace zorvan {
namespace {

// Drives PrintWrapped and WaitAnyKey on a console over a fake device and reads the result back
// from the screen cells and the cursor. Most wrapping checks go through Wrapped, which clears the
// screen and starts at row 3, so that cases can follow one another on the same console. The other
// tests place the cursor themselves. Keys come from the device's queue, and a wait that finds it
// empty ends in RunStopped.
class TextHelpersTest : public ::testing::Test {
 protected:
  FakeDevice device;
  Console console{device, {}};
  const Screen& screen() { return console.CurrentScreen(); }

  // The rows from row 3 on after PrintWrapped from row 3, and the cursor after it.
  std::vector<std::string> Wrapped(const std::string& text, float width, float column,
                                   int* row_after = nullptr, int* column_after = nullptr) {
    console.ClearScreen();
    console.Locate(3, 1);
    PrintWrapped(console, text, width, column);
    if (row_after) *row_after = console.CursorRow();
    if (column_after) *column_after = console.CursorColumn();
    std::vector<std::string> rows;
    // Row 3 is read even when the cursor never left it, so the result has at least one element. An
    // empty text therefore gives one empty row whether or not a line end was printed; only the
    // cursor row tells the two apart.
    for (int r = 3; r < console.CursorRow() || (r == console.CursorRow() && r == 3); ++r) {
      rows.push_back(RowTrimmed(screen(), r));
    }
    return rows;
  }
};

TEST_F(TextHelpersTest, PrintWrappedBreaksAtTheRightmostBlankWithinTheWidth) {
  struct Case {
    std::string text;
    float width, column;
    std::vector<std::string> rows;
  };
  const std::string seventy(70, 'x');
  const std::vector<Case> cases = {
      {seventy, 70, 5, {"    " + seventy}},
      {"aaa bbb ccc", 7, 1, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 6, 1, {"aaa", "bbb", "ccc"}},
      {"aaa    bbb", 5, 3, {"  aaa", "  bbb"}},  // the blanks at the break vanish
      {"aaaa b", 4, 1, {"aaaa", "b"}},           // a last line of one character
      {"  lead", 70, 1, {"  lead"}},             // blanks at the very start are printed
      {"fits   ", 70, 1, {"fits"}},              // trailing blanks printed (blank cells)
      {"", 70, 10, {""}},                        // an empty line
      {"abc def", 70, 0, {"abc def"}},           // column 0 is column 1
      {"abcdefghij kl", 4, 1, {"abcd", "efgh", "ij", "kl"}},    // a word cut at the width
      {"ab c", std::nanf(""), std::nanf(""), {"a", "b", "c"}},  // no number: width 1, column 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Wrapped(c.text, c.width, c.column), c.rows) << c.text << " / " << c.width;
    // Reads the cursor as the Wrapped call just above left it, so the two checks must stay in this
    // order.
    EXPECT_EQ(console.CursorColumn(), 1) << c.text;
  }
}

TEST_F(TextHelpersTest, PrintWrappedOfEmptyTextInColumn1PrintsNothingAndStaysOnTheRow) {
  console.Locate(3, 1);
  PrintWrapped(console, "", 70, 1);
  EXPECT_EQ(console.CursorRow(), 3);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST_F(TextHelpersTest, APieceReachingColumn80EndsOnlyOnce) {
  int row = 0;
  // 70 characters from column 11 fill columns 11 to 80. A second line end after the full row would
  // leave row 4 blank, push the z to row 5 and the cursor to row 6.
  Wrapped(std::string(70, 'y') + " z", 70, 11, &row);
  EXPECT_EQ(RowTrimmed(screen(), 3), std::string(10, ' ') + std::string(70, 'y'));
  EXPECT_EQ(RowTrimmed(screen(), 4), std::string(10, ' ') + "z");
  EXPECT_EQ(row, 5);
}

TEST_F(TextHelpersTest, WaitAnyKeyPromptsWaitsAndClears) {
  console.Locate(20, 1);
  device.Type("q");
  WaitAnyKey(console);
  EXPECT_TRUE(device.keys.empty());
  EXPECT_EQ(console.CursorRow(), 1);
  EXPECT_EQ(console.CursorColumn(), 1);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(RowTrimmed(screen(), r), "");
  device.keys.clear();
  console.Locate(20, 1);
  // With no key left the wait throws before it clears, so the prompt can still be read on row 20.
  EXPECT_THROW(WaitAnyKey(console), RunStopped);
  EXPECT_EQ(Utf8Of(RowTrimmed(screen(), 20)), "     (...« PRESSEZ N'IMPORTE QUELLE TOUCHE ! »...)");
}

}  // namespace
}  // namespace zorvan
