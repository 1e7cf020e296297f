// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/share_link.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace zorvan {
namespace {

// The record of ACast as a fragment carries it: %22 is the quotation mark and %2C the comma. The
// refused cases below start from this valid text, so the two records must stay the same.
const char* const kRecord = "%22I10O01%22%2C%22010101%22%2C%22110001%22%2C0%2C0%2C2%2C0%2C0";

// The question holds the characters that have a meaning of their own in a fragment (&, =, %, #, +)
// besides blanks and accented letters, so it comes back whole only if each is escaped. The
// record's text must be one that ParseRecordText accepts, as its result is used unchecked.
SharedReading ACast() {
  SharedReading reading;
  reading.program = "LUMERA1";
  reading.record = *ParseRecordText("\"I10O01\",\"010101\",\"110001\",0,0,2,0,0");
  reading.question = "Quel avenir pour l'oeuvre ? Été, hélas... à ça & = % # +";
  return reading;
}

TEST(ShareLinkTest, AFragmentGivesItsReadingBack) {
  const std::string fragment = ShareFragment(ACast());
  // Nothing but unreserved characters and escapes: the address carries it as it is.
  EXPECT_EQ(fragment.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%&="),
            std::string::npos)
      << fragment;
  const auto read = ReadShareFragment(fragment);
  // The refusal is read only when the assertion fails. Reading it from a variant that holds a
  // reading would throw.
  ASSERT_TRUE(std::holds_alternative<SharedReading>(read)) << std::get<ShareRefusal>(read).reason;
  const SharedReading& reading = std::get<SharedReading>(read);
  EXPECT_EQ(reading.program, "LUMERA1");
  EXPECT_EQ(reading.record, ACast().record);
  EXPECT_EQ(reading.question, ACast().question);

  SharedReading construction = ACast();
  construction.program = "LUMERA2";
  construction.question.clear();
  const auto read_again = ReadShareFragment(ShareFragment(construction));
  ASSERT_TRUE(std::holds_alternative<SharedReading>(read_again));
  EXPECT_EQ(std::get<SharedReading>(read_again).program, "LUMERA2");
  // An empty question leaves its field out altogether, and the reading above shows that a fragment
  // without one is accepted.
  EXPECT_EQ(ShareFragment(construction).find("question"), std::string::npos);
}

TEST(ShareLinkTest, WhatIsNoSharedReadingIsRefusedWithItsReason) {
  // A std::string, so that the literals in the table can be joined to it with +.
  const std::string record = kRecord;
  const struct {
    std::string fragment;
    const char* reason;  // a part of the refusal's words
  } kCases[] = {
      {"", "mal form"},
      {"programme=LUMERA1", "enti\u00e8re"},
      {"tirage=" + record, "enti\u00e8re"},
      {"programme=LUMERA1&tirage=" + record + "&tirage=" + record, "deux fois"},
      {"programme=LUMERA1&tirage=" + record + "&autre=1", "autre chose"},
      {"programme=LUMERA1&tirage=" + record + "&question", "mal form"},
      {"programme=LUMERA1&tirage=" + record + "&question=a%2", "mal form"},
      {"programme=LUMERA1&tirage=" + record + "&question=a%zz", "mal form"},
      {"programme=LUMERA1&tirage=" + record + "&question=a b", "mal form"},
      {"programme=LUMERA1&tirage=" + record + "&question=%FF%FE", "pas du texte"},
      {"programme=LUMERA1&tirage=" + record + "&question=a%0Ab", "contr\u00f4le"},
      {"programme=LUMERA1&tirage=" + record + "&question=%E4%B8%AD", "n\u2019\u00e9crit pas"},
      {"programme=LUMERA1&tirage=" + record + "&question=" + std::string(71, 'a'), "70"},
      {"programme=MELUSOR&tirage=" + record, "pas une lecture"},
      {"programme=LUMERA1&tirage=garbage", "pas un tirage"},
      // The record's text in another form than the suite writes it.
      {"programme=LUMERA1&tirage=%22I10O01%22%2C%22010101%22%2C%22110001%22%2C0%2C0%2C2%2C0%2C0%20",
       "pas un tirage"},
      {"programme=LUMERA1&tirage=%22I10X01%22%2C%22010101%22%2C%22110001%22%2C0%2C0%2C2%2C0%2C0",
       "six traits"},
      {"programme=LUMERA1&tirage=%22I10O0%22%2C%22010101%22%2C%2211000%22%2C0%2C0%2C2%2C0%2C0",
       "six traits"},
      {"programme=LUMERA1&tirage=%22I10O01%22%2C%22010101%22%2C%22111111%22%2C0%2C0%2C2%2C0%2C0",
       "chiffres"},
      {"programme=LUMERA1&tirage=%22I10O01%22%2C%220101%22%2C%22110001%22%2C0%2C0%2C2%2C0%2C0",
       "chiffres"},
      {"programme=LUMERA1&tirage=%22I10O01%22%2C%22010101%22%2C%22110001%22%2C0%2C0%2C3%2C0%2C0",
       "nombres"},
      {"programme=LUMERA1&tirage=%22I10O01%22%2C%22010101%22%2C%22110001%22%2C0%2C0%2C1%2C0%2C0",
       "nombres"},
      {"programme=LUMERA1&tirage=%22I10O01%22%2C%22010101%22%2C%22110001%22%2C2%2C0%2C2%2C0%2C0",
       "nombres"},
      {"programme=LUMERA1&tirage=%22I10O01%22%2C%22010101%22%2C%22110001%22%2C0%2C0%2C2%2C8%2C0",
       "nombres"},
      {"programme=LUMERA1&tirage=%22I10O01%22%2C%22010101%22%2C%22110001%22%2C0%2C0.5%2C2%2C0%2C0",
       "pas un tirage"},
      {"programme=LUMERA1&tirage=" + record + "&question=" + std::string(1100, 'a'), "trop long"},
  };
  for (const auto& c : kCases) {
    const auto read = ReadShareFragment(c.fragment);
    // An accepted fragment ends the test here, since there would be no refusal to read; a wrong
    // reason below is only noted and the remaining cases still run.
    ASSERT_TRUE(std::holds_alternative<ShareRefusal>(read)) << c.fragment;
    // Only a part of the reason is compared, so the rest of the sentence may change. The parts
    // keep the typographic apostrophe and accents of the message, which must match byte for byte.
    EXPECT_NE(std::get<ShareRefusal>(read).reason.find(c.reason), std::string::npos)
        << c.fragment << ": " << std::get<ShareRefusal>(read).reason;
  }
}

}  // namespace
}  // namespace zorvan
