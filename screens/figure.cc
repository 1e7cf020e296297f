// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/figure.h"

#include "console/cp437.h"

namespace zorvan {

namespace {

// Draws a hexagram one line at a time: the code chooses the bar, the line number the row, and both
// are printed at fixed columns.
constexpr int kNumberColumn = 20;
constexpr int kBarColumn = 30;

}  // namespace

Bar BarOfCode(char code) { return code == '1' || code == 'I' ? Bar::kYang : Bar::kYin; }

int FigureRow(float line_number) { return 21 - static_cast<int>(line_number); }

std::string BarBlocks(Bar bar) { return bar == Bar::kYang ? "▀▀▀▀▀▀▀▀▀"_cp437 : "▀▀▀   ▀▀▀"_cp437; }

void PrintBar(Console& console, Bar bar) { console.PrintText(" " + BarBlocks(bar), End::kNewline); }

void PrintYangBar(Console& console) { PrintBar(console, Bar::kYang); }

void PrintYinBar(Console& console) { PrintBar(console, Bar::kYin); }

void ShowFigureLine(Console& console, float line_number, Bar bar) {
  const int row = FigureRow(line_number);
  console.Locate(row, kNumberColumn);
  console.PrintNumber(line_number, End::kNewline);
  // Printing the number ended the line, so the cursor has to be put back on the row.
  console.Locate(row, kBarColumn);
  PrintBar(console, bar);
}

}  // namespace zorvan
