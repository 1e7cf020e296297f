// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/text_input.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "console/cp437.h"
#include "console/utf8.h"

namespace zorvan {
namespace {

// Letters code page 437 lacks, as French typists wrote them on it, and the blanks that do not
// break, which the programs read as blanks.
struct NearLetter {
  char32_t ch;
  std::string_view bytes;
};
constexpr std::array<NearLetter, 29> kNearLetters = {{
    {U'À', "A"},  {U'Â', "A"},  {U'Ã', "A"},   {U'Á', "A"},      {U'È', "E"},      {U'Ê', "E"},
    {U'Ë', "E"},  {U'Î', "I"},  {U'Ï', "I"},   {U'Í', "I"},      {U'Ì', "I"},      {U'Ô', "O"},
    {U'Ó', "O"},  {U'Ò', "O"},  {U'Ù', "U"},   {U'Û', "U"},      {U'Ú', "U"},      {U'Ÿ', "Y"},
    {U'Œ', "OE"}, {U'œ', "oe"}, {U'’', "'"},   {U'‘', "'"},      {U'“', "\""},     {U'”', "\""},
    {U'–', "-"},  {U'—', "-"},  {U'…', "..."}, {U'\u00A0', " "}, {U'\u202F', " "},
}};

bool IsControl(char32_t ch) { return ch < 32 || ch == 127; }

// Accents sent as a letter followed by a combining mark (decomposed text, as some keyboards
// and screen readers send it): each mark with the letters it takes and the accented letters
// they make, in the same order.
struct CombiningMark {
  char32_t mark;
  std::u32string_view letters;
  std::u32string_view accented;
};
constexpr std::array<CombiningMark, 7> kCombiningMarks = {{
    {U'\u0300', U"aeiouAEIOU", U"àèìòùÀÈÌÒÙ"},
    {U'\u0301', U"aeiouyAEIOUY", U"áéíóúýÁÉÍÓÚÝ"},
    {U'\u0302', U"aeiouAEIOU", U"âêîôûÂÊÎÔÛ"},
    {U'\u0303', U"anoANO", U"ãñõÃÑÕ"},
    {U'\u0308', U"aeiouyAEIOUY", U"äëïöüÿÄËÏÖÜŸ"},
    {U'\u030A', U"aA", U"åÅ"},
    {U'\u0327', U"cC", U"çÇ"},
}};

bool IsCombiningMark(char32_t ch) { return ch >= 0x300 && ch <= 0x36F; }

// The letter with the mark that follows it at pos, if they make one accented letter; pos is
// then past the mark.
char32_t WithFollowingMark(char32_t letter, std::string_view utf8, std::size_t& pos) {
  std::size_t next = pos;
  const std::optional<char32_t> mark = DecodeUtf8At(utf8, next);
  if (!mark || !IsCombiningMark(*mark)) return letter;
  const auto entry = std::ranges::find(kCombiningMarks, *mark, &CombiningMark::mark);
  if (entry == kCombiningMarks.end()) return letter;
  const std::size_t index = entry->letters.find(letter);
  if (index == std::u32string_view::npos) return letter;
  pos = next;
  return entry->accented[index];
}

}  // namespace

std::string Cp437OfTypedText(std::string_view utf8) {
  std::string bytes;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::optional<char32_t> ch = DecodeUtf8At(utf8, pos);
    if (!ch) {
      ++pos;  // a byte that starts no well-formed character is dropped alone
      continue;
    }
    if (IsControl(*ch) || IsCombiningMark(*ch)) continue;  // a mark with no letter to take it
    ch = WithFollowingMark(*ch, utf8, pos);
    const auto near = std::ranges::find(kNearLetters, *ch, &NearLetter::ch);
    if (near != kNearLetters.end()) {
      bytes += near->bytes;
    } else if (const std::optional<std::uint8_t> byte = UnicodeToCp437(*ch);
               byte && !IsControl(*byte)) {
      bytes += static_cast<char>(*byte);
    }
  }
  return bytes;
}

std::vector<std::string> KeysOfText(std::string_view utf8) {
  std::vector<std::string> keys;
  for (char byte : Cp437OfTypedText(utf8)) keys.emplace_back(1, byte);
  return keys;
}

}  // namespace zorvan
