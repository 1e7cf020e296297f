// SPDX-License-Identifier: GPL-3.0-or-later
// The window's icon: the suite's own, as the desktop's icon theme has it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Window;

namespace zorvan {

struct IconPixels {
  int size = 0;
  std::vector<std::uint32_t> argb;  // size x size, 0xAARRGGBB, row by row
};

// The icon built into the program; nothing if it has none.
std::optional<IconPixels> WindowIconPixels();

// Sets it as the window's icon; a window without it is still a window.
void SetWindowIcon(SDL_Window* window);

}  // namespace zorvan
