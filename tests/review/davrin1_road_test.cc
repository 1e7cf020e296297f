// SPDX-License-Identifier: GPL-3.0-or-later
// DAVRIN1 through the real command: the stored cast shown, the number-of-change question,
// the record handed to LUMERA1; and, with no cast to show, the screen that says so and the
// way back to the menu.
#include <gtest/gtest.h>

#include "journal/journal.h"
#include "tests/casting/road.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::Cp437Of;

namespace zorvan {
namespace {

using road::Row;
using road::Rows;
using road::RunTrace;
using road::Scratch;
using road::ScreenText;

const std::string kStamp = " Le 14-03-04, 9 heures 5'";

std::string SessionLine(const std::string& codes, const std::string& question) {
  return "\"" + codes + "\",\"" + kStamp + "\",\"" + question + "\"\r\n";
}

// The first hand-over of the run; it fails the test when there is none.
const road::Json& FirstHandOver(const RunTrace& run) {
  const auto handovers = run.HandOvers();
  if (handovers.empty()) throw std::runtime_error("no hand-over; output: " + run.output);
  return *handovers.front();
}

// No error before the review hands over (whatever the program it starts does after).
void ExpectNoErrorBeforeHandOver(const RunTrace& run) {
  for (const road::Json& event : run.events) {
    const std::string ev = event["ev"].String();
    if (ev == "handover") return;
    EXPECT_NE(ev, "error") << event["message"].String();
  }
}

void ExpectNoCastScreen(const RunTrace& run, const std::string& why) {
  ExpectNoErrorBeforeHandOver(run);
  const std::vector<Rows> screens = run.Screens("DAVRIN1");
  ASSERT_FALSE(screens.empty()) << run.output;
  const Rows& screen = screens.front();
  const std::string text = ScreenText(screen);
  EXPECT_EQ(Row(screen, 2), "    «   Revoir le tirage précédent   »");
  EXPECT_EQ(Row(screen, 7), "      Il n'y a pas de tirage précédent à revoir.") << text;
  EXPECT_NE(text.find(why), std::string::npos) << text;
  // Each reason keeps to its two rows, whatever is wrong with the file.
  EXPECT_EQ(Row(screen, 11), "") << text;
  EXPECT_EQ(Row(screen, 12), "      Choisissez « Nouveau tirage » au menu pour en effectuer un.")
      << text;
  EXPECT_EQ(Row(screen, 23),
            std::string(19, ' ') + "     (...« PRESSEZ N'IMPORTE QUELLE TOUCHE ! »...)");
  const road::Json& handover = FirstHandOver(run);
  EXPECT_EQ(handover["from"].String(), "DAVRIN1");
  EXPECT_EQ(handover["to"].String(), "MELUSOR");
  EXPECT_FALSE(handover["keep"].Bool());
}

TEST(Davrin1Road, NoSessionFileSaysSoAndGoesBackToTheMenu) {
  Scratch scratch;
  const RunTrace run = scratch.Zorvan("DAVRIN1", "k");
  ExpectNoCastScreen(run, "n'existe pas encore.");
  EXPECT_TRUE(run.Events("open").empty());
}

// A session.dat that holds no cast, whatever is wrong with it, is read without ending the run.
TEST(Davrin1Road, ADamagedSessionFileSaysSoAndGoesBackToTheMenu) {
  std::string binary;
  for (int i = 0; i < 512; ++i) binary += static_cast<char>((i * 151 + 7) % 256);
  const struct {
    const char* what;
    std::string bytes;
    const char* why;
  } files[] = {
      {"empty", "", "il est vide."},
      {"only line ends", "\r\n\r\n   \r\n", "il est vide."},
      {"one item", "\"I10O01\"\r\n", "il ne contient pas les trois textes"},
      {"two items", "\"I10O01\",\" Le 14-03-04, 9 heures 5'\"\r\n",
       "il ne contient pas les trois textes"},
      {"five codes", SessionLine("I10O0", "Partir ?"), "par six traits"},
      {"seven codes", SessionLine("I10O011", "Partir ?"), "par six traits"},
      {"foreign codes", SessionLine("I10X01", "Partir ?"), "par six traits"},
      {"a quote left open", "\"I10O01,\" Le 14-03-04\",\"Partir ?\r\n", "illisible"},
      {"bytes of every kind", binary, "illisible"},
      {"an end-of-text byte only", "\x1A", "il est vide."},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.what);
    Scratch scratch;
    road::WriteWhole(scratch / "session.dat", file.bytes);
    const RunTrace run = scratch.Zorvan("DAVRIN1", "k");
    ExpectNoCastScreen(run, file.why);
    EXPECT_EQ(road::ReadWhole(scratch / "session.dat"), file.bytes) << "left as it was";
  }
}

// Something other than a readable file in its place: a directory, or a file that cannot be read
// to its end (a link to a file of the system that tells no size).
TEST(Davrin1Road, WhatIsNoReadableFileIsNoCast) {
  const struct {
    const char* what;
    void (*make)(const std::filesystem::path&);
    const char* why;
  } places[] = {
      {"a directory", [](const auto& path) { std::filesystem::create_directory(path); },
       "n'existe pas encore."},
      {"a file that cannot be read",
       [](const auto& path) { std::filesystem::create_symlink("/proc/self/mem", path); },
       "est illisible : sa lecture a échoué."},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.what);
    Scratch scratch;
    place.make(scratch / "session.dat");
    ExpectNoCastScreen(scratch.Zorvan("DAVRIN1", "k"), place.why);
  }
}

