// SPDX-License-Identifier: GPL-3.0-or-later
// What the terminal shows: a grid of character cells with their colours and the cursor. The
// frames are made from the screen (text_frame, block_frame) and sent by difference
// (frame_diff), so the painting can be tested without a terminal.
#pragma once

#include <cstdint>
#include <vector>

namespace zorvan {

struct TerminalSize {
  int columns = 80;
  int rows = 25;
  bool operator==(const TerminalSize&) const = default;
};

// A colour as the terminal is told it: its own default, one of the 16 colours of the screen
// (in the screen's order: 0 black, 1 blue ... 15 white), or 24-bit.
struct TermColour {
  enum class Kind : std::uint8_t { kDefault, kIndexed, kRgb };
  Kind kind = Kind::kDefault;
  std::uint32_t value = 0;  // the index, or 0xRRGGBB

  static TermColour Indexed(int index) {
    return {Kind::kIndexed, static_cast<std::uint32_t>(index)};
  }
  static TermColour Rgb(std::uint32_t rgb) { return {Kind::kRgb, rgb & 0xFFFFFF}; }
  bool operator==(const TermColour&) const = default;
};

struct TermCell {
  char32_t ch = U' ';
  TermColour foreground;
  TermColour background;
  bool blink = false;  // shown with the terminal's own blink
  bool operator==(const TermCell&) const = default;
};

struct TermFrame {
  TerminalSize size;
  std::vector<TermCell> cells;  // row-major, size.columns * size.rows
  // Where the cursor shows (0-based); not shown when row is -1.
  int cursor_row = -1;
  int cursor_column = -1;

  explicit TermFrame(TerminalSize frame_size = {})
      : size(frame_size), cells(static_cast<std::size_t>(frame_size.columns * frame_size.rows)) {}
  TermCell& At(int row, int column) { return cells[row * size.columns + column]; }
  const TermCell& At(int row, int column) const { return cells[row * size.columns + column]; }
  bool CursorShown() const { return cursor_row >= 0; }
  bool operator==(const TermFrame&) const = default;
};

}  // namespace zorvan
