// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/book_pages.h"

#include "console/cp437.h"

namespace zorvan {

std::optional<BookPage> PageOfBook(std::string_view book, int number) {
  if (number < 1) return std::nullopt;
  for (int page = 1; page < number; ++page) {
    const std::size_t feed = book.find('\f');
    if (feed == std::string_view::npos) return std::nullopt;
    book.remove_prefix(feed + 1);
  }
  book = book.substr(0, book.find('\f'));
  BookPage page{number, {}};
  while (!book.empty()) {
    const std::size_t end = book.find('\n');
    std::string_view line = book.substr(0, end);
    book.remove_prefix(end == std::string_view::npos ? book.size() : end + 1);
    // A control byte would show as its screen symbol: a book's text holds none but its line
    // ends; any other is a blank, and the blanks that end the row go.
    std::string row;
    for (const char c : line) row += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
    while (!row.empty() && row.back() == ' ') row.pop_back();
    page.rows.push_back(Utf8FromCp437(row));
  }
  while (!page.rows.empty() && page.rows.front().empty()) page.rows.erase(page.rows.begin());
  while (!page.rows.empty() && page.rows.back().empty()) page.rows.pop_back();
  return page;
}

std::vector<BookPage> PagesOfHexagram(std::string_view book, int number) {
  std::vector<BookPage> pages;
  for (int next = number; next < number + kMostPagesOfHexagram; ++next) {
    std::optional<BookPage> page = PageOfBook(book, next);
    if (!page) break;
    const bool opens_a_heading =
        !page->rows.empty() && page->rows.front().find_first_not_of(' ') != std::string::npos &&
        page->rows.front().substr(page->rows.front().find_first_not_of(' ')).starts_with("═");
    if (next != number && (page->rows.empty() || opens_a_heading)) break;
    pages.push_back(*std::move(page));
  }
  return pages;
}

}  // namespace zorvan