// The review's first screen: the stamp in the casting's title, the question, and the six
// lines where the casting drew them.
TEST(Davrin1Road, TheStoredCastIsShownAsTheCastingDrewIt) {
  Scratch scratch;
  road::WriteWhole(scratch / "SESSION.DAT",
                   SessionLine("I10O01", Cp437Of("Le projet «Été» réussira-t-il, à Noël ?")));
  const RunTrace run = scratch.Zorvan("DAVRIN1", "");
  EXPECT_EQ(run.exit_status, 3) << run.output;
  const std::vector<Rows> screens = run.Screens("DAVRIN1");
  ASSERT_FALSE(screens.empty());
  const Rows& screen = screens.front();
  EXPECT_EQ(Row(screen, 2), "    «   Tirage du ZORVAN divinatoire, " + kStamp + " »");
  EXPECT_EQ(Row(screen, 6), "      Rappel de votre dernier tirage. La question posée était :");
  EXPECT_EQ(Row(screen, 8), "    Le projet «Été» réussira-t-il, à Noël ?");
  EXPECT_EQ(Row(screen, 12), "    Voici l'hexagramme qui fut alors construit :");
  const std::string yang = std::string(9, ' ') + "▀▀▀▀▀▀▀▀▀";
  const std::string yin = std::string(9, ' ') + "▀▀▀   ▀▀▀";
  const std::string bars[] = {yang, yang, yin, yin, yin, yang};  // I 1 0 O 0 1
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(Row(screen, 21 - n), std::string(20, ' ') + std::to_string(n) + bars[n - 1])
        << ScreenText(screen);
  }
  EXPECT_EQ(Row(screen, 23),
            std::string(19, ' ') + "     (...« PRESSEZ N'IMPORTE QUELLE TOUCHE ! »...)");
}

TEST(Davrin1Road, AnEmptyQuestionIsShownAsNoQuestion) {
  Scratch scratch;
  road::WriteWhole(scratch / "session.dat", SessionLine("000000", ""));
  const std::vector<Rows> screens = scratch.Zorvan("DAVRIN1", "").Screens("DAVRIN1");
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(Row(screens.front(), 8), "      ( aucune question n'a été formulée )");
}

