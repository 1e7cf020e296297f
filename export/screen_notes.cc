// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/screen_notes.h"

#include <algorithm>
#include <regex>

#include "console/cp437.h"

namespace zorvan {

namespace {

// "de bas en haut : yang, yin, yang" -> "101".
std::string LinesOfWords(const std::string& words) {
  // Without this phrase the result is empty, and FigureRows then draws nothing. Searching only
  // after it keeps a "yin" or "yang" earlier in the words from counting as a line.
  static const std::string kFromTheBottom = "de bas en haut : ";
  const std::size_t at = words.find(kFromTheBottom);
  if (at == std::string::npos) return "";
  std::string lines;
  static const std::regex kLine("yang|yin");
  const std::string rest = words.substr(at + kFromTheBottom.size());
  for (std::sregex_iterator it(rest.begin(), rest.end(), kLine), end; it != end; ++it) {
    lines += it->str() == "yang" ? '1' : '0';
  }
  return lines;
}

}  // namespace

std::vector<std::string> RowsOf(const Screen& screen) {
  std::vector<std::string> rows;
  for (int r = 1; r <= kTextRows; ++r) {
    std::string bytes;
    for (int c = 1; c <= kTextColumns; ++c) {
      const std::uint8_t ch = screen.At(r, c).ch;
      // A cell holding 0 becomes a blank, so no zero byte enters the text and TrimmedRowsOf can
      // strip such cells at a row's end.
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
  // At most four digits keep std::stoi in range, and the closing \b refuses longer numbers whole:
  // "p. 12345" gives no page, not 1234.
  static const std::regex kCitation(R"((?:\( Page|p\.) *([0-9]{1,4})\b)");
  std::vector<int> pages;
  for (const Screen& screen : screens) {
    std::string text;
    // Rows are joined so that a citation split between "p." and its number still matches. The
    // added blank keeps a number ending one row apart from a digit starting the next.
    for (const std::string& row : RowsOf(screen)) text += row + " ";
    for (std::sregex_iterator it(text.begin(), text.end(), kCitation), end; it != end; ++it) {
      const int page = std::stoi((*it)[1].str());
      if (std::ranges::find(pages, page) == pages.end()) pages.push_back(page);
    }
  }
  return pages;
}

std::vector<std::vector<CharacterNote>> CharactersOfScreens(const std::vector<Screen>& screens) {
  // Filled from all the screens before any note is made. emplace keeps the first non-empty words
  // met for a text, and later ones don't replace them.
  std::map<std::string, std::string> words_of;
  for (const Screen& screen : screens) {
    for (const GlyphText& glyph : screen.glyphs) {
      if (!glyph.words.empty()) words_of.emplace(glyph.text, glyph.words);
    }
  }
  std::vector<std::vector<CharacterNote>> all;
  for (const Screen& screen : screens) {
    // Added before the mode is tested, so a text screen gets an empty list and the result stays
    // index for index with the screens.
    std::vector<CharacterNote>& notes = all.emplace_back();
    if (screen.mode != kGraphicsMode) continue;
    for (const GlyphText& glyph : screen.glyphs) {
      if (glyph.kind == GlyphKind::kLetter) continue;
      // A figure drawn in two glyphs, or a character drawn small and large, is told once.
      const bool seen = std::ranges::any_of(
          notes, [&](const CharacterNote& other) { return other.character == glyph.text; });
      if (seen) continue;
      const bool figure = glyph.kind == GlyphKind::kFigure;
      const auto known = words_of.find(glyph.text);
      const std::string words = known != words_of.end() ? known->second : glyph.words;
      notes.push_back({glyph.text, words, figure, figure ? LinesOfWords(words) : ""});
    }
  }
  return all;
}

std::vector<std::string> FigureRows(const std::string& lines) {
  std::vector<std::string> rows;
  // The lines come bottom first, so they are walked backwards: "100" gives two broken rows, then a
  // whole one.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    rows.push_back(*it == '1' ? "▀▀▀▀▀▀▀▀▀" : "▀▀▀   ▀▀▀");
  }
  return rows;
}

}  // namespace zorvan
