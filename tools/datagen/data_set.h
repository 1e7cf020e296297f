// SPDX-License-Identifier: GPL-3.0-or-later
// The whole installation set made from its sources: the checks, then every file.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

namespace zorvan::datagen {

struct Options {
  std::filesystem::path sources = "data/src";
  std::filesystem::path output = "data";
  std::vector<std::filesystem::path> font_dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
  std::filesystem::path sheets;  // PNG glyph sheets go here when not empty
  bool check_only = false;       // check the sources that exist, write nothing
};

// Exit status: 0 done, 1 the sources are refused (every problem told on `errors`), 2 a file
// cannot be written or a font is missing.
int MakeDataSet(const Options& options, std::ostream& report, std::ostream& errors);

}  // namespace zorvan::datagen
