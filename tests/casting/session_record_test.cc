// SPDX-License-Identifier: GPL-3.0-or-later
#include "casting/session_record.h"

#include <gtest/gtest.h>

#include "tests/support/cp437_text.h"

using zorvan::testing::Cp437Of;

namespace zorvan {
namespace {

// Checks what a cast stores: a question whose double quotes became guillemets, byte for byte, and
// a line string of exactly six characters from I, 1, 0 and O.
TEST(StoredQuestion, DoubleQuotesBecomeGuillemetsOfTheSameLength) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  // The side is not a plain alternation: the single quote after 12 closes, while one at the start,
  // or after a space, parenthesis or apostrophe, opens.
  const Case cases[] = {
      {"", ""},
      {"Dois-je partir, ou rester ?", "Dois-je partir, ou rester ?"},
      {"Le projet \"Alpha\" réussira-t-il ?", "Le projet «Alpha» réussira-t-il ?"},
      {"\"Oui\" ou \"non\" ?", "«Oui» ou «non» ?"},
      {"(\"entre\") l'\"offre\"", "(«entre») l'«offre»"},
      {"un écran de 12\"", "un écran de 12»"},
      {"\"", "«"},
      {"\"\"", "«»"},
  };
  for (const Case& c : cases) {
    const std::string typed = Cp437Of(c.typed);
    const std::string stored = StoredQuestion(typed);
    EXPECT_EQ(stored, Cp437Of(c.stored)) << c.typed;
    // Holds because a guillemet is one byte in code page 437; in UTF-8 it would take two.
    EXPECT_EQ(stored.size(), typed.size());
    EXPECT_EQ(stored.find('"'), std::string::npos);
  }
}

TEST(CastLineString, SixOfTheFourCodes) {
  EXPECT_TRUE(IsCastLineString("I10O01"));
  EXPECT_TRUE(IsCastLineString("000000"));
  EXPECT_FALSE(IsCastLineString("I10O0"));
  EXPECT_FALSE(IsCastLineString("I10O011"));
  EXPECT_FALSE(IsCastLineString("i10o01"));
  EXPECT_FALSE(IsCastLineString("I10O02"));
  EXPECT_FALSE(IsCastLineString(""));
}

}  // namespace
}  // namespace zorvan
