// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a past consultation in the review: Home and End go to the oldest and the newest, L
// opens the list of them, fifteen a page, newest first; the arrows and PgPréc / PgSuiv move
// through it, letters typed keep the consultations whose question holds the words, Entrée
// hands the one chosen to the reading, Échap goes back. The plain console says the list.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "journal/journal.h"
#include "tests/casting/road.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::Cp437Of;

namespace zorvan {
namespace {

using road::Row;
using road::Rows;
using road::RunTrace;
using road::ScreenText;

// Checks the list by running the command on a journal of forty entries built by formula, so that a
// test can work out an entry's question, date and codes from its number alone. The fixture writes
// that journal before each test; scripted keys then drive the run, and the recorded screens are
// turned back into entry numbers to compare. The hand-over test also reads the journal again after
// the run, and the plain console test goes through the shell and searches the printed text.
constexpr int kEntries = 40;
const char* const kQuestions[] = {"Que dire de l'amour ?", "Le travail, enfin ?", "Partir en été ?",
                                  "La maison ?"};
// Same cycle of four as the questions, so entry 36 takes index 35 % 4 = 3, "OOIIO1". The hand-over
// test relies on that one holding O and I, the lines that change.
const char* const kCodes[] = {"I10O01", "000000", "111111", "OOIIO1"};

std::string Question(int n) {
  return kQuestions[(n - 1) % 4] + std::string(" ") + std::to_string(n);
}

class ConsultationList : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string bytes;
    for (int n = 1; n <= kEntries; ++n) {
      // The kind is left at its default, which the review shows as "Tirage".
      JournalEntry entry;
      char stamp[40];
      // The day stays within 1 to 28: entry 40 gives 40 % 28 + 1 = 13 and entry 26 gives 27. Entry
      // 28 falls back to day 01, so dates do not follow entry numbers, and the order expected of
      // the list is that of the journal.
      std::snprintf(stamp, sizeof stamp, " Le %02d-03-04, 9 heures 5'", n % 28 + 1);
      entry.stamp = stamp;
      entry.question = Cp437Of(Question(n));
      entry.line_codes = kCodes[(n - 1) % 4];
      entry.casting_option = 0;
      // Built from the codes, so line_codes has to be set first.
      entry.record = RecordWithEveryLine(entry.line_codes);
      bytes += EntryLine(entry) + "\r\n";
    }
    road::WriteWhole(scratch_ / "carnet.dat", bytes);
  }
  // The entry numbers a list screen shows, top to bottom.
  // The number a row of the list starts with, after the frame and the mark of the chosen one.
  static int NumberOf(const std::string& row) {
    // Offsets here are in bytes and the frame and mark take several each in UTF-8, hence the steps
    // by size() and not by 1.
    std::size_t at = row.find("║");
    if (at == std::string::npos) return 0;
    at += std::string("║").size();
    if (row.compare(at, std::string("»").size(), "»") == 0) at += std::string("»").size();
    // atoi skips the padding and stops after the digits, so "║»      40  13-03-04" gives 40. A row
    // with no number there, blank or a message, gives 0, which Listed leaves out.
    return std::atoi(row.c_str() + at);
  }
  static std::vector<int> Listed(const Rows& screen) {
    std::vector<int> numbers;
    // Rows 7 to 21 are the fifteen rows of a page.
    for (int r = 7; r <= 21; ++r) {
      if (const int number = NumberOf(Row(screen, r)); number > 0) numbers.push_back(number);
    }
    return numbers;
  }
  // Counts down with both ends included, as the list does: Range(40, 26) is one full page of
  // fifteen.
  static std::vector<int> Range(int from, int to) {
    std::vector<int> numbers;
    for (int n = from; n >= to; --n) numbers.push_back(n);
    return numbers;
  }
  // The entry the row marked as chosen shows.
  static int Chosen(const Rows& screen) {
    for (int r = 7; r <= 21; ++r) {
      const std::string row = Row(screen, r);
      // The mark counts only right after the frame, so a » inside a question is not taken for it.
      if (row.find("║»") != std::string::npos) return NumberOf(row);
    }
    return 0;
  }

  road::Scratch scratch_;
};

