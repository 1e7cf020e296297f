// SPDX-License-Identifier: GPL-3.0-or-later
// What the terminal shows: a grid of character cells with their colours and the cursor. The
// frames are made from the screen (text_frame, block_frame) and sent by difference
// (frame_diff), so the painting can be tested without a terminal.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorvan {

// A terminal's size in cells (or in pixels), as it reports it: at most 65535 each way.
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

// The cell a wide character (a Chinese character, two columns) covers after its own: the
// terminal draws nothing there, the character before it fills it.
inline constexpr char32_t kWideTail = 0x110000;

struct TermCell {
  char32_t ch = U' ';
  TermColour foreground;
  TermColour background;
  bool blink = false;  // shown with the terminal's own blink
  bool operator==(const TermCell&) const = default;
};

// The part of the terminal a frame draws on (0-based); every cell outside it is the terminal's
// own blank. A frame holds the cells of its area only, so its memory is that of what is drawn,
// however large the terminal says it is.
struct FrameArea {
  int top = 0;
  int left = 0;
  int rows = 0;
  int columns = 0;

  bool Holds(int row, int column) const {
    return row >= top && row < top + rows && column >= left && column < left + columns;
  }
  bool operator==(const FrameArea&) const = default;
};

struct TermFrame {
  TerminalSize size;
  FrameArea area;
  std::vector<TermCell> cells;  // the area's, row-major
  // Where the cursor shows (0-based); not shown when row is -1.
  int cursor_row = -1;
  int cursor_column = -1;

  // A frame that may draw on all of a terminal of this size (a small one).
  explicit TermFrame(TerminalSize frame_size = {})
      : TermFrame(frame_size, {0, 0, frame_size.rows, frame_size.columns}) {}
  // A frame that draws on area only (clipped to the terminal).
  TermFrame(TerminalSize frame_size, FrameArea drawn) : size(frame_size), area(Clip(drawn)) {
    cells.resize(static_cast<std::size_t>(area.rows) * static_cast<std::size_t>(area.columns));
  }

  // A cell of the area.
  TermCell& At(int row, int column) { return cells[Index(row, column)]; }
  // Any cell of the terminal: outside the area, a blank.
  const TermCell& At(int row, int column) const {
    static const TermCell kBlank;
    return area.Holds(row, column) ? cells[Index(row, column)] : kBlank;
  }
  bool CursorShown() const { return cursor_row >= 0; }
  // The same terminal shows the same: the size, the cursor and every cell, whatever the areas.
  bool operator==(const TermFrame& other) const;

 private:
  FrameArea Clip(FrameArea drawn) const {
    const int top = std::clamp(drawn.top, 0, std::max(0, size.rows));
    const int left = std::clamp(drawn.left, 0, std::max(0, size.columns));
    return {top, left, std::clamp(drawn.rows, 0, std::max(0, size.rows) - top),
            std::clamp(drawn.columns, 0, std::max(0, size.columns) - left)};
  }
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row - area.top) * static_cast<std::size_t>(area.columns) +
           static_cast<std::size_t>(column - area.left);
  }
};

// The smallest area that holds both.
FrameArea Union(const FrameArea& a, const FrameArea& b);

}  // namespace zorvan
