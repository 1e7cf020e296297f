// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/glyph_texts.h"

#include <functional>
#include <map>
#include <string>

#include "console/cp437.h"
#include "console/utf8.h"

namespace zorvan::datagen {
namespace {

constexpr char32_t kFirstTrigramSign = U'\u2630';   // ☰, the trigram of value 7
constexpr char32_t kFirstHexagramSign = U'\u4DC0';  // ䷀, hexagram 1 of the received order

struct Entry {
  std::string kind;
  std::string text;
  std::string words;
};

// Glyph index -> its entry; the glyphs left out stand for nothing.
using Table = std::map<int, Entry>;

std::string Utf8(char32_t ch) { return EncodeUtf8(std::u32string(1, ch)); }

std::string Lines(int count, const std::function<bool(int)>& yang) {
  std::string words = ", de bas en haut :";
  for (int k = 1; k <= count; ++k)
    words += std::string(k > 1 ? "," : "") + (yang(k) ? " yang" : " yin");
  return words;
}

std::string Header(const std::string& font) {
  return "# " + font + " as text: letter, kind, text, words for a reader; tab-separated, UTF-8.\n";
}

std::string Encode(const std::string& font, const Table& table) {
  std::string bytes = Header(font);
  for (const auto& [g, e] : table) {
    bytes += std::string(1, static_cast<char>('A' + g)) + '\t' + e.kind + '\t' + e.text + '\t' +
             e.words + '\n';
  }
  return bytes;
}

std::string TableName(const std::string& font) {
  return font.substr(0, font.size() - 4) + (font.back() == 't' ? ".gtx" : ".GTX");
}

void Add(const std::string& font, const Table& table, FileSet& files) {
  files[TableName(font)] = Encode(font, table);
}

Table Capitals() {
  Table table;
  for (int g = 0; g < 26; ++g) {
    const std::string letter(1, static_cast<char>('A' + g));
    table[g] = {"letter", letter, letter};
  }
  return table;
}

std::string TrigramWords(const Trigram& t) {
  return "trigramme " + t.romanized + ", " + Utf8FromCp437(t.nature) +
         Lines(3, [&](int k) { return ((t.value >> (3 - k)) & 1) != 0; });
}

}  // namespace

void AddGlyphTexts(const TrigramSet& trigrams, const std::array<Figure, kHexagramCount>& figures,
                   const std::vector<Hexagram>& hexagrams, FileSet& files) {
  // The ornaments say nothing; the eight trigram figures stand at M to T by value.
  Table ornaments;
  for (const Trigram& t : trigrams.by_value) {
    ornaments['M' - 'A' + t.value] = {"figure", Utf8(kFirstTrigramSign + (7 - t.value)),
                                      TrigramWords(t)};
  }
  Add("HZ000.FNT", ornaments, files);

  for (const char* font : {"TF001.FNT", "TF002.FNT", "TF003.FNT"}) Add(font, Capitals(), files);

  // The upper glyph of a figure stands for the whole hexagram; the lower one completes it.
  static constexpr std::array<const char*, 5> kFigureFonts = {
      "HEX01-13.FNT", "HEX14-26.FNT", "HEX27-39.FNT", "HEX40-52.FNT", "HEX53-64.FNT"};
  std::array<Table, 5> figure_tables;
  std::map<int, const Hexagram*> by_number;
  for (const Hexagram& h : hexagrams) by_number[h.number] = &h;
  for (int n = 1; n <= kHexagramCount; ++n) {
    std::string words = "hexagramme " + std::to_string(n);
    if (by_number.contains(n)) {
      words += ", " + Utf8FromCp437(by_number[n]->romanized) + ", " +
               Utf8FromCp437(by_number[n]->french);
    }
    const Figure& f = figures[n - 1];
    words += Lines(6, [&](int k) { return f.Yang(k); });
    const std::string sign = Utf8(kFirstHexagramSign + static_cast<char32_t>(n - 1));
    figure_tables[(n - 1) / 13][2 * ((n - 1) % 13)] = {"figure", sign, words};
    // The lower half has no words of its own: it is the rest of the figure above it.
    figure_tables[(n - 1) / 13][2 * ((n - 1) % 13) + 1] = {"figure", sign, ""};
  }
  for (int i = 0; i < 5; ++i) Add(kFigureFonts[i], figure_tables[i], files);

  // The trigram characters, printed (jl000) and brushed (jl001), at the trigram's value.
  Table characters;
  for (const Trigram& t : trigrams.by_value) {
    characters[t.value] = {"character", Utf8(t.character), t.romanized};
  }
  Add("jl000.fnt", characters, files);
  Add("jl001.fnt", characters, files);

  static constexpr std::array<const char*, 3> kCharacterFonts = {"JL002.FNT", "JL003.FNT",
                                                                 "JL004.FNT"};
  std::array<Table, 3> character_tables;
  for (const Hexagram& h : hexagrams) {
    // One character, or the two that the cell draws side by side.
    character_tables[(h.number - 1) / 26][(h.number - 1) % 26] = {
        "character", EncodeUtf8(h.characters), Utf8FromCp437(h.romanized)};
  }
  for (int i = 0; i < 3; ++i) Add(kCharacterFonts[i], character_tables[i], files);
}

}  // namespace zorvan::datagen
