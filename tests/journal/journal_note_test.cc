// SPDX-License-Identifier: GPL-3.0-or-later
// `zorvan --note=TEXT [--entry=N]`: the note added as a line of its own, the latest one the
// entry's, an empty one taking it away, and every way it can fail said with nothing written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "journal/journal.h"
#include "tests/app/command_runner.h"
#include "tests/casting/road.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::Cp437Of;

namespace zorvan {
namespace {

// Three casts that differ only in their question, each line ended by CR LF. SetUp writes these
// bytes, and the first test builds them again to check that the journal still begins with them.
std::string ThreeEntries() {
  std::string bytes;
  for (const char* question : {"Un ?", "Deux ?", "Trois ?"}) {
    JournalEntry entry;
    entry.stamp = " Le 14-03-04, 9 heures 5'";
    entry.question = question;
    entry.line_codes = "I10O01";
    entry.casting_option = 0;
    entry.record = RecordWithEveryLine(entry.line_codes);
    bytes += EntryLine(entry) + "\r\n";
  }
  return bytes;
}

// GoogleTest makes a new fixture for each test, so each starts from three entries without notes.
// Within one test the commands share the folder, and what one writes the next one finds.
class JournalNote : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(scratch_ / "run");
    road::WriteWhole(scratch_ / "carnet.dat", ThreeEntries());
  }
  // The arguments are taken by value, so putting --dir in front leaves the caller's table as it
  // was.
  testing::CommandResult Zorvan(std::vector<std::string> args) {
    args.insert(args.begin(), "--dir=" + scratch_.dir().string());
    return testing::RunCommand(ZORVAN_BINARY, args, scratch_ / "run");
  }
  // Parsed from the disk at each call, so a check sees what the command wrote and not only what it
  // said.
  Journal JournalNow() { return ParseJournal(road::ReadWhole(scratch_ / "carnet.dat")); }

  road::Scratch scratch_;
};

TEST_F(JournalNote, KeptReplacedAndRemoved) {
  // The steps run in order on one journal, and each list of notes is the state left by all steps
  // so far. Without --entry the note goes to entry 3, the latest; --entry=-3 counts back from the
  // end, which among three entries is entry 1. In the first note the double quotes come back as
  // single ones and the long dash as a hyphen.
  const struct {
    std::vector<std::string> args;
    const char* said;
    std::vector<std::string> notes;  // of the three entries after
  } steps[] = {
      {{"--note=Il a dit « oui », puis \"non\" — en été"},
       "entry 3 of the journal: note kept",
       {"", "", "Il a dit « oui », puis 'non' - en été"}},
      {{"--note=D'abord", "--entry=1"},
       "entry 1 of the journal: note kept",
       {"D'abord", "", "Il a dit « oui », puis 'non' - en été"}},
      {{"--note", "Ensuite", "--entry=-3"},
       "entry 1 of the journal: note kept",
       {"Ensuite", "", "Il a dit « oui », puis 'non' - en été"}},
      {{"--note="}, "entry 3 of the journal: note removed", {"Ensuite", "", ""}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.args.front());
    const testing::CommandResult result = Zorvan(step.args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, std::string(step.said) + "\n");
    const Journal journal = JournalNow();
    // An assertion, not an expectation: the loop below indexes three entries and must not run on
    // fewer.
    ASSERT_EQ(journal.entries.size(), 3u);
    EXPECT_TRUE(journal.skipped.empty());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(journal.entries[i].note, Cp437Of(step.notes[i]));
  }
  // Each note a line of its own after the entries, which stay as they were.
  EXPECT_EQ(road::ReadWhole(scratch_ / "carnet.dat").substr(0, ThreeEntries().size()),
            ThreeEntries());
}

