// SPDX-License-Identifier: GPL-3.0-or-later
// The pages of the book a reading cites.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvan {

struct BookPage {
  int number = 0;
  std::vector<std::string> rows;  // UTF-8, without line ends or trailing blanks
};

// Page number (from 1) of the book's bytes (code page 437, pages parted by form feeds);
// nothing when the book has no such page.
std::optional<BookPage> PageOfBook(std::string_view book, int number);

// The page a reading cites and those after it that carry on its hexagram: a hexagram that
// begins low on its page has its lines on the next one. A page that opens on a hexagram's
// heading rule ends the run; at most `kMostPagesOfHexagram` pages in all.
inline constexpr int kMostPagesOfHexagram = 4;
std::vector<BookPage> PagesOfHexagram(std::string_view book, int number);

}  // namespace zorvan