// The stamp and the question keep to their rows above the figure: the casting writes at most 32
// and 70 characters, and a longer one (a file edited by hand) is cut to that, its end "...".
TEST(Davrin1Road, AnOverlongStampOrQuestionIsCutToItsRow) {
  const std::string stamp32 = kStamp + std::string(32 - kStamp.size(), '.');
  const std::string question70(70, 'q');
  const struct {
    const char* what;
    std::string stamp, question;
    std::string shown_stamp, shown_question;
  } cases[] = {
      {"both at their longest", stamp32, question70, stamp32, question70},
      {"both one over", stamp32 + "i", question70 + "r", stamp32.substr(0, 29) + "...",
       question70.substr(0, 67) + "..."},
      {"both far over", stamp32 + std::string(40, 'i'), question70 + std::string(200, 'r'),
       stamp32.substr(0, 29) + "...", question70.substr(0, 67) + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scratch scratch;
    road::WriteWhole(scratch / "session.dat",
                     "\"I10O01\",\"" + c.stamp + "\",\"" + c.question + "\"\r\n");
    const std::vector<Rows> screens = scratch.Zorvan("DAVRIN1", "").Screens("DAVRIN1");
    ASSERT_FALSE(screens.empty());
    const Rows& screen = screens.front();
    EXPECT_EQ(Row(screen, 2), "    «   Tirage du ZORVAN divinatoire, " + c.shown_stamp + " »")
        << ScreenText(screen);
    EXPECT_EQ(Row(screen, 8), "    " + c.shown_question) << ScreenText(screen);
    EXPECT_EQ(Row(screen, 9), "") << ScreenText(screen);
  }
}

struct RecordCase {
  const char* codes;
  const char* answer;  // to the number-of-change question
  const char* mutated;
  const char* primary;
  double method_flag, change_number, mutable_count, effective_line, sole_line_flag;
};

// The record LUMERA1 receives, the method declined and accepted.
TEST(Davrin1Road, TheRecordHandedToTheReading) {
  const RecordCase cases[] = {
      {"I10O01", "n", "010101", "110001", 0, 0, 0, 0, 0},
      {"OOOOOO", "{Esc}", "111111", "000000", 0, 0, 0, 0, 0},
      {"0000OI", "o", "000011", "000001", 1, 8, 2, 5, 0},
      {"000OII", "O", "000010", "000011", 1, 7, 3, 6, 1},
      {"00000O", "O", "000000", "000000", 1, 9, 1, 4, 0},
      {"IIIIII", "O", "000000", "111111", 0, 1, 6, 1, 0},
      {"OOOOOO", "O", "111111", "000000", 0, 19, 6, 7, 0},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(std::string(c.codes) + " " + c.answer);
    Scratch scratch;
    road::WriteWhole(scratch / "session.dat", SessionLine(c.codes, "Partir ?"));
    const RunTrace run = scratch.Zorvan("DAVRIN1", std::string("k") + c.answer + "z");
    ExpectNoErrorBeforeHandOver(run);
    const road::Json& handover = FirstHandOver(run);
    EXPECT_EQ(handover["from"].String(), "DAVRIN1");
    EXPECT_EQ(handover["to"].String(), "LUMERA1");
    EXPECT_TRUE(handover["keep"].Bool());
    const road::Json& record = handover["record"];
    EXPECT_EQ(record["LineCodes"].String(), c.codes);
    EXPECT_EQ(record["MutatedDigits"].String(), c.mutated);
    EXPECT_EQ(record["PrimaryDigits"].String(), c.primary);
    EXPECT_EQ(record["MethodFlag"].Number(), c.method_flag);
    EXPECT_EQ(record["ChangeNumber"].Number(), c.change_number);
    EXPECT_EQ(record["MutableCount"].Number(), c.mutable_count);
    EXPECT_EQ(record["EffectiveLine"].Number(), c.effective_line);
    EXPECT_EQ(record["SoleLineFlag"].Number(), c.sole_line_flag);

    // The construction's own question screen, then its key wait before the hand-over.
    const std::vector<Rows> screens = run.Screens("DAVRIN1");
    ASSERT_GE(screens.size(), 3u);
    EXPECT_EQ(Row(screens[1], 1), "                  Méthode du NOMBRE DU CHANGEMENT (O/N) ?");
    EXPECT_NE(ScreenText(screens[2]).find("(...« PRESSEZ N'IMPORTE QUELLE TOUCHE ! »...)"),
              std::string::npos);
  }
}

// The row that pages through the journal keeps to its row whatever the numbers: a long one
// starts further left, the key prompt under it is left whole.
TEST(Davrin1Road, ThePagingRowStaysOnItsRow) {
  Scratch scratch;
  std::string bytes;
  for (int n = 1; n <= 120; ++n) {
    JournalEntry entry;
    entry.kind = EntryKind::kConstruction;
    entry.stamp = kStamp;
    entry.line_codes = "I10O01";
    entry.record = RecordWithEveryLine(entry.line_codes);
    bytes += EntryLine(entry) + "\r\n";
  }
  road::WriteWhole(scratch / "carnet.dat", bytes);
  const RunTrace run = scratch.Zorvan("DAVRIN1", "{Home}");
  const std::vector<Rows> screens = run.Screens("DAVRIN1");
  ASSERT_GE(screens.size(), 2u) << run.output;
  const struct {
    std::string paging;
    std::size_t column;
  } cases[] = {{"Construction 120 sur 120 - PgPréc / PgSuiv pour feuilleter", 22},
               {"Construction 1 sur 120 - PgPréc / PgSuiv pour feuilleter", 24}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Row(screens[i], 22), std::string(cases[i].column, ' ') + cases[i].paging)
        << ScreenText(screens[i]);
    EXPECT_EQ(Row(screens[i], 23),
              std::string(24, ' ') + "(...« PRESSEZ N'IMPORTE QUELLE TOUCHE ! »...)");
  }
}

}  // namespace
}  // namespace zorvan