TEST_F(ConsultationList, HomeAndEndGoToTheOldestAndTheNewest) {
  const RunTrace run = scratch_.Zorvan("DAVRIN1", "{Home}{PgDn}{End}{Home}");
  // The first screen is drawn before any key, so four keys give five screens.
  const std::vector<Rows> screens = run.Screens("DAVRIN1");
  ASSERT_GE(screens.size(), 5u) << run.output;
  const char* shown[] = {"Tirage 40 sur 40", "Tirage 1 sur 40", "Tirage 2 sur 40",
                         "Tirage 40 sur 40", "Tirage 1 sur 40"};
  for (std::size_t i = 0; i < std::size(shown); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Row(screens[i], 22).substr(24, std::string(shown[i]).size()), shown[i])
        << ScreenText(screens[i]);
    EXPECT_EQ(Row(screens[i], 24),
              std::string(24, ' ') + "Début / Fin : le premier, le dernier - L = liste");
  }
  EXPECT_EQ(Row(screens[1], 8), "    " + Question(1));
}

TEST_F(ConsultationList, FifteenAPageNewestFirst) {
  const RunTrace run =
      scratch_.Zorvan("DAVRIN1", "L{PgDn}{PgDn}{PgDn}{PgUp}{Up}{Up}{Home}{Down}{End}");
  const std::vector<Rows> screens = run.Screens("DAVRIN1");
  // Ten keys after the review's own screen, which is screens[0]; the list starts at screens[1].
  ASSERT_GE(screens.size(), 11u) << run.output;
  const Rows& first = screens[1];
  EXPECT_EQ(Row(first, 2), "    «   Liste des consultations   »") << ScreenText(first);
  EXPECT_EQ(Row(first, 7),
            "    ║»      40  13-03-04  9h05  " + Question(40) + std::string(29, ' ') + "║")
      << ScreenText(first);
  EXPECT_EQ(Row(first, 23), "    Page 1 sur 3 - 40 consultations");
  // A page key moves the choice by fifteen and stops at the ends: 40, 25, 10, then 1 where 10 - 15
  // would pass the last row. PgUp from 1 gives 16, on page 2. Home means the newest here, while in
  // the paging it means the oldest.
  const struct {
    std::vector<int> listed;
    int chosen;
    const char* page;
  } expected[] = {
      {Range(40, 26), 40, "Page 1 sur 3"}, {Range(25, 11), 25, "Page 2 sur 3"},
      {Range(10, 1), 10, "Page 3 sur 3"},  {Range(10, 1), 1, "Page 3 sur 3"},
      {Range(25, 11), 16, "Page 2 sur 3"}, {Range(25, 11), 17, "Page 2 sur 3"},
      {Range(25, 11), 18, "Page 2 sur 3"}, {Range(40, 26), 40, "Page 1 sur 3"},
      {Range(40, 26), 39, "Page 1 sur 3"}, {Range(10, 1), 1, "Page 3 sur 3"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const Rows& screen = screens[i + 1];
    EXPECT_EQ(Listed(screen), expected[i].listed) << ScreenText(screen);
    EXPECT_EQ(Chosen(screen), expected[i].chosen) << ScreenText(screen);
    EXPECT_EQ(Row(screen, 23).substr(4, 12), expected[i].page);
  }
}

TEST_F(ConsultationList, TypedWordsKeepTheQuestionsThatHoldThem) {
  // Case and accents do not count, so "ETE" finds "été". Each word is looked for on its own and
  // from the start of a word: "été 1" keeps 19, 15 and 11 but not 31, and "maison 2" leaves out 32
  // and 12. The apostrophe of "l'amour" also starts a word.
  const struct {
    const char* keys;
    std::vector<int> listed;
    const char* search_row;
  } cases[] = {
      {"amour", {37, 33, 29, 25, 21, 17, 13, 9, 5, 1}, "    Chercher : amour_"},
      {"ETE", {39, 35, 31, 27, 23, 19, 15, 11, 7, 3}, "    Chercher : ETE_"},
      {"été 1", {19, 15, 11}, "    Chercher : été 1_"},
      {"maisonx{Bksp} 2", {28, 24, 20}, "    Chercher : maison 2_"},
      {"rien", {}, "    Chercher : rien_"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // A new run for each case, so no search text carries over from the one before.
    const RunTrace run = scratch_.Zorvan("DAVRIN1", std::string("L") + c.keys);
    const std::vector<Rows> screens = run.Screens("DAVRIN1");
    ASSERT_FALSE(screens.empty()) << run.output;
    const Rows& last = screens.back();
    EXPECT_EQ(Listed(last), c.listed) << ScreenText(last);
    EXPECT_EQ(Row(last, 4), c.search_row);
    if (c.listed.empty()) {
      EXPECT_EQ(Row(last, 7).find("    ║  Aucune consultation ne porte ces mots.   "), 0u);
    } else {
      // The choice falls on the newest of those kept.
      EXPECT_EQ(Chosen(last), c.listed.front());
      EXPECT_EQ(Row(last, 23), "    Page 1 sur 1 - " + std::to_string(c.listed.size()) +
                                   " consultations (sur 40)");
    }
  }
}

// Entrée shows the chosen one as the paging does, and the next key reads it: its record goes to
// the reading and the journal keeps it with that entry. Échap goes back to the one shown.
TEST_F(ConsultationList, TheChosenOneGoesToTheReadingWithItsRecord) {
  // After Échap the list is opened again; "maison" puts 40 first and {Down} moves to 36. Once
  // {Enter} has shown it, x goes on to the number-of-change question and O accepts it.
  const RunTrace run = scratch_.Zorvan("DAVRIN1", "L{Esc}Lmaison{Down}{Enter}xOz");
  const std::vector<Rows> screens = run.Screens("DAVRIN1");
  ASSERT_GE(screens.size(), 4u) << run.output;
  std::vector<std::string> paging_rows;
  for (const Rows& screen : screens) {
    const std::string row = Row(screen, 22);
    // List screens have no "Tirage" in this row, so what remains is the paging at the start, after
    // Échap and after Entrée.
    if (row.find("Tirage") != std::string::npos) paging_rows.push_back(row.substr(24));
  }
  ASSERT_GE(paging_rows.size(), 3u);
  EXPECT_EQ(paging_rows[0].substr(0, 16), "Tirage 40 sur 40");
  EXPECT_EQ(paging_rows[1].substr(0, 16), "Tirage 40 sur 40") << "Échap: the one shown";
  EXPECT_EQ(paging_rows[2].substr(0, 16), "Tirage 36 sur 40") << "the second that holds \"maison\"";
  const road::Json* handover = nullptr;
  for (const road::Json* event : run.HandOvers()) {
    // Keeps the last hand-over that DAVRIN1 made.
    if ((*event)["from"].String() == "DAVRIN1") handover = event;
  }
  ASSERT_NE(handover, nullptr) << run.output;
  EXPECT_EQ((*handover)["to"].String(), "LUMERA1");
  EXPECT_EQ((*handover)["record"]["LineCodes"].String(), kCodes[(36 - 1) % 4]);
  const Journal journal = ParseJournal(road::ReadWhole(scratch_ / "carnet.dat"));
  // Still forty: the reading updates entry 36, at index 35, and adds none. The check also guards
  // the indexing below.
  ASSERT_EQ(journal.entries.size(), 40u);
  EXPECT_EQ(journal.entries[35].record.LineCodes, kCodes[(36 - 1) % 4]);
  // SetUp stored exactly this record, so a difference shows that the run rewrote it.
  EXPECT_NE(journal.entries[35].record, RecordWithEveryLine(kCodes[(36 - 1) % 4]))
      << "the number of change accepted is kept with entry 36";
}

TEST_F(ConsultationList, ThePlainConsoleSaysTheList) {
  road::WriteWhole(scratch_ / "answers.txt", "L\n");
  // The cd comes first, so --dir=. and the three redirected files all refer to the scratch folder.
  const std::string command = "cd '" + scratch_.dir().string() + "' && '" + ZORVAN_BINARY +
                              "' --console=plain --dir=. DAVRIN1 < answers.txt > said.txt "
                              "2> errors.txt";
  std::system(command.c_str());
  const std::string said = road::ReadWhole(scratch_ / "said.txt");
  EXPECT_NE(said.find("Début / Fin : le premier, le dernier - L = liste"), std::string::npos)
      << said;
  EXPECT_NE(said.find("Liste des consultations"), std::string::npos) << said;
  EXPECT_NE(said.find("40  13-03-04  9h05  " + Question(40)), std::string::npos) << said;
  // The last row of the first page, 40 - 14 = 26.
  EXPECT_NE(said.find("26  27-03-04  9h05  " + Question(26)), std::string::npos) << said;
  EXPECT_NE(said.find("Page 1 sur 3 - 40 consultations"), std::string::npos) << said;
  EXPECT_NE(said.find("Entrée : lire - Échap : retour"), std::string::npos) << said;
}

}  // namespace
}  // namespace zorvan
