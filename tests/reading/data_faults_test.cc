// SPDX-License-Identifier: GPL-3.0-or-later
// The reading on data files that lack what it looks for: a hexagram key missing, files
// shorter than the record wanted or empty, a trigram missing, a partner key that no record
// holds and a partner that is no trigram. It reads nothing outside a file or a font, and the
// errors end the run with a message naming the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reading/fixture.h"

namespace zorvan::reading_tests {
namespace {

constexpr char kSixteenKeys[] = "abcdefghijklmnop";
constexpr char kRecord[] = R"("I10O01","010101","110001",0,0,0,0,0)";

std::vector<std::string> Texts(const std::string& what, int count) {
  std::vector<std::string> lines;
  for (int k = 1; k <= count; ++k) lines.push_back("\"" + what + " r" + std::to_string(k) + "\"");
  return lines;
}

std::vector<const Json*> Opens(const TracedRun& run) { return run.Events("open"); }

TEST(DataFaultsTest, AHexagramKeyMissingGivesTheNumberPastTheLastRecord) {
  Fixture fixture;
  // Record 23 holds the key of the primary hexagram (value 49): take it away, and put it in a
  // 65th record, which the lookup never reads.
  std::vector<std::string> hexagrams = FixtureHexagramLines();
  ASSERT_EQ(hexagrams[22], "50,323");
  hexagrams[22] = "0,323";
  hexagrams.push_back("50,365");
  fixture.WriteLines("3330.Dat", hexagrams);

  const TracedRun run = RunZorvan(fixture, {"LUMERA1", kRecord, kSixteenKeys});
  const auto screens = ProgramScreens(run, "LUMERA1");
  ASSERT_EQ(screens.size(), 16u);
  ASSERT_EQ(run.Events("handover").size(), 1u);

  // The texts of the last records, the page of the 64th, the second judgement of the 64th
  // (empty) not printed.
  EXPECT_EQ(Rows(*screens[2], 4, 9),
            "    Hex. N° 65 «NA r64 »NB r64, ( Page 364 in Varnoth æ Lanvis.)\n"
            "\n"
            "    JUGEMENT : JUG1 r64\n"
            "\n"
            "    IMAGE : IMG r64\n"
            "\n");
  // No line text reaches record 65; the marks do not depend on the texts.
  EXPECT_EQ(Rows(*screens[3], 4, 6), "\n\n                             Tr. 6  ▀▀▀▀▀▀▀▀▀\n");
  EXPECT_EQ(Attribute(*screens[3], 8, 30), 0x95);
  EXPECT_EQ(Attribute(*screens[3], 11, 30), 0x95);
  EXPECT_EQ(Row(*screens[7], 4),
            "     PREMIER HEXAGRAMME : N°  65 «NA r64, NB r64», p.  364, Varnoth æ");
  EXPECT_EQ(Rows(*screens[7], 9, 14), "\n\n\n\n\n\n");
  // Its character screen: the figure glyphs of a number the fonts do not hold, twice.
  EXPECT_EQ(Rows(*screens[8], 1, 3), "     Premier Hex.\n\n     HEX. N°: 65\n");
  EXPECT_EQ(Rows(*screens[9], 1, 5),
            "     Premier Hex.\n"
            "     HEX. N°: 65\n"
            "     HEX. N°: 65\n"
            "     ETYNOM r64;(graphie antique) :\n"
            "     ETYHEX r64\n");
  EXPECT_EQ(Row(*screens[9], 20), "     Dictionnaire TORMA : TORMA r64");
}

TEST(DataFaultsTest, ShortAndEmptyTextFilesShowTheirLastRecordOrThePreviousText) {
  Fixture fixture;
  std::vector<std::string> names;
  for (int k = 1; k <= 20; ++k) {
    names.push_back("\"NA r" + std::to_string(k) + "\",\"NB r" + std::to_string(k) + "\"");
  }
  fixture.WriteLines("3490.Dat", names);
  fixture.WriteLines("JUGMENT1.Dat", Texts("JUG1", 10));
  fixture.WriteLines("JUGMENT2.Dat", {});
  fixture.WriteLines("etynomen.Dat", Texts("ETYNOM", 5));
  fixture.WriteLines("etymhex.Dat", {});
  fixture.WriteLines("nomentri.Dat", Texts("NOMTRI", 3));

  const TracedRun run = RunZorvan(fixture, {"LUMERA1", kRecord, kSixteenKeys});
  const auto screens = ProgramScreens(run, "LUMERA1");
  ASSERT_EQ(screens.size(), 16u);
  // The upper trigram's name is record 2, the lower's record 7 of a file of 3.
  EXPECT_EQ(Row(*screens[1], 4), "               NOMTRI r2");
  EXPECT_EQ(Row(*screens[1], 14), "               NOMTRI r3");
  // The names file of 20 records gives its last names and the number one past them, which the
  // summary and the character screens then show.
  EXPECT_EQ(Rows(*screens[2], 4, 8),
            "    Hex. N° 21 «NA r20 »NB r20, ( Page 323 in Varnoth æ Lanvis.)\n"
            "\n"
            "    JUGEMENT : JUG1 r10\n"
            "\n"
            "    IMAGE : IMG r23\n");
  EXPECT_EQ(Row(*screens[7], 4),
            "     PREMIER HEXAGRAMME : N°  21 «NA r20, NB r20», p.  323, Varnoth æ");
  EXPECT_EQ(Row(*screens[8], 3), "     HEX. N°: 21");
  // An empty etymology file leaves the text before it: none on the first screen.
  EXPECT_EQ(Rows(*screens[9], 4, 6), "     ETYNOM r5;(graphie antique) :\n\n\n");
  EXPECT_EQ(Row(*screens[9], 20), "     Dictionnaire TORMA : TORMA r21");
}

TEST(DataFaultsTest, ATrigramMissingFromTheFileIsSkipped) {
  Fixture fixture;
  // The upper trigram of the primary (value 1) is no longer in the file.
  std::vector<std::string> trigrams = FixtureTrigramLines();
  ASSERT_EQ(trigrams[4], "1,\"6200 r5\",5");
  trigrams[4] = "9,\"6200 r5\",5";
  fixture.WriteLines("6200.dat", trigrams);

  const TracedRun run = RunZorvan(fixture, {"LUMERA1", kRecord, kSixteenKeys});
  const auto screens = ProgramScreens(run, "LUMERA1");
  ASSERT_EQ(screens.size(), 16u);
  ASSERT_EQ(run.Events("handover").size(), 1u);

  // No lines, no legend, no cue and no partner search for it.
  EXPECT_EQ(Rows(*screens[0], 7, 16), std::string(10, '\n'));
  EXPECT_EQ(Row(*screens[0], 20), "                           (↑) Trigramme «N° 2 »:6200 r7");
  ASSERT_EQ(run.Events("tone").size(), 1u);
  EXPECT_EQ((*run.Events("tone")[0])["hz"].Number(), 587);
  const auto opens = Opens(run);
  ASSERT_EQ(opens.size(), 45u);
  EXPECT_EQ((*opens[2])["name"].String(), "6200.dat");
  EXPECT_EQ((*opens[3])["name"].String(), "nomentri.Dat");
  EXPECT_EQ((*opens[3])["number"].Number(), 4);

  // Record 0 of the trigram files: an empty name, an empty etymology.
  EXPECT_EQ(Rows(*screens[1], 4, 7),
            "\n"
            "\n"
            "\n"
            "     <= . (graphie antique)\n");
  // Its partner is 0: the Earlier-Heaven hexagram is the lower partner (4) under three yin
  // lines, 100000, the fixture's hexagram 58.
  EXPECT_EQ(Row(*screens[4], 3),
            "    Hex. N° 58 «NA r58 »NB r58, ( Page 358 in Varnoth æ Lanvis.)");
}

TEST(DataFaultsTest, BadPartnersEndTheRunWithAMessageNamingTheTrigramFile) {
  const struct {
    const char* what;
    std::string record7;  // the record that holds the partner key 1, the upper trigram's
    std::string message;  // a part of it
  } kCases[] = {
      {"no record holds the partner key", "6,\"6200 r7\",9", "\"6200.dat\""},
      {"the partner is no trigram value", "9,\"6200 r7\",1",
       "\"6200.dat\": record 7 gives the partner of trigram 1 as 9, which is no trigram value "
       "(0 to 7)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Fixture fixture;
    std::vector<std::string> trigrams = FixtureTrigramLines();
    ASSERT_EQ(trigrams[6], "6,\"6200 r7\",1");
    trigrams[6] = c.record7;
    fixture.WriteLines("6200.dat", trigrams);
    const TracedRun run = RunZorvan(fixture, {"LUMERA1", kRecord, kSixteenKeys});
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_TRUE(run.Events("handover").empty());
    const auto errors = run.Events("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE((*errors[0])["message"].String().find(c.message), std::string::npos)
        << (*errors[0])["message"].String();
  }
}

TEST(DataFaultsTest, AReadingStartedWithoutTheRecordRunsToTheMenu) {
  Fixture fixture;
  const TracedRun run = RunZorvan(fixture, {"LUMERA1", "", kSixteenKeys});
  const auto screens = ProgramScreens(run, "LUMERA1");
  ASSERT_EQ(screens.size(), 16u);
  ASSERT_EQ(run.Events("handover").size(), 1u);
  // Both trigrams are value 0, the third record: trigram number 6, all lines yin.
  EXPECT_EQ(Row(*screens[0], 10), "                        Tr. 6  ▀▀▀   ▀▀▀");
  EXPECT_EQ(Row(*screens[0], 13), "                           (↑) Trigramme «N° 6 »:6200 r3");
  // No line codes: no line of the marked figure, the names two rows below the blank row.
  EXPECT_EQ(Rows(*screens[3], 4, 7), "\n\n\n                   ↨ Hex: «NA r26»:«NB r26 »\n");
  // Both digit texts are empty, so equal: no line changes, and no method explains it.
  EXPECT_EQ(Row(*screens[7], 15), "                    AUCUN TRAIT MUTABLE...");
  EXPECT_EQ(Row(*screens[7], 16), "");
  EXPECT_EQ(Row(*screens[7], 17), "");
}

}  // namespace
}  // namespace zorvan::reading_tests
