// SPDX-License-Identifier: GPL-3.0-or-later
// DrawLine: lines, box outlines and filled boxes on the graphics screen. The 16-bit style
// marks which pixels of a line are drawn, bit 15 for the first one, then round again; it runs
// over the pixels off the screen too, so clipping never shifts the pattern. A filled box is
// solid. In the text mode nothing is drawn.
#include <algorithm>
#include <cstdlib>

#include "console/console.h"
#include "console/screen_text.h"

namespace zorvan {

namespace {

// Graphics coordinates are 16-bit values.
int Clamp16(int v) { return std::clamp(v, -32768, 32767); }

bool OnScreen(int x, int y) { return x >= 0 && x < kPixelWidth && y >= 0 && y < kPixelHeight; }

class Pen {
 public:
  Pen(Screen& screen, int colour, std::uint16_t style)
      : screen_(screen), colour_(static_cast<std::uint8_t>(colour & 15)), style_(style) {}

  void Plot(int x, int y) {
    bool on = (style_ & (0x8000 >> step_)) != 0;
    step_ = (step_ + 1) % 16;
    if (!on || !OnScreen(x, y)) return;
    screen_.Pixel(x, y) = colour_;
    ForgetTextUnder(screen_, x, y, x, y);
  }

  void Line(int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
      Plot(x1, y1);
      if (x1 == x2 && y1 == y2) break;
      const int e2 = 2 * error;
      if (e2 >= dy) error += dy, x1 += sx;
      if (e2 <= dx) error += dx, y1 += sy;
    }
  }

 private:
  Screen& screen_;
  std::uint8_t colour_;
  std::uint16_t style_;
  int step_ = 0;
};

}  // namespace

void Console::DrawLine(int x1, int y1, int x2, int y2, int colour, std::uint16_t style,
                       LineKind kind) {
  if (screen_.mode != kGraphicsMode) return;
  x1 = Clamp16(x1), y1 = Clamp16(y1), x2 = Clamp16(x2), y2 = Clamp16(y2);
  Pen pen(screen_, colour, style);
  switch (kind) {
    case LineKind::kLine:
      pen.Line(x1, y1, x2, y2);
      break;
    case LineKind::kBox:
      pen.Line(x1, y1, x2, y1);
      pen.Line(x2, y1, x2, y2);
      pen.Line(x2, y2, x1, y2);
      pen.Line(x1, y2, x1, y1);
      break;
    case LineKind::kFilledBox: {
      const int left = std::max(std::min(x1, x2), 0);
      const int right = std::min(std::max(x1, x2), kPixelWidth - 1);
      const int top = std::max(std::min(y1, y2), 0);
      const int bottom = std::min(std::max(y1, y2), kPixelHeight - 1);
      if (left > right || top > bottom) break;
      for (int y = top; y <= bottom; ++y) {
        std::fill_n(screen_.pixels.begin() + y * kPixelWidth + left, right - left + 1,
                    static_cast<std::uint8_t>(colour & 15));
      }
      ForgetTextUnder(screen_, left, top, right, bottom);
      break;
    }
  }
  ++screen_.version;
}

}  // namespace zorvan
