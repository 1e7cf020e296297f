// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/drawn_characters.h"

#include <fstream>

#include "console/utf8.h"
#include "tools/datagen/glyph_image.h"

namespace zorvan::datagen {

// Reads a text file of hand-drawn characters into a map from code point to coverage. A
// "character:" line opens an entry, the lines between "|" marks that follow add its rows in file
// order, and the next such line or the end of the file closes it and checks its size. `current`
// holds the open character, 0 when none is open. Reading goes on after a fault so that one run can
// report several, but a single problem makes the whole result nullopt.
std::optional<DrawnCharacters> LoadDrawnCharacters(const std::filesystem::path& path,
                                                   const std::string& file, Problems& problems) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.Add(file + ": cannot be read");
    return std::nullopt;
  }
  // The list may already hold problems from elsewhere, so success is judged by whether it grew
  // here.
  const std::size_t before = problems.List().size();
  DrawnCharacters out;
  char32_t current = 0;
  int start = 0;
  const auto finish = [&]() {
    if (current == 0) return;
    const Coverage& c = out[current];
    if (c.height == 0 || c.height > kGlyphSize - 2 || c.width > kGlyphSize - 2) {
      problems.Add(file + ":" + std::to_string(start) + ": the character needs 1 to " +
                   std::to_string(kGlyphSize - 2) + " rows and columns, it has " +
                   std::to_string(c.height) + " rows of " + std::to_string(c.width));
    }
  };
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || line.starts_with("note:")) continue;
    const std::string where = file + ":" + std::to_string(number);
    if (line.starts_with("character:")) {
      finish();
      std::string value = line.substr(10);
      value.erase(0, value.find_first_not_of(' '));
      const auto decoded = DecodeUtf8(value);
      if (!decoded || decoded->size() != 1 || out.contains((*decoded)[0])) {
        problems.Add(where + ": not one character drawn once");
        // With no character open, rows under the refused heading are reported too instead of being
        // added to the character before it.
        current = 0;
        continue;
      }
      current = (*decoded)[0];
      start = number;
      out[current] = Coverage{};
      continue;
    }
    if (current == 0 || line.size() < 2 || line.front() != '|' || line.back() != '|') {
      problems.Add(where + ": not a row between \"|\" and \"|\" of a character");
      continue;
    }
    Coverage& c = out[current];
    const std::string row = line.substr(1, line.size() - 2);
    // The first row sets the width; a row of another length is skipped, which keeps `values` at
    // height times width entries.
    if (c.height > 0 && static_cast<int>(row.size()) != c.width) {
      problems.Add(where + ": a row of " + std::to_string(row.size()) +
                   " pixels, the others have " + std::to_string(c.width));
      continue;
    }
    c.width = static_cast<int>(row.size());
    ++c.height;
    for (const char p : row) {
      if (p != '#' && p != '+' && p != '.') {
        problems.Add(where + ": '" + std::string(1, p) + "' is not #, + or .");
      }
      c.values.push_back(p == '#' ? 255 : p == '+' ? 128 : 0);
    }
  }
  finish();
  if (problems.List().size() != before) return std::nullopt;
  return out;
}

}  // namespace zorvan::datagen
