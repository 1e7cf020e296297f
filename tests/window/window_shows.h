// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the window shows a screen: its picture read back against the screen's rendering.
#pragma once

#include <optional>
#include <string>

#include "console/devices/window/frame_layout.h"
#include "console/render.h"
#include "tests/window/x_display.h"
#include "tests/window/xwd_image.h"

namespace zorvan {

// The text cells the window shows, read back from its picture against the headless screen's
// rendering (every other pixel): true when they match in one of the blink's phases given.
inline bool WindowShows(XDisplay& display, unsigned long window, const Screen& expected,
                        std::initializer_list<bool> blink_phases = {true, false}) {
  const std::optional<std::string> shot = display.Photograph(window);
  if (!shot) return false;
  std::string error;
  const std::optional<RgbImage> image = ReadXwd(*shot, &error);
  if (!image) return false;
  const PixelRect place = FrameRect(image->width, image->height);
  for (bool blink : blink_phases) {
    const std::vector<std::uint8_t> look = RenderIndices(expected, RenderOptions{blink, false});
    long differences = 0;
    for (int y = 0; y < kPixelHeight; y += 2) {
      const int sy = place.y + static_cast<int>((y + 0.5) * place.height / kPixelHeight);
      for (int x = 0; x < kPixelWidth; x += 2) {
        const int sx = place.x + static_cast<int>((x + 0.5) * place.width / kPixelWidth);
        differences += image->At(sx, sy) != EgaColour(look[y * kPixelWidth + x]);
      }
    }
    if (differences == 0) return true;
  }
  return false;
}

}  // namespace zorvan
