// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/text_input.h"

#include <gtest/gtest.h>

#include "console/cp437.h"

namespace zorvan {
namespace {

struct TextCase {
  std::string utf8;
  std::string bytes;  // one key per byte
};

TEST(TextInputTest, TypedTextArrivesAsCodePage437) {
  const std::vector<TextCase> cases = {
      {"Quel avenir ?", "Quel avenir ?"},
      {"é è à ç ù ô ï â ê ë î û ü ÿ", "é è à ç ù ô ï â ê ë î û ü ÿ"_cp437},
      {"É Ç «»", "É Ç «»"_cp437},
      // Capitals and letters code page 437 lacks, as typists wrote them on it.
      {"À Ê Î Ô Ù", "A E I O U"},
      {"cœur Œuvre", "coeur OEuvre"},
      {"l’année…", "l'année..."_cp437},
      {"a\u00A0:\u202F!", "a : !"},
      // Accents typed as a letter and a combining mark (as some keyboards and screen readers
      // send them) are the accented letter.
      {"e\u0301te\u0301 E\u0301", "été É"_cp437},
      {"c\u0327a C\u0327 e\u0300 u\u0302 i\u0308 n\u0303", "ça Ç è û ï ñ"_cp437},
      {"A\u0300 E\u0302", "A E"},
      {"e\u0301\u0301 \u0301a q\u0301", "é a q"_cp437},
      // Characters it lacks altogether, control characters and broken UTF-8 give nothing.
      {"5 €", "5 "},
      {"\xF0\x9F\x98\x80!", "!"},
      {"a\x01\x7f"
       "b",
       "ab"},
      {"x\xC3", "x"},
      {"\xC3\x28y", "(y"},
      {"\xE0\x80\xAFz", "z"},  // an overlong form of '/'
      {"\xED\xA0\x80w", "w"},  // a lone surrogate
  };
  for (const TextCase& c : cases) {
    std::vector<std::string> expected;
    for (char byte : c.bytes) expected.emplace_back(1, byte);
    EXPECT_EQ(Cp437OfTypedText(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(KeysOfText(c.utf8), expected) << c.utf8;
  }
}

}  // namespace
}  // namespace zorvan
