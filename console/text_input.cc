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

}  // namespace

std::string Cp437OfTypedText(std::string_view utf8) {
  std::string bytes;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::optional<char32_t> ch = DecodeUtf8At(utf8, pos);
    if (!ch) {
      ++pos;  // a byte that starts no well-formed character is dropped alone
      continue;
    }
    if (IsControl(*ch)) continue;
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
