// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/failure_screen.h"

#include <string>
#include <vector>

#include "console/cp437.h"

namespace zorvan {
namespace {

// Draws an error as a box in the middle of a text screen. FailureScreen turns the texts into code
// page 437 first, where one byte is one cell, so that Rows and the cuts can count bytes as
// columns. It then sizes the box by the number of message rows, fills it, and writes the texts
// over the filling with Put.
constexpr int kBoxLeft = 5;    // the box's columns, counted from 1
constexpr int kBoxRight = 76;  // its frame included
// 76 - 5 - 3 = 68: the text fills columns 7 to 74, with one blank column between it and the frame
// on either side.
constexpr int kTextWidth = kBoxRight - kBoxLeft - 3;
// With the 6 other rows the box is at most 20 rows high, which bounds top and bottom in
// FailureScreen.
constexpr int kMostMessageRows = 14;

constexpr std::uint8_t kBox = AttributeOf(15, 4);    // white on red
constexpr std::uint8_t kTitle = AttributeOf(14, 4);  // yellow on red

// The code page 437 text broken at blanks into rows of at most width characters; a word longer
// than a row is cut.
std::vector<std::string> Rows(const std::string& text, std::size_t width) {
  std::vector<std::string> rows;
  std::string row;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    while (word.size() > width) {
      // The row begun before goes out first, or the pieces of the long word would overtake it. At
      // a width of 68, a word of 150 gives rows of 68 and 68, and its last 14 characters start the
      // next row.
      if (!row.empty()) rows.push_back(row), row.clear();
      rows.push_back(word.substr(0, width));
      word = word.substr(width);
    }
    if (word.empty()) continue;
    if (!row.empty() && row.size() + 1 + word.size() > width) rows.push_back(row), row.clear();
    row += (row.empty() ? "" : " ") + word;
  }
  if (!row.empty()) rows.push_back(row);
  return rows;
}

void Put(Screen& screen, int row, int column, std::string_view text, std::uint8_t attr) {
  for (const char c : text) {
    if (column > kTextColumns) break;
    screen.At(row, column++) = Cell{static_cast<std::uint8_t>(c), attr};
  }
}

}  // namespace

Screen FailureScreen(std::string_view title_text, std::string_view message,
                     std::string_view prompt_text) {
  std::vector<std::string> rows =
      Rows(Cp437FromUtf8(message), static_cast<std::size_t>(kTextWidth));
  if (rows.size() > kMostMessageRows) {
    rows.resize(kMostMessageRows);
    // The dots replace the end of the last row, so that it stays within the width: 65 characters
    // and 3 dots.
    rows.back() = rows.back().substr(0, kTextWidth - 3) + "...";
  }
  const std::string title = Cp437FromUtf8(title_text);
  const std::string prompt = Cp437FromUtf8(prompt_text);
  const int height = static_cast<int>(rows.size()) + 6;  // frame, title, blank, ..., blank, prompt
  // Rows count from 1. On a screen of 25 rows, a message of one row gives a height of 7, so the
  // box runs from row 10 to row 16.
  const int top = (kTextRows - height) / 2 + 1;
  const int bottom = top + height - 1;

  Screen screen;
  screen.background = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int column = kBoxLeft; column <= kBoxRight; ++column) {
      std::uint8_t ch = ' ';
      const bool edge_row = row == top || row == bottom;
      const bool edge_column = column == kBoxLeft || column == kBoxRight;
      if (edge_row && edge_column) {
        ch = row == top ? (column == kBoxLeft ? 0xC9 : 0xBB) : (column == kBoxLeft ? 0xC8 : 0xBC);
      } else if (edge_row) {
        ch = 0xCD;
      } else if (edge_column) {
        ch = 0xBA;
      }
      screen.At(row, column) = Cell{ch, kBox};
    }
  }
  // The texts come after the filling, which writes every cell of the box. The title and the prompt
  // are not wrapped but cut, to keep them off the frame.
  Put(screen, top + 1, kBoxLeft + 2, title.substr(0, kTextWidth), kTitle);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Put(screen, top + 3 + static_cast<int>(i), kBoxLeft + 2, rows[i], kBox);
  }
  Put(screen, bottom - 1, kBoxLeft + 2, prompt.substr(0, kTextWidth), kBox);
  screen.row = kTextRows;
  screen.column = 1;
  ++screen.version;
  return screen;
}

}  // namespace zorvan
