// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/cp437.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zorvan {
namespace {

// The bytes go one at a time through both tables, then as one string through UTF-8 and back. The
// way back gives one byte for a character, so two bytes showing the same character would fail
// here.
TEST(Cp437, EveryByteShowsACharacterThatMapsBackToIt) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t shown = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(UnicodeToCp437(shown), byte) << byte;
    all += static_cast<char>(byte);
  }
  // The string begins with byte 0, so both conversions must go by length and not stop at a NUL.
  EXPECT_EQ(Cp437FromUtf8(Utf8FromCp437(all)), all);
}

TEST(Cp437, ShowsTheSymbolsTheScreenShows) {
  const std::vector<std::pair<int, char32_t>> cases = {
      {0, 0x0000},   {1, 0x263A},   {16, 0x25BA},  {17, 0x25C4},  {23, 0x21A8},
      {24, 0x2191},  {26, 0x2192},  {31, 0x25BC},  {65, 'A'},     {127, 0x2302},
      {130, 0x00E9}, {133, 0x00E0}, {138, 0x00E8}, {176, 0x2591}, {201, 0x2554},
      {205, 0x2550}, {219, 0x2588}, {225, 0x00DF}, {254, 0x25A0}, {255, 0x00A0},
  };
  for (const auto& [byte, shown] : cases) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(byte)), shown) << byte;
  }
}

TEST(Cp437, ScreenTextsAreWrittenAsUtf8Literals) {
  EXPECT_EQ("Méthode à l'être"_cp437, "M\x82thode \x85 l'\x88tre");
  EXPECT_EQ("╔═╗ █▄"_cp437, "\xC9\xCD\xBB \xDB\xDC");
  // Control characters keep their bytes; look-alikes of the Greek letters find theirs.
  EXPECT_EQ(Cp437FromUtf8("\r\n\x1b"), "\r\n\x1b");
  // The way in is wider than the way out: byte 0xE1 (225) shows U+00DF in the table above, so a
  // Greek beta is accepted but comes back as ß.
  EXPECT_EQ(Cp437FromUtf8("β μ"), "\xE1 \xE6");
  EXPECT_EQ(Utf8FromCp437("\x82t\x82"), "été");
}

TEST(Cp437, NamesTheFirstCharacterItLacksOrTheBadUtf8) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"prix 5 €", "U+20AC"},
      {"漢", "U+6F22"},
      {"a\xC3", "truncated UTF-8"},
      {"\xFF", "malformed UTF-8"},
      {"\xC0\x80", "malformed UTF-8"},      // an overlong NUL
      {"\xED\xA0\x80", "malformed UTF-8"},  // a lone surrogate
  };
  for (const auto& [text, message] : cases) {
    try {
      Cp437FromUtf8(text);
      // Reached only when nothing was thrown, so a text wrongly accepted fails by name.
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(message)) << text;
    }
  }
}

}  // namespace
}  // namespace zorvan