TEST_F(JournalNote, WhatIsWrongIsSaidAndNothingWritten) {
  const std::string longest(kLongestNote, 'x');
  EXPECT_EQ(Zorvan({"--note=" + longest}).status, 0);
  // Taken after the longest note is accepted, so every case must leave that note in place too.
  const std::string before = road::ReadWhole(scratch_ / "carnet.dat");
  const struct {
    const char* what;
    std::vector<std::string> args;
    // 1 when the arguments are refused in themselves, 2 when the journal is what stops the
    // command: --entry=0 gives 1, --entry=4 gives 2 because only three entries exist.
    int status;
    const char* said;
    // Run on the journal's folder before the command; null leaves the journal as it is. A plain
    // function pointer, so the lambdas can capture nothing and are handed the folder.
    void (*prepare)(const std::filesystem::path& dir);
  } cases[] = {
      {"a note too long", {"--note=" + longest + "x"}, 1, "at most 200 characters", nullptr},
      {"no character kept", {"--note=\u263A\u263A"}, 1, "none of its characters", nullptr},
      {"no such entry",
       {"--note=x", "--entry=4"},
       2,
       "--entry=4: the journal carnet.dat holds 3",
       nullptr},
      {"entry 0", {"--note=x", "--entry=0"}, 1, "is not an entry number", nullptr},
      {"with a program", {"--note=x", "DAVRIN1"}, 1, "give it alone", nullptr},
      {"with --export", {"--note=x", "--export=a.txt"}, 1, "give it alone", nullptr},
      {"no journal",
       {"--note=x"},
       2,
       "carnet.dat is not in the folder",
       [](const auto& dir) { std::filesystem::rename(dir / "carnet.dat", dir / "kept.dat"); }},
      {"a journal that cannot be read",
       {"--note=x"},
       2,
       "it is a folder",
       [](const auto& dir) {
         std::filesystem::rename(dir / "carnet.dat", dir / "kept.dat");
         std::filesystem::create_directory(dir / "carnet.dat");
       }},
      {"a journal that cannot be written",
       {"--note=x"},
       2,
       "cannot write \"carnet.dat\"",
       [](const auto& dir) { ::chmod((dir / "carnet.dat").c_str(), 0444); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.what == std::string("a journal that cannot be written") && ::geteuid() == 0) {
      continue;  // the superuser writes whatever the file's mode
    }
    if (c.prepare != nullptr) c.prepare(scratch_.dir());
    const testing::CommandResult result = Zorvan(c.args);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    // kept.dat is there only when the case moved the journal aside. What stands in its place goes
    // first, since a file cannot be renamed over a folder.
    if (std::filesystem::exists(scratch_ / "kept.dat")) {
      std::filesystem::remove_all(scratch_ / "carnet.dat");
      std::filesystem::rename(scratch_ / "kept.dat", scratch_ / "carnet.dat");
    }
    ::chmod((scratch_ / "carnet.dat").c_str(), 0644);
    EXPECT_EQ(road::ReadWhole(scratch_ / "carnet.dat"), before);
  }
}

// A journal that cannot grow (a file-size limit, as a full disk): the note is not kept, the
// journal ends where it ended, and the command says why.
TEST_F(JournalNote, AJournalThatCannotGrowKeepsWhatItHeld) {
  const std::string before = road::ReadWhole(scratch_ / "carnet.dat");
  const std::filesystem::path err = scratch_ / "run" / "err.txt";
  // Four bytes past the journal's end leave room for the start of a note's line but not for all of
  // it, so the last comparison also shows that no torn piece stays behind.
  const int status =
      testing::RunChild({ZORVAN_BINARY, "--dir=" + scratch_.dir().string(), "--note=un mot"},
                        {.err = err, .in_child = testing::FileSizeLimit(before.size() + 4)});
  EXPECT_EQ(status, 2);
  EXPECT_NE(road::ReadWhole(err).find("cannot write \"carnet.dat\""), std::string::npos)
      << road::ReadWhole(err);
  EXPECT_EQ(road::ReadWhole(scratch_ / "carnet.dat"), before);
}

}  // namespace
}  // namespace zorvan
