// SPDX-License-Identifier: GPL-3.0-or-later
// The number-of-change question, each outcome's screen with the row of its key wait, and the
// record LUMERA2 receives, run through the `zorvan` command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/construction/program_run.h"

namespace zorvan {
namespace {

using testing::Cursor;
using testing::RecordOf;
using testing::RunZorvan;
using testing::ScreenOf;
using testing::ScreensOf;
using testing::TrimmedRows;
using testing::TypedCodes;
using Rows = std::map<int, std::string>;

// Runs the zorvan command on typed line codes and checks what follows the number-of-change
// question. A table gives each case its codes, the answer, the expected screen and the record to
// hand over. The parameterised test plays a case from BASTIK2, picks screens out of the trace by
// their position, and compares the record both where it is handed over and where LUMERA2 starts
// with it. A separate test compares the text of the question itself.
const std::string kKeyWait = "     (...« PRESSEZ N'IMPORTE QUELLE TOUCHE ! »...)";

// The table fills these members by position, so a new member needs a value at the same place in
// each entry. Two neighbouring numbers swapped by mistake would still compile.
struct OutcomeCase {
  std::string name;
  std::string codes;   // bottom line first
  // The cases accept with o or O; n and the extended key {F2} both decline.
  std::string answer;  // the key pressed at the question
  // Keyed by screen row, counted from 1. The key wait is left out because the test adds it; an
  // empty map means that the key wait stands alone.
  Rows rows;           // the outcome's screen before its key wait
  // Five rows below the last row of the message: a message ending on row 5 waits on row 10, one
  // ending on row 13 waits on row 18. The case without a message waits on row 9.
  int key_wait_row;
  float method_flag, change_number, mutable_count, effective_line, sole_line_flag;
  std::string mutated_digits;
};

// A failing case names itself, not its bytes.
void PrintTo(const OutcomeCase& c, std::ostream* out) {
  *out << c.name << " (" << c.codes << ", answer \"" << c.answer << "\")";
}

const std::vector<OutcomeCase>& OutcomeCases() {
  static const std::vector<OutcomeCase> cases = {
      {"Declined",
       "I10O01",
       "n",
       {{3, "     ===> Vous préférez garder la méthode classique..."}},
       8,
       0,
       0,
       0,
       0,
       0,
       "010101"},
      {"DeclinedByAnExtendedKeyEvenForSixYinMutable",
       "OOOOOO",
       "{F2}",
       {{3, "     ===> Vous préférez garder la méthode classique..."}},
       8,
       0,
       0,
       0,
       0,
       0,
       "111111"},
      {"OneMutableLineCountedUpWithZoneMoves",
       "00000I",
       "o",
       {{5, "     Le trait                6            est bien en mutation effective !"}},
       10,
       0,
       6,
       1,
       6,
       0,
       "000000"},
      {"TwoMutableLinesCountedDownTheSecondHexagramChangesInOneLine",
       "0000OI",
       "O",
       {{5, "     Le trait  5 est bien en mutation effective !"}},
       10,
       1,
       8,
       2,
       5,
       0,
       "000011"},
      {"OneMutableLinePointedLineFixed",
       "00000O",
       "o",
       {{5, "     Le trait obtenu (n°  4  ) n'est pas l'un des  1  traits"},
        {6, "     mutants de l'hexagramme d'origine. C'est un trait immuable."},
        {7, "     On consulte donc seulement le texte de l'hexagramme d'origine..."}},
       12,
       1,
       9,
       1,
       4,
       0,
       "000000"},
      {"NoMutableLine",
       "111111",
       "o",
       {{5, "     Le trait obtenu (n°  1  ) n'est pas l'un des  0  traits"},
        {6, "     mutants de l'hexagramme d'origine. C'est un trait immuable."},
        {7, "     On consulte donc seulement le texte de l'hexagramme d'origine..."}},
       12,
       1,
       13,
       0,
       1,
       0,
       "111111"},
      {"ThreeMutableLinesSoleLineCountedDown",
       "000OII",
       "o",
       {{5, "     Seul le trait  6 est bien en mutation effective !"}},
       10,
       1,
       7,
       3,
       6,
       1,
       "000010"},
      {"FourMutableLinesSoleLineCountedUp",
       "I1III1",
       "o",
       {{5, "     SEUL le trait n°  5  est bien en mutation effective !"}},
       10,
       1,
       5,
       4,
       5,
       1,
       "111101"},
      {"ThreeMutableLinesPointedLineFixedCountedDown",
       "O1OI00",
       "o",
       {{5, "     Le trait obtenu (n° 2 ) n'est pas l'un des  3  traits"},
        {6, "     mutants de l'hexagramme d'origine. Cependant, les 3 traits de valeur"},
        {7, "     neuf ou six se transforment en même temps et donnent l'hexagramme"},
        {8, "     de destination. Dans ce cas, c'est le texte de l'hexagramme d'origine"},
        {9, "     en même temps que le texte de l'hexagramme de destination qui doit"},
        {10, "    être"},
        {11, "     consulté. On tient compte de ces deux textes puisque le nombre des"},
        {12, "     traits mutants est supérieur ou égal à celui des traits immuables."},
        {13, "     ( respectivement de  3  contre  3  )."}},
       18,
       0,
       11,
       3,
       2,
       0,
       "111000"},
      {"ThreeMutableLinesPointedLineFixedCountedUpAgainWithZoneMoves",
       "000OOO",
       "o",
       {{5, "     Le trait obtenu (n° 1 ) n'est pas l'un des  3  traits"},
        // The zone after the count is column 71: the row's last words run on to the next row.
        {6, "     mutants de l'hexagramme d'origine. Cependant, les   3            traits de"},
        {7, "valeur"},
        {8, "     neuf ou six se transforment en même temps et donnent l'hexagramme"},
        {9, "     de destination. Dans ce cas, c'est le texte de l'hexagramme d'origine"},
        {10, "     en même temps que le texte de l'hexagramme de destination qui doit"},
        {11, "    être"},
        {12, "     consulté. On tient compte de ces deux textes puisque le nombre des"},
        {13, "     traits mutants est supérieur ou égal à celui des traits immuables."},
        {14, "     ( respectivement de  3  contre  3  )."}},
       19,
       0,
       13,
       3,
       1,
       0,
       "000111"},
      {"SixYinMutableCountPastTheTopLine", "OOOOOO", "o", {}, 9, 0, 19, 6, 7, 0, "111111"},
      // Tessaval's rule for six mutable lines above the first message, which keeps its row.
      {"SixYangMutable",
       "IIIIII",
       "o",
       {{2, "     Dans ce cas, selon Tessaval, tous les traits"},
        {3, "     sont BIEN en mutation effective !"},
        {5, "     Le trait                1            est bien en mutation effective !"}},
       10,
       0,
       1,
       6,
       1,
       0,
       "000000"},
      {"SixMutableLinesOfBothKinds",
       "OIOIOI",
       "o",
       {{2, "     Dans ce cas, selon Tessaval, tous les traits"},
        {3, "     sont BIEN en mutation effective !"},
        {5, "     Le trait  3 est bien en mutation effective !"}},
       10,
       0,
       10,
       6,
       3,
       0,
       "101010"},
  };
  return cases;
}

class OutcomeScreen : public ::testing::TestWithParam<OutcomeCase> {
 protected:
  // The member initializer has already set dir_ when SetUp runs, so the fonts are in place before
  // the test starts the program.
  void SetUp() override { testing::WriteStartFonts(dir_); }
  std::filesystem::path dir_ = testing::FreshFolder();
};

TEST_P(OutcomeScreen, ShowsItsMessageWaitsBelowItAndHandsOverItsRecord) {
  const OutcomeCase& c = GetParam();
  // The first x closes the display of the six lines and the last one answers the outcome's key
  // wait.
  const auto run = RunZorvan(dir_, TypedCodes(c.codes) + "x" + c.answer + "x", "BASTIK2");
  const auto screens = ScreensOf(run.trace, "BASTIK2");
  // Six lines, the closing key, the question, the outcome's key wait, the hand-over.
  ASSERT_EQ(screens.size(), 10u) << run.result.err;

  // The parameter is const, so the key wait goes into a copy of its rows.
  Rows rows = c.rows;
  rows[c.key_wait_row] = kKeyWait;
  EXPECT_EQ(TrimmedRows(screens[8]), ScreenOf(rows));
  EXPECT_EQ(Cursor(screens[8]), (std::vector<int>{c.key_wait_row + 1, 1}));
  // The key wait leaves a cleared screen for the reading.
  EXPECT_EQ(TrimmedRows(screens[9]), ScreenOf({}));

  const auto handovers = testing::EventsOf(run.trace, "handover");
  ASSERT_EQ(handovers.size(), 1u);
  EXPECT_EQ(handovers[0]["from"].String(), "BASTIK2");
  EXPECT_EQ(handovers[0]["to"].String(), "LUMERA2");
  EXPECT_TRUE(handovers[0]["keep"].Bool());
  HandoverRecord expected;
  expected.LineCodes = c.codes;
  // Worked out from the codes, so the table has to spell out just the digits after the change.
  expected.PrimaryDigits = PrimaryDigitsOf(c.codes);
  expected.MutatedDigits = c.mutated_digits;
  expected.MethodFlag = c.method_flag;
  expected.ChangeNumber = c.change_number;
  expected.MutableCount = c.mutable_count;
  expected.EffectiveLine = c.effective_line;
  expected.SoleLineFlag = c.sole_line_flag;
  EXPECT_EQ(RecordOf(handovers[0]), expected);

  // LUMERA2 starts with that record, whatever becomes of the reading after.
  const auto starts = testing::EventsOf(run.trace, "start");
  // The first start is BASTIK2 itself, the second the program it hands over to. The test stops
  // here if the second is absent, since it is indexed next.
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1]["program"].String(), "LUMERA2");
  EXPECT_EQ(RecordOf(starts[1]), expected);
}

