// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/window/frame_layout.h"

#include <algorithm>

#include "console/screen.h"

namespace zorvan {

PixelRect FrameRect(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  PixelRect rect;
  // Cross-multiplied in 64 bits, so neither rounding nor overflow picks the wrong side: 1920x1080
  // compares 5760 with 4320, so the height rules and the frame is 1440x1080 at x 240.
  if (static_cast<long long>(width) * 3 > static_cast<long long>(height) * 4) {
    rect.height = height;
    rect.width = std::max(1, static_cast<int>(static_cast<long long>(height) * 4 / 3));
  } else {
    rect.width = width;
    rect.height = std::max(1, static_cast<int>(static_cast<long long>(width) * 3 / 4));
  }
  rect.x = (width - rect.width) / 2;
  rect.y = (height - rect.height) / 2;
  return rect;
}

Enlargement EnlargementFor(const PixelRect& place) {
  // Rounded up: a 1440x1080 place gives 3 across and 4 down; an empty place still gives 1.
  const auto factor = [](int size, int frame) { return std::max(1, (size + frame - 1) / frame); };
  return {factor(place.width, kPixelWidth), factor(place.height, kPixelHeight)};
}

PixelRect FirstWindowSize(int usable_width, int usable_height) {
  // Steps of 320x240, so the frame's width is a whole multiple of half its own.
  int step = 2;
  // With 1920x1080 usable the limits are 1632 and 918: 960x720 fits, 1280x960 does not.
  while ((step + 1) * 320 <= usable_width * 85 / 100 &&
         (step + 1) * 240 <= usable_height * 85 / 100) {
    ++step;
  }
  return {0, 0, step * 320, step * 240};
}

}  // namespace zorvan
