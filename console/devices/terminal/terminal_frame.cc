// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/terminal/terminal_frame.h"

namespace zorvan {

// Compares frames that each store only their own area: Union gives the rectangle outside which
// both are blank, and an empty area adds nothing to it, wherever its corner lies.
FrameArea Union(const FrameArea& a, const FrameArea& b) {
  if (a.rows <= 0 || a.columns <= 0) return b;
  if (b.rows <= 0 || b.columns <= 0) return a;
  const int top = std::min(a.top, b.top);
  const int left = std::min(a.left, b.left);
  const int bottom = std::max(a.top + a.rows, b.top + b.rows);
  const int right = std::max(a.left + a.columns, b.left + b.columns);
  return {top, left, bottom - top, right - left};
}

bool TermFrame::operator==(const TermFrame& other) const {
  if (size != other.size || cursor_row != other.cursor_row ||
      cursor_column != other.cursor_column) {
    return false;
  }
  const FrameArea both = Union(area, other.area);
  for (int row = both.top; row < both.top + both.rows; ++row) {
    for (int column = both.left; column < both.left + both.columns; ++column) {
      // Both frames are const here, so At answers with a blank outside a frame's own area instead
      // of indexing past its cells.
      if (!(At(row, column) == other.At(row, column))) return false;
    }
  }
  return true;
}

}  // namespace zorvan
