// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/terminal/frame_diff.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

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

// At most this many blanks in one style are written rather than erased: an erase and the move
// past it cost about as much.
constexpr int kShortestErase = 6;

std::string Csi(int n, char final) { return "\x1b[" + std::to_string(n) + final; }

// The shortest bytes that take the cursor from (row, column) (unknown when row is -1) to
// (to_row, to_column): a line feed keeps the column (the output is not translated), a carriage
// return goes to the first, a move forward or back within the row, or the move to a place.
std::string Move(int row, int column, int to_row, int to_column) {
  std::string best =
      "\x1b[" + std::to_string(to_row + 1) + ';' + std::to_string(to_column + 1) + 'H';
  if (row < 0 || to_row < row || to_row > row + 1) return best;
  const std::string down = to_row == row + 1 ? "\n" : "";
  std::string across;
  if (to_column == column) {
    across = "";
  } else if (to_column == 0) {
    across = "\r";
  } else if (to_column > column) {
    across = Csi(to_column - column, 'C');
  } else {
    across = Csi(column - to_column, 'D');
  }
  if (down.size() + across.size() < best.size()) best = down + across;
  return best;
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

namespace {

// The terminals that clear the screen in the background colour in force (terminfo's bce). tmux
// does, though its terminfo entry does not say so; GNU screen only where it is set to (its bce
// option, off unless asked for), which a TERM of its "-bce" entries tells.
constexpr std::string_view kClearInColour[] = {"xterm",     "rxvt",    "linux",   "foot",
                                               "alacritty", "kitty",   "wezterm", "vte",
                                               "gnome",     "konsole", "putty",   "tmux"};

bool OfFamily(std::string_view term, std::span<const std::string_view> families) {
  return std::ranges::any_of(families,
                             [&](std::string_view family) { return term.starts_with(family); });
}

// A terminfo entry for the variant of a terminal with background colour erase: "screen-bce",
// "screen-256color-bce".
bool NamesBce(std::string_view term) {
  return term.ends_with("-bce") || term.find("-bce-") != std::string_view::npos;
}

}  // namespace

bool ClearsInColour(std::string_view term) {
  return OfFamily(term, kClearInColour) || NamesBce(term);
}

// Those that clear in colour erase characters (ECH) in it too.
bool ErasesInColour(std::string_view term) { return ClearsInColour(term); }

std::string PaintFrame(const TermFrame* shown, const TermFrame& next, TerminalPen* known) {
  TerminalPen unknown;
  TerminalPen& pen = known != nullptr ? *known : unknown;
  std::string out;
  const bool whole = shown == nullptr || shown->size != next.size;
  bool cursor_shown = !whole && shown->CursorShown();  // the terminal's cursor shows
  const int columns = next.size.columns;
  const FrameArea& drawn = next.area;

  // What the terminal shows before: a cleared terminal is all blanks of one style, the
  // terminal's own or, where it erases in colour and the frame covers it, the frame's corner
  // (the screen's background, mostly).
  TermCell blank;
  if (whole) {
    out += "\x1b[?25l";
    const bool covers = drawn.top == 0 && drawn.left == 0 && drawn.rows == next.size.rows &&
                        drawn.columns == columns && !next.cells.empty();
    const TermCell& corner = covers ? next.cells.front() : blank;
    if (pen.clears_in_colour && corner.ch == U' ' && !corner.blink) blank = corner;
    out += CellStyle(blank) + "\x1b[2J";
    pen.style_known = true;
    pen.style = blank;
  }

  int at_row = pen.row, at_column = pen.column;  // where the terminal's cursor stands, if known
  if (at_row < 0 && cursor_shown) {              // the painting before left it where it shows
    at_row = shown->cursor_row;
    at_column = shown->cursor_column;
  }
  bool painted = false;
  auto set_style = [&](const TermCell& cell) {
    if (!pen.style_known || !SameStyle(pen.style, cell)) {
      out += CellStyle(cell);
      pen.style = cell;
      pen.style_known = true;
    }
  };
  auto go = [&](int row, int column) {
    if (at_row == row && at_column == column) return;
    bool rewrite = at_row == row && column > at_column && column - at_column <= kLongestRewrite &&
                   pen.style_known;
    for (int c = at_column; rewrite && c < column; ++c)
      rewrite = SameStyle(next.At(row, c), pen.style);
    if (rewrite) {
      for (int c = at_column; c < column; ++c) AppendUtf8Char(out, next.At(row, c).ch);
    } else {
      if (cursor_shown) {  // no cursor flickering over the painting
        out += "\x1b[?25l";
        cursor_shown = false;
      }
      out += Move(at_row, at_column, row, column);
    }
    at_row = row;
    at_column = column;
  };

  // Only the cells either frame draws on can differ from what the terminal shows.
  const FrameArea area = whole ? drawn : Union(shown->area, drawn);
  const int right = area.left + area.columns;
  for (int row = area.top; row < area.top + area.rows; ++row) {
    for (int column = area.left; column < right;) {
      const TermCell& cell = next.At(row, column);
      if (cell.ch == kWideTail) {  // painted with the wide character before it
        ++column;
        continue;
      }
      const bool wide = column + 1 < right && next.At(row, column + 1).ch == kWideTail;
      if (whole ? cell == blank
                : cell == shown->At(row, column) &&
                      (!wide || next.At(row, column + 1) == shown->At(row, column + 1))) {
        ++column;
        continue;
      }
      painted = true;
      if (pen.erases_in_colour && cell.ch == U' ' && !cell.blink) {
        int end = column + 1;
        while (end < right && next.At(row, end) == cell) ++end;
        if (end - column >= kShortestErase) {  // erased in its colour; the cursor stays
          go(row, column);
          set_style(cell);
          out += Csi(end - column, 'X');
          column = end;
          continue;
        }
      }
      go(row, column);
      set_style(cell);
      AppendUtf8Char(out, cell.ch);
      at_column = column + (wide ? 2 : 1);
      // Without automatic wrap the cursor stays on the last column: its place is not known.
      if (at_column >= columns) at_row = -1;
      ++column;
    }
  }

  if (next.CursorShown()) {
    if (at_row != next.cursor_row || at_column != next.cursor_column || (whole && !painted)) {
      out += Move(at_row, at_column, next.cursor_row, next.cursor_column);
      at_row = next.cursor_row;
      at_column = next.cursor_column;
    }
    if (!cursor_shown) out += "\x1b[?25h";
  } else if (cursor_shown) {
    out += "\x1b[?25l";
  }
  pen.row = at_row;
  pen.column = at_row < 0 ? -1 : at_column;
  return out;
}

}  // namespace zorvan
