// SPDX-License-Identifier: GPL-3.0-or-later
// zorvan_datagen: makes the installation data set in data/ from its sources in data/src/.
//
//   zorvan_datagen [--check] [--src=DIR] [--out=DIR] [--fonts=DIR]... [--sheets=DIR]
//
// --check checks the sources that exist (any number of the 64 hexagram sources) and writes
// nothing; without it all 64 are needed and every file of the set is written. --sheets writes a
// PNG of every glyph font, enlarged, to look at. --fonts adds a folder to search for the
// outline fonts (Debian's /usr/share/fonts by default).
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "tools/datagen/data_set.h"

int main(int argc, char** argv) {
  zorvan::datagen::Options options;
  bool fonts_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string_view option) -> std::optional<std::string> {
      if (arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=') {
        return std::string(arg.substr(option.size() + 1));
      }
      return std::nullopt;
    };
    if (arg == "--check") {
      options.check_only = true;
      continue;
    }
    if (auto sources = value("--src")) {
      options.sources = *sources;
      continue;
    }
    if (auto output = value("--out")) {
      options.output = *output;
      continue;
    }
    if (auto sheets = value("--sheets")) {
      options.sheets = *sheets;
      continue;
    }
    if (auto fonts = value("--fonts")) {
      if (!fonts_given) options.font_dirs.clear();
      fonts_given = true;
      options.font_dirs.emplace_back(*fonts);
      continue;
    }
    std::cerr << "usage: zorvan_datagen [--check] [--src=DIR] [--out=DIR] [--fonts=DIR]... "
                 "[--sheets=DIR]\n";
    return 2;
  }
  return zorvan::datagen::MakeDataSet(options, std::cout, std::cerr);
}
