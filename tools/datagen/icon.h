// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's icon: the farewell's ornament (the sign of yin and yang within the eight-sided
// frame of the trigrams) on the black of the screen, drawn from the same shapes as the glyph at
// each size of the desktop's icon theme, its edges smoothed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zorvan::datagen {

// The sizes of the hicolor theme the icon is drawn at, in pixels.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon's name in the theme, the application's identifier.
inline constexpr const char* kIconName = "org.zorvan.Zorvan";

// size x size pixels, each 0xAARRGGBB, row by row from the top.
std::vector<std::uint32_t> DrawIcon(int size);

// The icon as PNG files, by their path under the set's folder
// (icons/hicolor/SIZExSIZE/apps/NAME.png).
std::map<std::filesystem::path, std::string> IconFiles();

}  // namespace zorvan::datagen
