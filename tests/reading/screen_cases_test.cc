// SPDX-License-Identifier: GPL-3.0-or-later
// The screens that depend on the record: which mutable lines print their texts and how the
// figure marks them, and every case of the summary, each run through the `zorvan` command on
// the fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/reading/fixture.h"

namespace zorvan::reading_tests {
namespace {

constexpr char kSixteenKeys[] = "abcdefghijklmnop";
// A zero-based index into the sixteen screens, as is the next: 3 is the fourth screen shown.
constexpr int kMutableLinesScreen = 3;
constexpr int kSummaryScreen = 7;

// One Fixture serves all the cases here, since they differ in the record alone; LongTextsTest
// builds its own because it overwrites data files.
class ScreenCasesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fixture_ = new Fixture(); }
  static void TearDownTestSuite() { delete fixture_; }

  // The reading of a record, which must run through all its screens to the menu.
  static std::vector<Json> Screens(const std::string& record) {
    const TracedRun run = RunZorvan(*fixture_, {"LUMERA1", record, kSixteenKeys});
    std::vector<Json> screens;
    // The screens are copied because the run they are taken from ends with this function.
    for (const Json* screen : ProgramScreens(run, "LUMERA1")) screens.push_back(*screen);
    // EXPECT, because gtest's ASSERT macros don't compile in a function that returns a value; the
    // tests assert the count again before they index.
    EXPECT_EQ(screens.size(), 16u) << record;
    EXPECT_EQ(run.Events("handover").size(), 1u) << record;
    return screens;
  }

  static Fixture* fixture_;
};
Fixture* ScreenCasesTest::fixture_ = nullptr;

// The rule character takes several bytes in UTF-8, so it is appended as text and not repeated with
// the string's fill constructor.
std::string Rule(int length) {
  std::string rule;
  for (int i = 0; i < length; ++i) rule += "─";
  return rule;
}

// The last line gets its newline too, so the newlines in an expected text count its rows; the
// tests place their row checks by that count.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Puts the figure's text at column 30, where the blinking is tested.
const std::string kAt30(29, ' ');
const std::string kYang = "▀▀▀▀▀▀▀▀▀";
const std::string kYin = "▀▀▀   ▀▀▀";

std::string Plain(int p, const std::string& bar) {
  return kAt30 + "Tr. " + std::to_string(p) + "  " + bar;
}
std::string Mutation(int p, const std::string& bar, const std::string& becomes) {
  return Plain(p, bar) + "   →  " + becomes + " ( Mutation )";
}
std::string Unchanging(int p, const std::string& bar) {
  return Plain(p, bar) + " ( Trait immuable )";
}
std::string Names(int n) {
  const std::string r = " r" + std::to_string(n);
  return std::string(19, ' ') + "↨ Hex: «NA" + r + "»:«NB" + r + " »";
}

