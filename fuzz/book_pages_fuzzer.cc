// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as the book (LIVRE.TXT): a page of any number is found or not, and a page
// found holds rows of well-formed UTF-8 without line ends, form feeds or trailing blanks.
#include <cstdlib>
#include <string>

#include "console/utf8.h"
#include "export/book_pages.h"
#include "fuzz/fuzz_input.h"

namespace {

void CheckPage(std::string_view book, int number) {
  const std::optional<zorvan::BookPage> page = zorvan::PageOfBook(book, number);
  if (!page) return;
  if (page->number != number || number < 1) std::abort();
  for (const std::string& row : page->rows) {
    if (row.find_first_of("\r\n\f") != std::string::npos) std::abort();
    if (!row.empty() && row.back() == ' ') std::abort();
    for (std::size_t pos = 0; pos < row.size();) {
      if (!zorvan::DecodeUtf8At(row, pos)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorvan::FuzzInput input(data, size);
  const auto number = static_cast<std::int16_t>(input.Word());
  const std::string_view book = input.Text(size);
  CheckPage(book, number);
  for (int n = 0; n <= 3; ++n) CheckPage(book, n);
  return 0;
}
