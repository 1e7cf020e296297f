// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping a cast through the real command when something stands in the way: a folder that cannot
// keep it is said before the question, with the choice of casting without keeping or leaving;
// a journal another program holds is waited for a few seconds, then the cast stays in
// session.dat, and the journal takes it at the next start; a cast that session.dat alone holds
// is never replaced by the next one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "journal/journal.h"
#include "tests/casting/road.h"
#include "tests/support/cp437_text.h"

namespace zorvan {
namespace {

namespace fs = std::filesystem;
using road::Row;
using road::Rows;
using road::RunTrace;
using road::Scratch;
using road::ScreenText;
using testing::Utf8Of;

// The user nobody, for whom a folder's mode holds (root may write into any folder).
constexpr uid_t kNobody = 65534;

std::string CastKeys(const std::string& question) { return "n" + question + "{Enter}abcdefz"; }

// Runs the command as nobody (when the tests run as root) on the files of dir.
RunTrace RunAsNobody(const Scratch& scratch, const fs::path& dir, const std::string& program,
                     const std::string& keys) {
  const fs::path trace = scratch / "trace.jsonl";
  fs::remove(trace);
  RunTrace run;
  run.exit_status =
      testing::RunChild({ZORVAN_BINARY, "--console=headless", "--mute", "--dir=" + dir.string(),
                         "--trace=" + trace.string(), "--keys=" + keys, program},
                        {.in_child = [] {
                          return geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0);
                        }});
  run.events = testing::ReadTrace(trace);
  return run;
}

std::vector<std::string> QuestionsOf(const fs::path& journal) {
  std::vector<std::string> questions;
  for (const JournalEntry& entry : ParseJournal(road::ReadWhole(journal)).entries) {
    questions.push_back(Utf8Of(entry.question));
  }
  return questions;
}

// What can stand in the way of keeping the cast, and what the notice says of it.
struct InTheWay {
  const char* name;
  void (*set_up)(const fs::path& files);
  const char* first_row;  // what cannot be written
  bool names_journal;     // the journal's path under it, else the folder's
  const char* why;
};

void PrintTo(const InTheWay& way, std::ostream* out) { *out << way.name; }

class UnkeptNotice : public ::testing::TestWithParam<InTheWay> {
 protected:
  void SetUp() override {
    fs::permissions(scratch_.dir(), fs::perms::all);  // the trace, nobody's to write
    fs::create_directory(files_);
    fs::permissions(files_, fs::perms::all);
    GetParam().set_up(files_);
  }
  void TearDown() override { chmod(files_.c_str(), 0777); }

  // The files of the folder, by name, whatever they are.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(files_)) {
      names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
  }

  Scratch scratch_;
  fs::path files_ = scratch_ / "files";
};

TEST_P(UnkeptNotice, IsShownBeforeTheQuestionAndCastingGoesOnWithoutKeeping) {
  const InTheWay& way = GetParam();
  const std::vector<std::string> before = Names();
  const RunTrace run = RunAsNobody(scratch_, files_, "PALVIN1", "c" + CastKeys("Sans garder ?"));
  const std::vector<Rows> screens = run.Screens("PALVIN1");
  ASSERT_FALSE(screens.empty());
  const Rows& notice = screens.front();
  EXPECT_EQ(Row(notice, 2), "    «   Ce tirage ne pourra pas être gardé   »") << ScreenText(notice);
  EXPECT_EQ(Row(notice, 5), std::string("    ") + way.first_row);
  const fs::path where = way.names_journal ? files_ / "carnet.dat" : files_;
  EXPECT_EQ(Row(notice, 6), "    " + where.string());
  EXPECT_EQ(Row(notice, 7), std::string("    ") + way.why);
  EXPECT_EQ(Row(notice, 9),
            "    Vous pouvez tirer quand même : la lecture vous sera donnée, mais ni");
  EXPECT_EQ(Row(notice, 12), "    ( Pressez C pour Continuer sans garder, ou Q pour Quitter )");
  // Then the casting's own screens, the first as it always is.
  ASSERT_GE(screens.size(), 2u);
  EXPECT_NE(Row(screens[1], 2).find("Tirage du ZORVAN divinatoire"), std::string::npos)
      << ScreenText(screens[1]);
  EXPECT_EQ(Row(screens[1], 1), "");
  // The closing screen tells nothing more: the person knows.
  const Rows& closing = screens[screens.size() - 2];
  EXPECT_EQ(Row(closing, 10), std::string(27, ' ') + "ALEA JACTA EST !") << ScreenText(closing);
  EXPECT_EQ(Row(closing, 1), "");
  // The review shows the cast, from memory; the folder is as it was.
  const std::vector<Rows> review = run.Screens("DAVRIN1");
  ASSERT_FALSE(review.empty());
  EXPECT_EQ(Row(review[0], 8), "    Sans garder ?") << ScreenText(review[0]);
  EXPECT_EQ(Names(), before);
  ASSERT_FALSE(run.HandOvers().empty());
  EXPECT_EQ((*run.HandOvers().back())["to"].String(), "DAVRIN1");
}