// The case name becomes part of the test's name, so it must be unique in the table and hold no
// blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(NumberOfChange, OutcomeScreen, ::testing::ValuesIn(OutcomeCases()),
                         [](const auto& test_case) { return test_case.param.name; });

TEST(ChangeQuestion, FillsRowsOneToSeventeenFromColumnFive) {
  const auto dir = testing::FreshFolder();
  testing::WriteStartFonts(dir);
  // 000000 has no mutable line, yet the question is still asked. The n declines it, and the last x
  // answers the key wait so that the run goes on to the hand-over.
  const auto run = RunZorvan(dir, TypedCodes("000000") + "xnx", "BASTIK2");
  const auto screens = ScreensOf(run.trace, "BASTIK2");
  ASSERT_EQ(screens.size(), 10u) << run.result.err;
  EXPECT_EQ(TrimmedRows(screens[7]),
            ScreenOf({
                {1, "                  Méthode du NOMBRE DU CHANGEMENT (O/N) ?"},
                {3, "          Cette méthode inventée par TESSAVAL est très ancienne."},
                {5, "          Longtemps perdue, récemment redécouverte,"},
                {6, "     elle est généralement considérée comme un perfectionnement"},
                {7, "     de la méthode ordinaire qui considère classiquement"},
                {8, "     que tous les traits mutables doivent muter automatiquement."},
                {10, "          Contrairement à celle-ci elle est plus SELECTIVE."},
                {11, "     Elle retient les seuls TRAITS mutables qui le soient"},
                {12, "     EFFECTIVEMENT selon la numérologie du changement,"},
                {13, "     ce qui induit généralement un AFFINEMENT de l'interprétation,"},
                {14, "     quitte à donner un HEXAGRAMME D'ARRIVEE différent..."},
                {17, "    (  « Pressez O pour Oui, ou sinon n'importe quelle touche » )"},
            }));
  // The question's last text is on row 17, and the cursor waits at the start of the row below it.
  EXPECT_EQ(Cursor(screens[7]), (std::vector<int>{18, 1}));
}

}  // namespace
}  // namespace zorvan
