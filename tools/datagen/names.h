// SPDX-License-Identifier: GPL-3.0-or-later
// The proper names of the Book's French (data/src/names.txt) and the romanized names of the
// set: the only words that take a capital inside a sentence, and the only ones that keep it
// after a colon, as French typography wants ("Neuf au début : dragon caché", but "Neuf à la
// troisième place : Gaozong attaque Guifang").
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/datagen/problems.h"

namespace zorvan::datagen {

class ProperNames {
 public:
  static std::optional<ProperNames> Load(const std::filesystem::path& path, const std::string& file,
                                         Problems& problems);
  // Adds a name of the set (a romanized name: "Qian", "Xiao Chu"), code page 437.
  void Add(const std::string& name);

  // The text (code page 437) begins with a proper name.
  bool StartsWithName(const std::string& text) const;
  // The text with its first letter made small, unless it begins with a proper name.
  std::string AfterColon(const std::string& text) const;

  // Adds a problem for every capital inside a sentence of the text (code page 437) that does
  // not begin a proper name: after a letter, a comma, a semicolon or a colon.
  void CheckCapitals(const std::string& text, const std::string& where, Problems& problems) const;
  // Adds a problem for every line of the book where a colon is followed by a capital that does
  // not begin a proper name.
  void CheckBookColons(const std::string& bytes, Problems& problems) const;

 private:
  // The length of the longest name that begins at `at`, 0 for none.
  std::size_t NameLength(const std::string& text, std::size_t at) const;
  bool NameAt(const std::string& text, std::size_t at) const;
  std::vector<std::string> names_;  // code page 437
};

}  // namespace zorvan::datagen
