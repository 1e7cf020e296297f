// SPDX-License-Identifier: GPL-3.0-or-later
// PALVIN1 through the real command: the screens of a cast, session.dat and the hand-over to
// DAVRIN1. Each road ends at the review's first key wait, where the key script runs out.
#include <gtest/gtest.h>

#include "casting/session_record.h"
#include "journal/journal_line.h"
#include "tests/casting/road.h"
#include "tests/support/cp437_text.h"
#include "tests/support/full_folder.h"

using zorvan::testing::Cp437Of;

namespace zorvan {
namespace {

using road::Row;
using road::Rows;
using road::RunTrace;
using road::Scratch;
using road::ScreenText;

const std::string kClock = "--clock=2004-03-14T09:05:41";
const std::string kStamp = " Le 14-03-04, 9 heures 5'";
const std::string kSixKeys = "abc{F2}e{Up}";  // two of them extended keys: one line each

// n of "─".
std::string Rule(int n) {
  std::string rule;
  for (int i = 0; i < n; ++i) rule += "─";
  return rule;
}

// The row of line n of the figure as the casting draws it.
std::string FigureRow(int n, char code) {
  const bool yang = code == '1' || code == 'I';
  return std::string(20, ' ') + std::to_string(n) + std::string(9, ' ') +
         (yang ? "▀▀▀▀▀▀▀▀▀" : "▀▀▀   ▀▀▀");
}

// The three items of session.dat's one line, read by the item rules; the line must be ended
// by CR LF and hold nothing else.
std::vector<std::string> SessionItems(const Scratch& scratch) {
  const std::string bytes = road::ReadWhole(scratch / "session.dat");
  EXPECT_TRUE(bytes.ends_with("\r\n")) << bytes;
  EXPECT_EQ(bytes.find("\r\n"), bytes.size() - 2) << "one line only";
  std::vector<std::string> items;
  std::size_t pos = 0;
  while (pos < bytes.size() && bytes[pos] == '"') {
    const std::size_t close = bytes.find('"', pos + 1);
    if (close == std::string::npos) break;
    items.push_back(bytes.substr(pos + 1, close - pos - 1));
    pos = close + 1;
    if (pos < bytes.size() && bytes[pos] == ',') ++pos;
  }
  EXPECT_EQ(bytes.substr(pos), "\r\n") << "three quoted fields, nothing else: " << bytes;
  return items;
}

// The screens PALVIN1 showed from the first line's prompt on: six casting screens, then the
// closing screen.
struct CastScreens {
  std::vector<Rows> lines;
  Rows closing;
};

CastScreens CastScreensOf(const RunTrace& run) {
  const std::vector<Rows> screens = run.Screens("PALVIN1");
  CastScreens cast;
  std::size_t i = 0;
  while (i < screens.size() && Row(screens[i], 13).find("TRAIT N°") == std::string::npos) ++i;
  for (; i < screens.size() && cast.lines.size() < 6; ++i) cast.lines.push_back(screens[i]);
  if (i < screens.size()) cast.closing = screens[i];
  return cast;
}

// What every cast leaves, whatever the method: the casting screens with the growing figure,
// the closing screen, a session.dat of the codes drawn, the stamp and the stored question,
// and the hand-over to DAVRIN1 with the record kept but empty.
void ExpectCast(const RunTrace& run, const Scratch& scratch, const std::string& stored_question) {
  EXPECT_EQ(run.exit_status, 3) << run.output;  // the review waits for a key
  const std::vector<std::string> items = SessionItems(scratch);
  ASSERT_EQ(items.size(), 3u);
  const std::string& codes = items[0];
  ASSERT_TRUE(IsCastLineString(codes)) << codes;
  EXPECT_EQ(items[1], kStamp);
  EXPECT_EQ(items[2], stored_question);

  const CastScreens cast = CastScreensOf(run);
  ASSERT_EQ(cast.lines.size(), 6u);
  for (int n = 1; n <= 6; ++n) {
    const Rows& screen = cast.lines[n - 1];
    EXPECT_EQ(Row(screen, 6), std::string(16, ' ') + "    Procédez maintenant au tirage.");
    EXPECT_EQ(Row(screen, 7), std::string(16, ' ') + "    " + Rule(29));
    EXPECT_EQ(Row(screen, 10), "    Presser une touche 6 fois de suite,");
    EXPECT_EQ(Row(screen, 11), "    pour construire votre Hexagramme :");
    EXPECT_EQ(Row(screen, 13), std::string(24, ' ') + "════► TRAIT N° " + std::to_string(n) + "  :")
        << ScreenText(screen);
    for (int k = 1; k <= 6; ++k) {
      EXPECT_EQ(Row(screen, 21 - k), k < n ? FigureRow(k, codes[k - 1]) : "") << ScreenText(screen);
    }
  }

  const Rows& closing = cast.closing;
  ASSERT_FALSE(closing.empty());
  EXPECT_EQ(Row(closing, 6), std::string(16, ' ') + "    Procédez maintenant au tirage.");
  EXPECT_EQ(Row(closing, 10), std::string(27, ' ') + "ALEA JACTA EST !");
  EXPECT_EQ(Row(closing, 11), "");
  EXPECT_EQ(Row(closing, 12), std::string(20, ' ') + "Voici construit votre hexagramme.");
  EXPECT_EQ(Row(closing, 13), std::string(20, ' ') + Rule(32));
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(Row(closing, 21 - k), FigureRow(k, codes[k - 1]));
  EXPECT_EQ(Row(closing, 23),
            std::string(19, ' ') + "     (...« PRESSEZ N'IMPORTE QUELLE TOUCHE ! »...)");

  const auto handovers = run.HandOvers();
  ASSERT_FALSE(handovers.empty());
  const road::Json& handover = *handovers[0];
  EXPECT_EQ(handover["from"].String(), "PALVIN1");
  EXPECT_EQ(handover["to"].String(), "DAVRIN1");
  EXPECT_TRUE(handover["keep"].Bool());
  EXPECT_EQ(handover["record"]["LineCodes"].String(), "");
  EXPECT_EQ(handover["record"]["MethodFlag"].Number(), 0);
}

TEST(Palvin1Road, DefaultMethodThenQuestionThenSixLines) {
  Scratch scratch;
  const RunTrace run = scratch.Zorvan("PALVIN1",
                                      "n"
                                      "Partir, ou rester ?{Enter}" +
                                          kSixKeys + "z",
                                      {kClock});
  ExpectCast(run, scratch, "Partir, ou rester ?");
  const std::vector<Rows> screens = run.Screens("PALVIN1");
  ASSERT_GE(screens.size(), 2u);

  const Rows& opening = screens[0];
  EXPECT_EQ(Row(opening, 1), "");
  EXPECT_EQ(Row(opening, 2), "    «   Tirage du ZORVAN divinatoire, " + kStamp + " »");
  EXPECT_EQ(Row(opening, 6), "    L'option par défaut au démarrage est la suivante :");
  EXPECT_EQ(Row(opening, 8), "    «Méthode des Pièces ET traits Vieux mutables»");
  EXPECT_EQ(Row(opening, 10), "     Il existe TROIS autres combinaisons");
  EXPECT_EQ(Row(opening, 11), "     Voulez-vous changer pour l'une d'entre elles (O/N) ?");
  EXPECT_EQ(Row(opening, 12), "    ( Pressez O pour Oui, ou sinon n'importe quelle touche )");
  EXPECT_EQ(Row(opening, 3), "    " + Rule(55));
  EXPECT_EQ(Row(opening, 9), "    " + Rule(45));

  // Straight to the question: no selection and no confirmation.
  const Rows& question = screens[1];
  EXPECT_EQ(Row(question, 1), "    « PRISE de DECISION par le ZORVAN »   " + kStamp);
  EXPECT_EQ(Row(question, 4), "      Formulez votre question sous une forme brève...");
  EXPECT_EQ(Cp437Of(Row(question, 12)), std::string(78, '\xB1'));
  EXPECT_EQ(Row(question, 14), "    «  ...puis validez par Entrée (◄────┘)»");
  for (const Rows& screen : screens) {
    EXPECT_EQ(ScreenText(screen).find("SELECTIONNEZ"), std::string::npos);
    EXPECT_EQ(ScreenText(screen).find("Vous avez sélectionné"), std::string::npos);
  }
}

// Through the selection screen: "o" or "O" opens it, a stray key redraws it, the digit picks
// the method and the confirmation names it.
TEST(Palvin1Road, EachMethodThroughTheSelectionScreen) {
  const char* confirmations[] = {
      "     «Méthode des Pièces ET traits Vieux mutables (par défaut)»",
      "     «Méthode des Pièces ET Traits JEUNES mutables»",
      "    «Méthode des BAGUETTES ET Traits Vieux mutables»",
      "    «Méthode des BAGUETTES ET Traits JEUNES mutables»",
  };
  std::string codes[4];
  for (int option = 0; option < 4; ++option) {
    SCOPED_TRACE("option " + std::to_string(option));
    Scratch scratch;
    const std::string open = option % 2 == 0 ? "o" : "O";
    const RunTrace run = scratch.Zorvan(
        "PALVIN1", open + "x" + std::to_string(option) + "k" + "Q ?{Enter}" + kSixKeys + "z",
        {kClock});
    ExpectCast(run, scratch, "Q ?");
    codes[option] = SessionItems(scratch).at(0);

    const std::vector<Rows> screens = run.Screens("PALVIN1");
    ASSERT_GE(screens.size(), 4u);
    for (int i : {1, 2}) {  // drawn, then redrawn after the stray key
      const Rows& selection = screens[i];
      EXPECT_EQ(Row(selection, 2), std::string(14, ' ') + "    SELECTIONNEZ L'OPTION DESIREE,");
      EXPECT_EQ(Row(selection, 3),
                std::string(14, ' ') + "    en tapant le numéro correspondant ; 0, 1, 2, ou 3 : »");
      EXPECT_EQ(Row(selection, 7),
                "    ( 0 ): «Méthode des Pièces ET traits Vieux mutables (par défaut)»");
      EXPECT_EQ(Row(selection, 10), "    ( 1 ): «Méthode des Pièces ET Traits JEUNES mutables»");
      EXPECT_EQ(Row(selection, 13), "    ( 2 ): «Méthode des BAGUETTES ET Traits Vieux mutables»");
      EXPECT_EQ(Row(selection, 16), "    ( 3 ): «Méthode des BAGUETTES ET Traits JEUNES mutables»");
    }
    const Rows& confirmation = screens[3];
    EXPECT_EQ(Row(confirmation, 3), "    Vous avez sélectionné l'option de tirage :");
    EXPECT_EQ(Row(confirmation, 5), confirmations[option]);
    EXPECT_EQ(Row(confirmation, 6), "     " + Rule(47));
    EXPECT_EQ(Row(confirmation, 7), "     (...« PRESSEZ N'IMPORTE QUELLE TOUCHE ! »...)");
  }
  // The same keys at the same times give the same draws, so the methods of one instrument
  // differ only in which lines mutate: young where the other has old, and the reverse.
  auto swapped = [](std::string text) {
    for (char& c : text) c = c == 'I' ? '1' : c == '1' ? 'I' : c == '0' ? 'O' : '0';
    return text;
  };
  EXPECT_EQ(codes[1], swapped(codes[0]));
  EXPECT_EQ(codes[3], swapped(codes[2]));
}

TEST(Palvin1Road, AQuestionOfSeventyOneIsAskedAgainAndSeventyIsTaken) {
  Scratch scratch;
  const std::string seventy_one(71, 'q');
  const std::string seventy = std::string(69, 'r') + "?";
  const RunTrace run = scratch.Zorvan(
      "PALVIN1", "n" + seventy_one + "{Enter}" + "k" + seventy + "{Enter}" + kSixKeys + "z",
      {kClock});
  ExpectCast(run, scratch, seventy);
  const std::vector<Rows> screens = run.Screens("PALVIN1");
  ASSERT_GE(screens.size(), 4u);
  EXPECT_EQ(Row(screens[2], 1), "     Texte trop long. Frappez une touche pour recommencer...");
  EXPECT_EQ(Row(screens[2], 2), "     (...« PRESSEZ N'IMPORTE QUELLE TOUCHE ! »...)");
  // The question screen again, with the same stamp.
  EXPECT_EQ(Row(screens[3], 1), "    « PRISE de DECISION par le ZORVAN »   " + kStamp);
}

TEST(Palvin1Road, AnEmptyQuestionIsStoredAsAnEmptyField) {
  Scratch scratch;
  const RunTrace run = scratch.Zorvan("PALVIN1", "n{Enter}" + kSixKeys + "z", {kClock});
  ExpectCast(run, scratch, "");
  EXPECT_TRUE(road::ReadWhole(scratch / "session.dat").ends_with(",\"\"\r\n"));
}

// The question is typed in French: its accents are stored as code page 437 bytes, and a
// double quote as a guillemet, so that the stored question reads back whole.
TEST(Palvin1Road, AccentsAndDoubleQuotesComeBackWhole) {
  Scratch scratch;
  const RunTrace run = scratch.Zorvan("PALVIN1",
                                      "n"
                                      "Le projet \"Été\" réussira-t-il, à Noël ?{Enter}" +
                                          kSixKeys + "z",
                                      {kClock});
  ExpectCast(run, scratch, Cp437Of("Le projet «Été» réussira-t-il, à Noël ?"));
}

TEST(Palvin1Road, ASecondCastReplacesTheFirst) {
  Scratch scratch;
  scratch.Zorvan("PALVIN1", "nPremier ?{Enter}" + kSixKeys + "z", {kClock});
  const RunTrace run = scratch.Zorvan("PALVIN1", "nSecond ?{Enter}" + kSixKeys + "z", {kClock});
  ExpectCast(run, scratch, "Second ?");
}

// A session.dat that cannot be written ends the run with the console's message, before the
// closing screen and the hand-over, and the previous cast stays as it was (the journal holds it
// too, so that nothing waits in session.dat for the journal). The disk is full.
TEST(Palvin1Road, AFailedWriteKeepsThePreviousCast) {
  Scratch scratch;
  const std::string previous = "\"I10O01\",\" Le 01-01-00, 12 heures 0'\",\"Avant ?\"\r\n";
  const std::string journal =
      EntryLine(EntryOfSessionRecord({"I10O01", " Le 01-01-00, 12 heures 0'", "Avant ?"})) + "\r\n";
  const testing::FullFolder full(scratch / "full",
                                 {{"session.dat", previous}, {"carnet.dat", journal}});
  if (!full.mounted()) GTEST_SKIP() << testing::FullFolder::kSkipReason;
  const RunTrace run =
      scratch.ZorvanOn(scratch / "full", "PALVIN1", "nPartir ?{Enter}" + kSixKeys + "z", {kClock});
  EXPECT_EQ(run.exit_status, 2) << run.output;
  EXPECT_NE(run.output.find("session.dat"), std::string::npos) << run.output;
  EXPECT_EQ(road::ReadWhole(scratch / "full" / "session.dat"), previous);
  // The journal, written first, took the cast when its last block had room for the line.
  const std::string kept = road::ReadWhole(scratch / "full" / "carnet.dat");
  EXPECT_TRUE(kept == journal ||
              (kept.starts_with(journal) && kept.find("\"Partir ?\"") != std::string::npos))
      << kept;
  EXPECT_TRUE(run.HandOvers().empty());
  for (const Rows& screen : run.Screens("PALVIN1")) {
    EXPECT_EQ(ScreenText(screen).find("ALEA JACTA EST"), std::string::npos);
  }
  EXPECT_EQ(run.Events("error").size(), 1u);
}

}  // namespace
}  // namespace zorvan
