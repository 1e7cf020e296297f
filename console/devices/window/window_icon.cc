// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/window/window_icon.h"

#include <SDL.h>

#include <cstddef>

namespace zorvan {

extern const int kWindowIconSize;
// Its length is unknown here: with fewer than kWindowIconSize squared values, WindowIconPixels
// would read past the end.
extern const std::uint32_t kWindowIconArgb[];

std::optional<IconPixels> WindowIconPixels() {
  if (kWindowIconSize <= 0) return std::nullopt;
  IconPixels icon;
  icon.size = kWindowIconSize;
  icon.argb.assign(kWindowIconArgb,
                   kWindowIconArgb + static_cast<std::size_t>(icon.size) * icon.size);
  return icon;
}

void SetWindowIcon(SDL_Window* window) {
  std::optional<IconPixels> icon = WindowIconPixels();
  if (!icon) return;
  // The surface borrows the pixels of icon without copying them, so it must be freed before icon
  // goes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon->argb.data(), icon->size, icon->size, 32, icon->size * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  // SDL has converted the surface into its own copy by now.
  SDL_FreeSurface(surface);
}

}  // namespace zorvan
