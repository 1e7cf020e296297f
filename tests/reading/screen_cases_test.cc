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
constexpr int kMutableLinesScreen = 3;
constexpr int kSummaryScreen = 7;

class ScreenCasesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fixture_ = new Fixture(); }
  static void TearDownTestSuite() { delete fixture_; }

  // The reading of a record, which must run through all its screens to the menu.
  static std::vector<Json> Screens(const std::string& record) {
    const TracedRun run = RunZorvan(*fixture_, {"LUMERA1", record, kSixteenKeys});
    std::vector<Json> screens;
    for (const Json* screen : ProgramScreens(run, "LUMERA1")) screens.push_back(*screen);
    EXPECT_EQ(screens.size(), 16u) << record;
    EXPECT_EQ(run.Events("handover").size(), 1u) << record;
    return screens;
  }

  static Fixture* fixture_;
};
Fixture* ScreenCasesTest::fixture_ = nullptr;

std::string Rule(int length) {
  std::string rule;
  for (int i = 0; i < length; ++i) rule += "─";
  return rule;
}

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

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
    for (int row = 4 + rows; row <= 22; ++row) EXPECT_EQ(Row(screen, row), "") << row;
    for (int row = 4; row <= 22; ++row) {
      const bool blinks = std::find(c.blinking.begin(), c.blinking.end(), row) != c.blinking.end();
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
const std::string kSixNines = SixTexts("Un Yang mutable (un NEUF)", 13);
const std::string kSixSixes = SixTexts("Un Yin mutable (un SIX)", 26);
const std::string kSixEmptyRows = "\n\n\n\n\n\n";
const std::string kNoLine = "                    AUCUN TRAIT MUTABLE...\n";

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

}  // namespace
}  // namespace zorvan::reading_tests
