// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/screen_notes.h"

#include <algorithm>
#include <regex>

#include "console/cp437.h"
#include "export/book_sources.h"

namespace zorvan {

namespace {

const TrigramCharacter* TrigramNamed(std::string_view name) {
  for (const TrigramCharacter& trigram : TrigramCharacters()) {
    if (name == trigram.name) return &trigram;
  }
  return nullptr;
}

std::string HexagramLines(int number) {
  for (const HexagramTrigrams& hexagram : HexagramSequence()) {
    if (hexagram.number != number) continue;
    const TrigramCharacter* upper = TrigramNamed(hexagram.upper);
    const TrigramCharacter* lower = TrigramNamed(hexagram.lower);
    if (upper == nullptr || lower == nullptr) return "";
    return std::string(lower->lines) + upper->lines;
  }
  return "";
}

}  // namespace

std::vector<std::string> RowsOf(const Screen& screen) {
  std::vector<std::string> rows;
  for (int r = 1; r <= kTextRows; ++r) {
    std::string bytes;
    for (int c = 1; c <= kTextColumns; ++c) {
      const std::uint8_t ch = screen.At(r, c).ch;
      bytes += static_cast<char>(ch == 0 ? ' ' : ch);
    }
    rows.push_back(Utf8FromCp437(bytes));
  }
  return rows;
}

std::vector<std::string> TrimmedRowsOf(const Screen& screen) {
  std::vector<std::string> rows = RowsOf(screen);
  for (std::string& row : rows) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

std::vector<int> CitedPages(const std::vector<Screen>& screens) {
  static const std::regex kCitation(R"((?:\( Page|p\.) *([0-9]{1,4})\b)");
  std::vector<int> pages;
  for (const Screen& screen : screens) {
    std::string text;
    for (const std::string& row : RowsOf(screen)) text += row + " ";
    for (std::sregex_iterator it(text.begin(), text.end(), kCitation), end; it != end; ++it) {
      const int page = std::stoi((*it)[1].str());
      if (std::ranges::find(pages, page) == pages.end()) pages.push_back(page);
    }
  }
  return pages;
}

std::vector<CharacterNote> CharactersOn(const Screen& screen) {
  std::vector<CharacterNote> notes;
  if (screen.mode != kGraphicsMode) return notes;
  static const std::regex kNumbered(R"(HEX\. N°: *([0-9]{1,2}))");
  static const std::regex kTrigramRow(R"(^ {10,}([A-Z][a-z]+), [^:]*: )");
  const std::vector<std::string> rows = RowsOf(screen);
  const bool numbered = std::ranges::any_of(
      rows, [](const std::string& row) { return std::regex_search(row, kNumbered); });
  for (const std::string& row : rows) {
    std::smatch match;
    if (numbered) {
      if (!std::regex_search(row, match, kNumbered)) continue;
      const int number = std::stoi(match[1].str());
      for (const HexagramCharacter& hexagram : HexagramCharacters()) {
        if (hexagram.number != number) continue;
        notes.push_back({hexagram.character, hexagram.romanized,
                         "hexagramme " + std::to_string(number), HexagramLines(number)});
      }
    } else if (std::regex_search(row, match, kTrigramRow)) {
      // The trigram character screen names its two trigrams at the start of their rows.
      if (const TrigramCharacter* trigram = TrigramNamed(match[1].str())) {
        notes.push_back({trigram->character, trigram->name, "trigramme", trigram->lines});
      }
    }
  }
  return notes;
}

std::vector<std::string> FigureRows(const std::string& lines) {
  std::vector<std::string> rows;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    rows.push_back(*it == '1' ? "▀▀▀▀▀▀▀▀▀" : "▀▀▀   ▀▀▀");
  }
  return rows;
}

}  // namespace zorvan
