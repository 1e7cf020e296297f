// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of sources for the generator's tests: the set's trigrams, received order, glossary,
// verdicts and register, the two small hexagram fixtures, and any of the set's own hexagram
// sources a test asks for; each file can be edited a line at a time.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data_helpers.h"

namespace zorvan::testing {

class Sources {
 public:
  Sources() : dir_("datagen-src") {
    const std::filesystem::path src = DataDir() / "src";
    std::filesystem::copy_file(src / "trigrams.txt", Root() / "trigrams.txt");
    std::filesystem::copy_file(src / "sequence.txt", Root() / "sequence.txt");
    for (const char* name :
         {"glossary.txt", "verdicts.txt", "register.txt", "names.txt", "glyphs.txt"}) {
      std::filesystem::copy_file(src / name, Root() / name);
    }
    std::filesystem::create_directories(Root() / "hexagrams");
    for (const char* name : {"01.txt", "02.txt"}) {
      std::filesystem::copy_file(std::filesystem::path(ZORVAN_FIXTURES) / "hexagrams" / name,
                                 Root() / "hexagrams" / name);
    }
  }
  std::filesystem::path Root() const { return dir_.Path(); }

  // Adds hexagram source `name` ("06.txt") of the set itself.
  void AddFromSet(const std::string& name) {
    std::filesystem::copy_file(DataDir() / "src" / "hexagrams" / name, Root() / "hexagrams" / name,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Rewrites the first line of `file` that starts with "field:"; an empty `line` removes it.
  void Replace(const std::string& file, const std::string& field, const std::string& line) {
    Edit(file, [&](std::vector<std::string>& lines) {
      for (auto it = lines.begin(); it != lines.end(); ++it) {
        if (it->starts_with(field + ":")) {
          if (line.empty()) {
            lines.erase(it);
          } else {
            *it = line;
          }
          return;
        }
      }
      ADD_FAILURE() << field << " not in " << file;
    });
  }
  // Rewrites the first line of `file` that starts with `start`.
  void ReplaceLine(const std::string& file, const std::string& start, const std::string& line) {
    Edit(file, [&](std::vector<std::string>& lines) {
      for (std::string& l : lines) {
        if (l.starts_with(start)) {
          l = line;
          return;
        }
      }
      ADD_FAILURE() << start << " not in " << file;
    });
  }
  void Append(const std::string& file, const std::string& line) {
    Edit(file, [&](std::vector<std::string>& lines) { lines.push_back(line); });
  }

 private:
  template <typename Change>
  void Edit(const std::string& file, Change change) {
    std::vector<std::string> lines;
    {
      std::ifstream in(Root() / file);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    change(lines);
    std::ofstream out(Root() / file);
    for (const std::string& line : lines) out << line << "\n";
  }

  TempDir dir_;
};

}  // namespace zorvan::testing
