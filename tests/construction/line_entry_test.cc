// SPDX-License-Identifier: GPL-3.0-or-later
// The line entry of BASTIK2: the heading, the prompt, the retries and the figure as it grows,
// run through the `zorvan` command and read back from its trace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/line_entry.h"
#include "tests/construction/program_run.h"

namespace zorvan {
namespace {

using testing::Cells;
using testing::Cursor;
using testing::RecordOf;
using testing::RunZorvan;
using testing::ScreenOf;
using testing::ScreensOf;
using testing::TrimmedRows;
using testing::TypedCodes;
using testing::TypedLines;
using Rows = std::map<int, std::string>;

TEST(LineEntry, EachEntryIsComparedWholeAndCaseSensitively) {
  struct Case {
    const char* entry;
    bool accepted;
    char code = 0, mutated = 0, primary = 0;
    bool yang = false;
  };
  const std::vector<Case> cases = {
      {"I", true, 'I', '0', '1', true},
      {"i", true, 'I', '0', '1', true},
      {"1", true, '1', '1', '1', true},
      {"0", true, '0', '0', '0', false},
      {"O", true, 'O', '1', '0', false},
      {"o", true, 'O', '1', '0', false},
      {"", false},
      {"2", false},
      {"OO", false},
      {"l", false},
      {" i", false},
      {"I0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const auto line = ReadLineEntry(c.entry);
    ASSERT_EQ(line.has_value(), c.accepted);
    if (!line) continue;
    EXPECT_EQ(line->code, c.code);
    EXPECT_EQ(line->mutated, c.mutated);
    EXPECT_EQ(line->primary, c.primary);
    EXPECT_EQ(line->yang, c.yang);
  }
}

const Rows& Heading() {
  static const Rows rows = {
      {2, "    Construction de Bas en Haut des traits 1 à 6 de votre hexagramme"},
      {3, "    ────────────────────────────────────────────────────────────────"},
      {5, "    SÉLECTIONNEZ au clavier :"},
      {6, "    «0» pour un trait YIN ; «1» pour un trait YANG ;"},
      {7, "    «O» pour un trait YIN MUABLE ; «I» pour un trait YANG MUABLE"},
      {8, "     VALIDEZ (touche ENTRÉE)"},
  };
  return rows;
}

std::string Prompt(int n) {
  return std::string(24, ' ') + "════► TRAIT N° " + std::to_string(n) + "  :";
}
const std::string kEncore = std::string(32, ' ') + "ENCORE !...";
const std::string kError = "Erreur; «01IOio» seuls permis: recommencez pour ce trait !";

// The number at column 21 (printed from column 20) and the bar from column 30.
std::string Bar(int n, bool yang) {
  return std::string(20, ' ') + std::to_string(n) + std::string(9, ' ') +
         (yang ? "▀▀▀▀▀▀▀▀▀" : "▀▀▀   ▀▀▀");
}

std::string Repeat(const std::string& text, int n) {
  std::string repeated;
  for (int i = 0; i < n; ++i) repeated += text;
  return repeated;
}

Rows With(Rows rows, const Rows& more) {
  for (const auto& [r, text] : more) rows[r] = text;
  return rows;
}

class LineEntryRun : public ::testing::Test {
 protected:
  void SetUp() override { testing::WriteStartFonts(dir_); }
  std::filesystem::path dir_ = testing::FreshFolder();
};

TEST_F(LineEntryRun, HeadingPromptAndTheFigureGrowingFromTheBottom) {
  // From the bottom up: I, 1, 0, O, 0, 1; then the closing key, the method declined, the last
  // key.
  const auto run = RunZorvan(dir_, TypedCodes("I10O01") + "xnx", "BASTIK2");
  const auto screens = ScreensOf(run.trace, "BASTIK2");
  ASSERT_GE(screens.size(), 9u) << run.result.err;

  // Before the first line: the heading and the prompt, nothing else, on blue.
  EXPECT_EQ(TrimmedRows(screens[0]), ScreenOf(With(Heading(), {{13, Prompt(1)}})));
  EXPECT_EQ(Cells(screens[0], 13, 25, 21), "════► TRAIT N° 1  :  ");
  EXPECT_EQ(Cursor(screens[0]), (std::vector<int>{13, 42}));
  for (int r = 0; r < 25; ++r) {
    EXPECT_EQ(screens[0]["attrs"][r].String(), Repeat("17", 80)) << "row " << r + 1;
  }

  const std::vector<bool> yang = {true, true, false, false, false, true};
  Rows figure;
  for (int n = 1; n <= 5; ++n) {
    figure[21 - n] = Bar(n, yang[n - 1]);
    SCOPED_TRACE("before line " + std::to_string(n + 1));
    EXPECT_EQ(TrimmedRows(screens[n]),
              ScreenOf(With(With(Heading(), figure), {{12, kEncore}, {13, Prompt(n + 1)}})));
  }
  figure[15] = Bar(6, true);

  // The closing: its two texts cover the message and the prompt rows; the key wait on row 23.
  EXPECT_EQ(TrimmedRows(screens[6]),
            ScreenOf(With(With(Heading(), figure),
                          {{12, std::string(23, ' ') + "Voici construit votre hexagramme."},
                           {13, std::string(23, ' ') + Repeat("─", 32)},
                           {23, std::string(19, ' ') +
                                    "     (...« PRESSEZ N'IMPORTE QUELLE TOUCHE ! »...)"}})));
  EXPECT_EQ(Cells(screens[6], 12, 24, 33), "Voici construit votre hexagramme.");

  const auto handovers = testing::EventsOf(run.trace, "handover");
  ASSERT_EQ(handovers.size(), 1u);
  EXPECT_EQ(RecordOf(handovers[0]).LineCodes, "I10O01");
  EXPECT_EQ(RecordOf(handovers[0]).PrimaryDigits, "110001");
  EXPECT_EQ(RecordOf(handovers[0]).MutatedDigits, "010101");
}

TEST_F(LineEntryRun, RejectedEntriesAskAgainForTheSameLineAndAppendNothing) {
  // Six rejected attempts (a line of two items among them), then lower-case codes and one
  // typed with blanks around it.
  const auto run = RunZorvan(
      dir_,
      TypedLines({"2", "OO", "", "l", "I,1", "longtexte", "  i  ", "o", "1", "0", "O", "I"}) +
          "xnx",
      "BASTIK2");
  const auto screens = ScreensOf(run.trace, "BASTIK2");
  ASSERT_GE(screens.size(), 13u) << run.result.err;
  for (int attempt = 1; attempt <= 6; ++attempt) {
    SCOPED_TRACE("after rejected attempt " + std::to_string(attempt));
    auto rows = TrimmedRows(screens[attempt]);
    EXPECT_EQ(rows[11], kError);
    if (attempt == 6) {
      // The prompt covers columns 25 to 45; the rest of a longer entry stays beside it.
      EXPECT_EQ(rows[12], Prompt(1) + "  texte");
      rows[12] = Prompt(1);
    }
    EXPECT_EQ(rows, ScreenOf(With(Heading(), {{12, kError}, {13, Prompt(1)}})));
  }
  // The first accepted entry: the error text covered, line 1 drawn, line 2 asked for; the
  // entry's first blanks were typed over the rest of the long one.
  EXPECT_EQ(
      TrimmedRows(screens[7]),
      ScreenOf(With(Heading(), {{12, kEncore}, {13, Prompt(2) + "   exte"}, {20, Bar(1, true)}})));

  const auto handovers = testing::EventsOf(run.trace, "handover");
  ASSERT_EQ(handovers.size(), 1u);
  const HandoverRecord record = RecordOf(handovers[0]);
  EXPECT_EQ(record.LineCodes, "IO10OI");
  EXPECT_EQ(record.PrimaryDigits, "101001");
  EXPECT_EQ(record.MutatedDigits, "011010");
}

TEST_F(LineEntryRun, ARecordGivenAtTheStartIsNotAppendedTo) {
  const auto run = RunZorvan(dir_, TypedCodes("111111") + "xnx", "BASTIK2",
                             {R"(--record="I10O01","010101","110001",1,14,2,2,1)"});
  const auto handovers = testing::EventsOf(run.trace, "handover");
  ASSERT_EQ(handovers.size(), 1u) << run.result.err;
  HandoverRecord expected;
  expected.LineCodes = expected.PrimaryDigits = expected.MutatedDigits = "111111";
  EXPECT_EQ(RecordOf(handovers[0]), expected);
}

}  // namespace
}  // namespace zorvan
