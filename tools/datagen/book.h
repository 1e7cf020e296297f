// SPDX-License-Identifier: GPL-3.0-or-later
// LIVRE.TXT, the set's own paginated edition: the 64 hexagrams with all their texts, 60 lines
// a page, a form feed between pages. The pages where the hexagrams begin are the page numbers
// that 3330.Dat gives the reading.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/datagen/names.h"
#include "tools/datagen/sources.h"

namespace zorvan::datagen {

inline constexpr int kPageLines = 60;

struct Book {
  std::string bytes;                        // code page 437, CR LF
  std::array<int, kHexagramCount> pages{};  // hexagram n begins on pages[n - 1]
};

// A line text follows its place and a colon ("Neuf au début : dragon caché"): its first letter
// is made small unless it begins a proper name.
Book MakeBook(const TrigramSet& trigrams, const std::array<Figure, kHexagramCount>& figures,
              const std::vector<Hexagram>& hexagrams, const ProperNames& names);

}  // namespace zorvan::datagen
