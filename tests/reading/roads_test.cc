// SPDX-License-Identifier: GPL-3.0-or-later
// The roads into the reading: the construction handing over to LUMERA2 with the record it
// filled, through the `zorvan` command on the fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reading/fixture.h"

namespace zorvan::reading_tests {
namespace {

constexpr char kReadingKeys[] = "abcdefghijklmnop";

std::string TypedLines(const std::string& codes) {
  std::string keys;
  for (char code : codes) keys += std::string(1, code) + "{Enter}";
  return keys;
}

// The construction's keys: six lines, the key after them, the answer to the method question
// and the key after its outcome; then the reading's sixteen.
std::string RoadKeys(const std::string& codes, const std::string& answer) {
  return TypedLines(codes) + " " + answer + " " + kReadingKeys;
}

const Json* HandOverFrom(const TracedRun& run, std::string_view program) {
  for (const Json* event : run.Events("handover")) {
    if ((*event)["from"].String() == program) return event;
  }
  return nullptr;
}

TEST(RoadsTest, TheConstructionHandsItsRecordToTheSecondReading) {
  Fixture fixture;
  const TracedRun run = RunZorvan(fixture, {"BASTIK2", "", RoadKeys("I10O01", "n")});
  const Json* construction = HandOverFrom(run, "BASTIK2");
  ASSERT_NE(construction, nullptr);
  EXPECT_EQ((*construction)["to"].String(), "LUMERA2");
  EXPECT_TRUE((*construction)["keep"].Bool());
  EXPECT_EQ((*construction)["record"]["LineCodes"].String(), "I10O01");

  // With the method declined the record is the one of the whole reading's golden screens, and
  // the construction's blue background holds for the title screen too.
  const auto golden = ReadGoldenScreens("whole_reading.txt");
  const auto screens = ProgramScreens(run, "LUMERA2");
  ASSERT_EQ(screens.size(), golden.size());
  for (std::size_t i = 0; i < screens.size(); ++i) {
    EXPECT_EQ(ScreenText(*screens[i]), golden[i].second) << "screen " << golden[i].first;
  }
  EXPECT_EQ(Attribute(*screens[0], 1, 1), 0x17);
  EXPECT_EQ(Attribute(*screens[0], 10, 25), 0x17);
  const Json* reading = HandOverFrom(run, "LUMERA2");
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ((*reading)["to"].String(), "MELUSOR");
  EXPECT_FALSE((*reading)["keep"].Bool());
}

TEST(RoadsTest, TheSecondReadingFollowsTheOutcomeOfTheMethod) {
  const struct {
    const char* what;
    const char* codes;
    std::vector<std::string> mutable_rows;  // rows 5 on of the mutable-lines screen
    std::vector<std::string> summary_rows;  // rows 9 on of the summary
  } kCases[] = {
      {"the number of change singles out line 5 of two",
       "0000OI",
       {"    Un Yin mutable (un SIX) en  5 = L5 r39", "",
        "                             Tr. 6  ▀▀▀▀▀▀▀▀▀ ( Trait immuable )",
        "                             Tr. 5  ▀▀▀   ▀▀▀   →  ▀▀▀▀▀▀▀▀▀ ( Mutation )"},
       {"", "", "", "", "    Un Yin mutable (un SIX) en  5 = L5 r39", "", "",
        "     HEXAGRAMME MUTÉ : N°  1 «NA r1, NB r1», p. 301, Varnoth æ Lanvis"}},
      {"the number of change points to a fixed line",
       "00000O",
       {"", "                             Tr. 6  ▀▀▀   ▀▀▀ ( Trait immuable )"},
       {"", "", "", "", "", "", "                    AUCUN TRAIT MUTABLE...", "",
        "   ( Selon la méthode numérologique de Tessaval,",
        "     le «nombre du changement», égal à  9 ,",
        "     pointe sur la position d'un trait immuable,",
        "     de plus les traits immuables sont majoritaires ;",
        "     au nombre de  5  ; DONC aucun", "     trait mutable n'est EFFECTIF ! )"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fixture fixture;
    const TracedRun run = RunZorvan(fixture, {"BASTIK2", "", RoadKeys(c.codes, "O")});
    const auto screens = ProgramScreens(run, "LUMERA2");
    ASSERT_EQ(screens.size(), 16u);
    ASSERT_NE(HandOverFrom(run, "LUMERA2"), nullptr);
    for (std::size_t i = 0; i < c.mutable_rows.size(); ++i) {
      EXPECT_EQ(Row(*screens[3], 5 + static_cast<int>(i)), c.mutable_rows[i]) << "row " << 5 + i;
    }
    for (std::size_t i = 0; i < c.summary_rows.size(); ++i) {
      EXPECT_EQ(Row(*screens[7], 9 + static_cast<int>(i)), c.summary_rows[i]) << "row " << 9 + i;
    }
  }
}

}  // namespace
}  // namespace zorvan::reading_tests