TEST_P(UnkeptNotice, QLeavesForTheMenuWithNothingWritten) {
  const std::vector<std::string> before = Names();
  const RunTrace run = RunAsNobody(scratch_, files_, "PALVIN1", "xq");
  ASSERT_EQ(run.HandOvers().size(), 1u);
  EXPECT_EQ((*run.HandOvers().front())["to"].String(), "MELUSOR");
  // Another key is not an answer; the casting's screens never came.
  const std::vector<Rows> screens = run.Screens("PALVIN1");
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(Row(screens.front(), 2), "    «   Ce tirage ne pourra pas être gardé   »");
  for (const Rows& screen : screens) {
    EXPECT_EQ(ScreenText(screen).find("Tirage du ZORVAN"), std::string::npos);
  }
  EXPECT_EQ(Names(), before);
}

INSTANTIATE_TEST_SUITE_P(
    WhatStandsInTheWay, UnkeptNotice,
    ::testing::Values(InTheWay{"AFolderThatMayNotBeWritten",
                               [](const fs::path& files) { chmod(files.c_str(), 0555); },
                               "Le dossier où ce tirage serait gardé ne peut pas être écrit :",
                               false, "le droit d'écrire dans ce dossier manque."},
                      InTheWay{"AJournalThatMayNotBeWritten",
                               [](const fs::path& files) {
                                 road::WriteWhole(files / "carnet.dat", "");
                                 chmod((files / "carnet.dat").c_str(), 0444);
                               },
                               "Le carnet où ce tirage serait gardé ne peut pas être écrit :", true,
                               "le droit d'écrire dans ce fichier manque."},
                      InTheWay{"ALinkInTheJournalsPlace",
                               [](const fs::path& files) {
                                 fs::create_symlink(files / "ailleurs.dat", files / "carnet.dat");
                               },
                               "Le carnet où ce tirage serait gardé ne peut pas être écrit :", true,
                               "un lien tient sa place, que le ZORVAN ne suit pas."},
                      InTheWay{
                          "AFolderInTheJournalsPlace",
                          [](const fs::path& files) { fs::create_directory(files / "carnet.dat"); },
                          "Le carnet où ce tirage serait gardé ne peut pas être écrit :", true,
                          "c'est un dossier, non un fichier."}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The journal's lock, held by this process as another program would hold it.
class HeldJournal {
 public:
  explicit HeldJournal(const fs::path& journal)
      : fd_(open(journal.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {}
  ~HeldJournal() { Release(); }
  HeldJournal(const HeldJournal&) = delete;
  HeldJournal& operator=(const HeldJournal&) = delete;
  bool Hold() const { return fd_ >= 0 && flock(fd_, LOCK_EX) == 0; }
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// The closing screen, before the one the hand-over clears.
Rows ClosingOf(const RunTrace& run) {
  const std::vector<Rows> screens = run.Screens("PALVIN1");
  return screens.size() >= 2 ? screens[screens.size() - 2] : Rows(25);
}

TEST(HeldJournalRoad, TheCastWaitsThenStaysInSessionDatAndTheJournalTakesItAtTheNextStart) {
  Scratch scratch;
  HeldJournal held(scratch / "carnet.dat");
  ASSERT_TRUE(held.Hold());
  const RunTrace first = scratch.Zorvan("PALVIN1", CastKeys("Premier ?"));
  const Rows closing = ClosingOf(first);
  EXPECT_EQ(Row(closing, 1), "      Le carnet n'a pas pu garder cette consultation :")
      << ScreenText(closing);
  EXPECT_EQ(Row(closing, 2), "      un autre programme le tient et ne le rend pas.");
  EXPECT_EQ(Row(closing, 4),
            "      Elle reste dans session.dat, et le carnet la prendra plus tard.");
  EXPECT_EQ(Row(closing, 10), std::string(27, ' ') + "ALEA JACTA EST !");
  EXPECT_NE(road::ReadWhole(scratch / "session.dat").find("\"Premier ?\""), std::string::npos);
  EXPECT_EQ(road::ReadWhole(scratch / "carnet.dat"), "");
  // The reading goes on: the review shows the cast.
  const std::vector<Rows> review = first.Screens("DAVRIN1");
  ASSERT_FALSE(review.empty());
  EXPECT_EQ(Row(review[0], 8), "    Premier ?");

  // Still held: the next cast cannot take session.dat's place, so it is not kept, and says so;
  // the review shows it all the same.
  const RunTrace second = scratch.Zorvan("PALVIN1", CastKeys("Second ?"));
  EXPECT_EQ(Row(ClosingOf(second), 4),
            "      session.dat garde le tirage d'avant ; celui-ci ne sera pas gardé.")
      << ScreenText(ClosingOf(second));
  EXPECT_NE(road::ReadWhole(scratch / "session.dat").find("\"Premier ?\""), std::string::npos);
  const std::vector<Rows> second_review = second.Screens("DAVRIN1");
  ASSERT_FALSE(second_review.empty());
  EXPECT_EQ(Row(second_review[0], 8), "    Second ?");

  // Let go: the review takes session.dat's cast into the journal as it starts, once.
  held.Release();
  scratch.Zorvan("DAVRIN1", "x");
  EXPECT_EQ(QuestionsOf(scratch / "carnet.dat"), std::vector<std::string>{"Premier ?"});
  scratch.Zorvan("DAVRIN1", "x");
  EXPECT_EQ(QuestionsOf(scratch / "carnet.dat"), std::vector<std::string>{"Premier ?"});
}

// A cast that session.dat alone holds (its run stopped after session.dat was written, or an older
// suite wrote it) goes into the journal before the next cast, in the same write.
TEST(HeldJournalRoad, TheNextCastAddsSessionDatsCastFirst) {
  Scratch scratch;
  road::WriteWhole(scratch / "session.dat",
                   "\"I10O01\",\" Le 01-01-00, 12 heures 0'\",\"Seul ?\"\r\n");
  const RunTrace run = scratch.Zorvan("PALVIN1", CastKeys("Ensuite ?"));
  EXPECT_EQ(Row(ClosingOf(run), 1), "") << ScreenText(ClosingOf(run));
  EXPECT_EQ(QuestionsOf(scratch / "carnet.dat"), (std::vector<std::string>{"Seul ?", "Ensuite ?"}));
  const Journal journal = ParseJournal(road::ReadWhole(scratch / "carnet.dat"));
  ASSERT_EQ(journal.entries.size(), 2u);
  EXPECT_EQ(journal.entries[0].line_codes, "I10O01");
  EXPECT_EQ(Utf8Of(journal.entries[0].stamp), " Le 01-01-00, 12 heures 0'");
  // The review pages through both, the last cast first.
  const std::vector<Rows> review = run.Screens("DAVRIN1");
  ASSERT_FALSE(review.empty());
  EXPECT_EQ(Row(review[0], 22).substr(24, 14), "Tirage 2 sur 2") << ScreenText(review[0]);
}

}  // namespace
}  // namespace zorvan
