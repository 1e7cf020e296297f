// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/terminal/frame_diff.h"

#include <array>

#include "console/utf8.h"

namespace zorvan {
namespace {

// The screen's colour order (blue 1, green 2, cyan 3, red 4 ...) in the terminal's (red 1,
// green 2, yellow 3, blue 4 ...).
constexpr std::array<int, 8> kAnsiOrder = {0, 4, 2, 6, 1, 5, 3, 7};

// At most this many unchanged cells between two changed ones are sent again rather than
// jumped over: a cursor move costs about as much.
constexpr int kLongestRewrite = 4;

void AppendColour(std::string& out, const TermColour& colour, bool background) {
  switch (colour.kind) {
    case TermColour::Kind::kDefault:
      return;
    case TermColour::Kind::kIndexed: {
      const int index = static_cast<int>(colour.value & 15);
      const int base = background ? (index >= 8 ? 100 : 40) : (index >= 8 ? 90 : 30);
      out += ';' + std::to_string(base + kAnsiOrder[index & 7]);
      return;
    }
    case TermColour::Kind::kRgb:
      out += background ? ";48;2;" : ";38;2;";
      out += std::to_string((colour.value >> 16) & 0xFF) + ';' +
             std::to_string((colour.value >> 8) & 0xFF) + ';' + std::to_string(colour.value & 0xFF);
      return;
  }
}

bool SameStyle(const TermCell& a, const TermCell& b) {
  return a.foreground == b.foreground && a.background == b.background && a.blink == b.blink;
}

void MoveTo(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
}

}  // namespace

std::string CellStyle(const TermCell& cell) {
  std::string out = "\x1b[0";
  if (cell.blink) out += ";5";
  AppendColour(out, cell.foreground, false);
  AppendColour(out, cell.background, true);
  out += 'm';
  return out;
}

void AppendUtf8Char(std::string& out, char32_t ch) {
  // A control character or no character at all would move the terminal's cursor: a blank.
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch > 0x10FFFF || (ch >= 0xD800 && ch < 0xE000)) {
    ch = U' ';
  }
  AppendUtf8(out, ch);
}

std::string PaintFrame(const TermFrame* shown, const TermFrame& next) {
  std::string out;
  const bool whole = shown == nullptr || shown->size != next.size;
  bool cursor_was_shown = !whole && shown->CursorShown();
  if (whole) out += "\x1b[?25l\x1b[0m\x1b[2J";  // a cleared terminal is all default blanks

  const TermCell blank;
  const TermCell* pen = nullptr;    // the style in force; unknown until set
  int at_row = -1, at_column = -1;  // where the terminal's cursor stands, if known
  bool painted = false;
  const int columns = next.size.columns;
  // Only the cells either frame draws on can differ from what the terminal shows.
  const FrameArea area = whole ? next.area : Union(shown->area, next.area);
  for (int row = area.top; row < area.top + area.rows; ++row) {
    for (int column = area.left; column < area.left + area.columns; ++column) {
      const TermCell& cell = next.At(row, column);
      if (cell.ch == kWideTail) continue;  // painted with the wide character before it
      const bool wide =
          column + 1 < area.left + area.columns && next.At(row, column + 1).ch == kWideTail;
      if (whole ? cell == blank
                : cell == shown->At(row, column) &&
                      (!wide || next.At(row, column + 1) == shown->At(row, column + 1))) {
        continue;
      }
      if (cursor_was_shown) {  // no cursor flickering over the painting
        out += "\x1b[?25l";
        cursor_was_shown = false;
      }
      if (at_row != row || at_column != column) {
        bool rewrite = !whole && at_row == row && column > at_column &&
                       column - at_column <= kLongestRewrite && pen != nullptr;
        for (int c = at_column; rewrite && c < column; ++c) {
          rewrite = SameStyle(next.At(row, c), *pen);
        }
        if (rewrite) {
          for (int c = at_column; c < column; ++c) {
            if (next.At(row, c).ch != kWideTail) AppendUtf8Char(out, next.At(row, c).ch);
          }
        } else {
          MoveTo(out, row, column);
        }
      }
      if (pen == nullptr || !SameStyle(*pen, cell)) {
        out += CellStyle(cell);
        pen = &cell;
      }
      AppendUtf8Char(out, cell.ch);
      painted = true;
      at_row = row;
      at_column = column + (wide ? 2 : 1);
      // Without automatic wrap the cursor stays on the last column: its place is not known.
      if (at_column >= columns) at_row = -1;
    }
  }

  if (next.CursorShown()) {
    const bool moved = whole || painted || shown->cursor_row != next.cursor_row ||
                       shown->cursor_column != next.cursor_column;
    if (moved) MoveTo(out, next.cursor_row, next.cursor_column);
    if (!cursor_was_shown) out += "\x1b[?25h";
  } else if (cursor_was_shown) {
    out += "\x1b[?25l";
  }
  return out;
}

}  // namespace zorvan