TEST_F(ScreenCasesTest, MutableLinesPrintTheTextsOfTheLinesThatTakeEffect) {
  const struct {
    const char* what;
    const char* record;
    std::string rows;  // from row 4 on
    std::vector<int> blinking;
  } kCases[] = {
      {"every mutable line, the method declined",
       R"("0O00I0","010000","000010",0,0,0,0,0)",
       Lines({"", "    Un Yin mutable (un SIX) en  2 = L2 r52",
              "    Un Yang mutable (un NEUF) en  5 = L5 r52", "", Plain(6, kYin),
              Mutation(5, kYang, kYin), Plain(4, kYin), Plain(3, kYin), Mutation(2, kYin, kYang),
              Plain(1, kYin), "", Names(52)}),
       {9, 12}},
      {"two mutable lines, the method singles out line 5",
       R"("0O00I0","000000","000010",1,8,2,5,0)",
       Lines({"", "    Un Yang mutable (un NEUF) en  5 = L5 r52", "", Plain(6, kYin),
              Mutation(5, kYang, kYin), Plain(4, kYin), Plain(3, kYin), Unchanging(2, kYin),
              Plain(1, kYin), "", Names(52)}),
       {8}},
      {"three mutable lines, line 1 alone takes effect",
       R"("OOO000","100000","000000",1,13,3,1,1)",
       Lines({"", "    Un Yin mutable (un SIX) en  1 = L1 r26", "", Plain(6, kYin), Plain(5, kYin),
              Plain(4, kYin), Unchanging(3, kYin), Unchanging(2, kYin), Mutation(1, kYin, kYang),
              "", Names(26)}),
       {12}},
      {"four mutable lines and a fixed line pointed to without the sole flag",
       R"("IO1OI0","011100","101010",1,10,4,3,0)",
       Lines({"", "    Un Yang mutable (un NEUF) en  1 = L1 r60",
              "    Un Yin mutable (un SIX) en  2 = L2 r60",
              "    Un Yin mutable (un SIX) en  4 = L4 r60",
              "    Un Yang mutable (un NEUF) en  5 = L5 r60", "", Plain(6, kYin),
              Mutation(5, kYang, kYin), Mutation(4, kYin, kYang), Plain(3, kYang),
              Mutation(2, kYin, kYang), Mutation(1, kYang, kYin), "", Names(60)}),
       {11, 12, 14, 15}},
      {"one mutable line and a fixed line pointed to",
       R"("00000O","000000","000000",1,9,1,4,0)",
       Lines({"", "", Unchanging(6, kYin), Plain(5, kYin), Plain(4, kYin), Plain(3, kYin),
              Plain(2, kYin), Plain(1, kYin), "", Names(26)}),
       {}},
      {"no mutable line",
       R"("101010","101010","101010",0,0,0,0,0)",
       Lines({"", "", Plain(6, kYin), Plain(5, kYang), Plain(4, kYin), Plain(3, kYang),
              Plain(2, kYin), Plain(1, kYang), "", Names(60)}),
       {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const auto screens = Screens(c.record);
    ASSERT_EQ(screens.size(), 16u);
    const Json& screen = screens[kMutableLinesScreen];
    const int rows = static_cast<int>(std::count(c.rows.begin(), c.rows.end(), '\n'));
    EXPECT_EQ(Rows(screen, 4, 3 + rows), c.rows);
    // The rows left over must be empty, or text printed twice or too low would go unseen.
    for (int row = 4 + rows; row <= 22; ++row) EXPECT_EQ(Row(screen, row), "") << row;
    for (int row = 4; row <= 22; ++row) {
      const bool blinks = std::find(c.blinking.begin(), c.blinking.end(), row) != c.blinking.end();
      // 0x95 is the blink bit 0x80 with background 1 and colour 5; 0x17 is the same background
      // with colour 7 and no blink. Testing every row also catches a blink left on after its line.
      EXPECT_EQ(Attribute(screen, row, 30), blinks ? 0x95 : 0x17) << "row " << row;
    }
  }
}

std::string SixTexts(const char* opening, int n) {
  std::string text;
  for (int p = 1; p <= 6; ++p) {
    text += std::string("    ") + opening + " en  " + std::to_string(p) + " = L" +
            std::to_string(p) + " r" + std::to_string(n) + "\n";
  }
  return text;
}
// Records 13 and 26 are the fixture's for six yang and six yin lines. Each changes into the other,
// hence Mutated(26) after the nines and Mutated(13) after the sixes.
const std::string kSixNines = SixTexts("Un Yang mutable (un NEUF)", 13);
const std::string kSixSixes = SixTexts("Un Yin mutable (un SIX)", 26);
// The six rows for line texts are kept even when none is printed, so what follows them starts at
// row 15 either way.
const std::string kSixEmptyRows = "\n\n\n\n\n\n";
const std::string kNoLine = "                    AUCUN TRAIT MUTABLE...\n";

// The number of fixed lines is 6 less the mutable ones: 5 for 00000O, 6 for 111111.
std::string Explanation(const std::string& change_number, const std::string& fixed_lines) {
  return Lines({"", "   ( Selon la méthode numérologique de Tessaval,",
                "     le «nombre du changement», égal à  " + change_number + " ,",
                "     pointe sur la position d'un trait immuable,",
                "     de plus les traits immuables sont majoritaires ;",
                "     au nombre de  " + fixed_lines + "  ; DONC aucun",
                "     trait mutable n'est EFFECTIF ! )"});
}

std::string Mutated(int n) {
  const std::string r = " r" + std::to_string(n);
  return "\n     HEXAGRAMME MUTÉ : N°  " + std::to_string(n) + " «NA" + r + ", NB" + r + "», p. " +
         std::to_string(FixturePage(n)) + ", Varnoth æ Lanvis\n";
}

TEST_F(ScreenCasesTest, TheSummaryShowsEachCaseOfTheCast) {
  const struct {
    const char* what;
    const char* record;
    std::string rows;  // from row 9, under the Traits Mutables rule
  } kCases[] = {
      {"six nines, the method accepted", R"("IIIIII","000000","111111",0,1,6,1,0)",
       kSixNines +
           Lines({"    (USAGE DES 9) : UN GROUPE DE DRAGONS APPARAIT.",
                  "     CE GROUPE N'A PAS DE TETE. FORTUNE"}) +
           Mutated(26)},
      {"six nines, the method declined", R"("IIIIII","000000","111111",0,0,0,0,0)",
       kSixNines + Mutated(26)},
      {"six sixes, the method accepted", R"("OOOOOO","111111","000000",0,19,6,7,0)",
       kSixSixes +
           Lines({"    (USAGE DES 6) : IL EST AVANTAGEUX D'AVOIR A MAINTENIR",
                  "     DURABLEMENT SA PERSEVERANCE"}) +
           Mutated(13)},
      {"six sixes, the method declined", R"("OOOOOO","111111","000000",0,0,0,0,0)",
       kSixSixes + Mutated(13)},
      {"no mutable line, the method declined", R"("111111","111111","111111",0,0,0,0,0)",
       kSixEmptyRows + kNoLine},
      {"no mutable line, the method accepted", R"("111111","111111","111111",1,13,0,1,0)",
       kSixEmptyRows + kNoLine + Explanation("13", "6")},
      {"one mutable line, no line effective", R"("00000O","000000","000000",1,9,1,4,0)",
       kSixEmptyRows + kNoLine + Explanation("9", "5")},
      {"a single effective line", R"("0000OI","000011","000001",1,8,2,5,0)",
       "\n\n\n\n    Un Yin mutable (un SIX) en  5 = L5 r39\n\n" + Mutated(1)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const auto screens = Screens(c.record);
    ASSERT_EQ(screens.size(), 16u);
    const Json& summary = screens[kSummaryScreen];
    // Rows 4 to 6, which name the primary hexagram, are left to the next test.
    EXPECT_EQ(Rows(summary, 1, 3), Lines({"    « RÉSUMÉ du TIRAGE »", "    " + Rule(65), ""}));
    EXPECT_EQ(Rows(summary, 7, 8), Lines({"                         Traits Mutables",
                                          "                         ───────────────"}));
    const int rows = static_cast<int>(std::count(c.rows.begin(), c.rows.end(), '\n'));
    EXPECT_EQ(Rows(summary, 9, 8 + rows), c.rows);
    for (int row = 9 + rows; row <= 22; ++row) EXPECT_EQ(Row(summary, row), "") << row;
  }
}

TEST_F(ScreenCasesTest, TheSummaryNamesThePrimaryWithItsPage) {
  const auto screens = Screens(R"("0000OI","000011","000001",1,8,2,5,0)");
  ASSERT_EQ(screens.size(), 16u);
  // "p. " and the number's own blank; the line breaks before the last word.
  EXPECT_EQ(Rows(screens[kSummaryScreen], 4, 6),
            Lines({"     PREMIER HEXAGRAMME : N°  39 «NA r39, NB r39», p.  339, Varnoth æ",
                   "    Lanvis", ""}));
}

TEST_F(ScreenCasesTest, WithNoLineChangingTheSecondScreenShowsThePrimaryAgain) {
  // Only "1" is a yang line in the digit texts; "x", "O" and "I" read as yin, and as 0 in
  // the values: the hexagram of 101010.
  const auto screens = Screens(R"("101010","1x1O1I","1x1O1I",0,0,0,0,0)");
  ASSERT_EQ(screens.size(), 16u);
  const std::vector<std::string> bars = {"Tr. 6  " + kYin,  "Tr. 5  " + kYang, "Tr. 4  " + kYin,
                                         "Tr. 3  " + kYang, "Tr. 2  " + kYin,  "Tr. 1  " + kYang};
  std::string title_bars;
  std::string figure;
  for (const std::string& bar : bars) {
    title_bars += std::string(24, ' ') + bar + "\n";
    figure += kAt30 + bar + "\n";
  }
  // The title screen shows the two trigrams apart, with rows between them, so the two blocks are
  // joined before comparing.
  EXPECT_EQ(Rows(screens[0], 10, 12) + Rows(screens[0], 17, 19), title_bars);
  const Json& primary = screens[2];
  const Json& second = screens[6];
  EXPECT_EQ(Rows(primary, 15, 20), figure);
  EXPECT_EQ(Row(primary, 4), "    Hex. N° 60 «NA r60 »NB r60, ( Page 360 in Varnoth æ Lanvis.)");
  // Under the TRAITEMENT heading, whose second line fills its row to the last column.
  EXPECT_EQ(Row(second, 3), "");
  // The same text stands one row lower than on the primary's screen, while the figure keeps rows
  // 15 to 20.
  EXPECT_EQ(Rows(second, 5, 9), Rows(primary, 4, 8));
  EXPECT_EQ(Rows(second, 15, 20), figure);
  EXPECT_EQ(Row(second, 22), kAt30 + "«NA r60» =NB r60");
}

// Every text of the data files made long: a tag and 24 numbered words, "JUGM r13 w01 ... w24",
// so that where each row breaks shows the width it was wrapped at.
std::vector<std::string> LongTexts(const std::string& tag, int count) {
  std::vector<std::string> lines;
  for (int k = 1; k <= count; ++k) {
    std::string text = tag + " r" + std::to_string(k);
    // The zero keeps each word at three characters, so a word costs four columns with its blank.
    // JUGM r13 and fifteen words take 68 columns and a sixteenth would make 72, which is why a row
    // of width 70 ends at w15.
    for (int w = 1; w <= 24; ++w) text += (w < 10 ? " w0" : " w") + std::to_string(w);
    lines.push_back("\"" + text + "\"");
  }
  return lines;
}

std::string Words(int first, int last) {
  std::string text;
  for (int w = first; w <= last; ++w) {
    text += (w == first ? "" : " ") + std::string(w < 10 ? "w0" : "w") + std::to_string(w);
  }
  return text;
}

// From column 16, NOMTRI r8 with w01 to w14 takes 65 columns and ends exactly in column 80. Width
// 70 still admits w15, at 69, so that word lands alone on the next row.
TEST(LongTextsTest, BreakAtTheirWidthsFromTheirColumns) {
  Fixture fixture;
  for (const char* name :
       {"JUGMENT1.Dat", "JUGMENT2.Dat", "IMAGE.Dat", "TORMA.Dat", "etynomen.Dat", "etymhex.Dat"}) {
    // The tag is the first four letters of the name, so both JUGMENT files give JUGM and are told
    // apart by their place on the screen.
    fixture.WriteLines(name, LongTexts(std::string(name, 4), 64));
  }
  // Numbers the six files L1 to L6 in their order, so a text on the screen shows which line it was
  // read for.
  int p = 1;
  for (const char* name :
       {"4950.dat", "4960.Dat", "4970.Dat", "4980.Dat", "4990.Dat", "5000.Dat"}) {
    fixture.WriteLines(name, LongTexts("L" + std::to_string(p++), 64));
  }
  // Eight records, one for each trigram value from 0 up; value 7 reads record 8, hence the r8
  // below.
  fixture.WriteLines("nomentri.Dat", LongTexts("NOMTRI", 8));
  fixture.WriteLines("etymtrig.Dat", LongTexts("ETYTRI", 8));

  // Six yang lines, all mutable: hexagram 13 of the fixture, both trigrams value 7.
  const TracedRun run =
      RunZorvan(fixture, {"LUMERA1", R"("IIIIII","000000","111111",0,0,0,0,0)", kSixteenKeys});
  const auto screens = ProgramScreens(run, "LUMERA1");
  ASSERT_EQ(screens.size(), 16u);

  // The lower trigram's name at width 70 from column 16 runs past the last column and goes on
  // in the next row; its etymology is wrapped at width 65 from column 6.
  EXPECT_EQ(Rows(*screens[1], 14, 20), Lines({std::string(15, ' ') + "NOMTRI r8 " + Words(1, 14),
                                              " w15", std::string(15, ' ') + Words(16, 24), "", "",
                                              "     <= ETYTRI r8 " + Words(1, 13),
                                              "     " + Words(14, 24) + ". (graphie antique)"}));
  // The judgement, the second judgement text and the image at width 70 from column 5.
  EXPECT_EQ(Rows(*screens[2], 6, 12),
            Lines({"    JUGEMENT : JUGM r13 " + Words(1, 12), "    " + Words(13, 24),
                   "    JUGM r13 " + Words(1, 15), "    " + Words(16, 24), "",
                   "    IMAGE : IMAG r13 " + Words(1, 13), "    " + Words(14, 24)}));
  // The six line texts push the figure down; the names row, on row 25, scrolls the heading's
  // first line off the screen.
  const Json& marked = *screens[3];
  EXPECT_EQ(Row(marked, 1),
            "    en vue de réguler le cours de la situation en devenir (//PRÉVENTION):");
  EXPECT_EQ(Rows(marked, 4, 5),
            Lines({"    Un Yang mutable (un NEUF) en  1 = L1 r13 " + Words(1, 7),
                   "    " + Words(8, 24)}));
  EXPECT_EQ(Row(marked, 17), Mutation(6, kYang, kYin));
  EXPECT_EQ(Row(marked, 22), Mutation(1, kYang, kYin));
  EXPECT_EQ(Row(marked, 24), Names(13));
  // The summary wraps the kept line texts alike.
  EXPECT_EQ(Rows(*screens[7], 19, 20),
            Lines({"    Un Yang mutable (un NEUF) en  6 = L6 r13 " + Words(1, 7),
                   "    " + Words(8, 24)}));
  // The character screen's texts at width 70 from column 6.
  const Json& character = *screens[9];
  EXPECT_EQ(
      Rows(character, 4, 7),
      Lines({"     etyn r13 " + Words(1, 15), "     " + Words(16, 24) + ";(graphie antique) :",
             "     etym r13 " + Words(1, 15), "     " + Words(16, 24)}));
  EXPECT_EQ(Rows(character, 20, 21),
            Lines({"     Dictionnaire TORMA : TORM r13 " + Words(1, 10), "     " + Words(11, 24)}));
}

}  // namespace
}  // namespace zorvan::reading_tests
