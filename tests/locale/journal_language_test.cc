// SPDX-License-Identifier: GPL-3.0-or-later
// What the command says of the journal when it cannot write out or note a consultation (the
// journal unreadable, a selection of none, the journal held by another program): whole French
// under a French locale, English otherwise, the reason in the same language as the message.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/command_runner.h"
#include "tests/casting/road.h"
#include "tests/locale/english_words.h"

namespace zorvan {
namespace {

namespace fs = std::filesystem;
using testing::FileText;
using testing::ShellQuoted;

// Puts the journal carnet.dat into a chosen state, runs the binary beside it with an export or a
// note that has to fail, and checks the status and the last line of standard error in each
// language. The rows of kCases drive the single test: it builds a folder from the row's Journal,
// RunIn runs the command there, and LastLine cuts out the sentence to compare. For French,
// FirstEnglishWord also searches all of standard error. The journals are filled with kEntryLine,
// which ends in CR LF so that it can be written twice in a row.
const std::string kEntryLine =
    "\"tirage\",\" Le 14-03-04, 9 heures 5'\",\"Partir ?\",\"I10O01\",0,\"I10O01\",\"010101\","
    "\"110001\",0,0,0,0,0\r\n";

// kHeld has the same content as kOneEntry; what differs is the lock the test keeps on the file
// during the run.
enum class Journal { kNone, kFolder, kOneEntry, kTwoEntries, kHeld };

// Both sentences are given without the leading "zorvan: ", which the test adds before it compares
// them whole.
struct Case {
  const char* what;
  Journal journal;
  std::vector<std::string> args;
  const char* english;  // the last line of standard error
  const char* french;
};

// One entry and two entries have separate rows because the sentence changes with the count: "holds
// 1 entry, from before" against "holds 2 entries, none of them since". The range 1..3 runs one
// past a journal of two.
const Case kCases[] = {
    {"the last consultation, the journal a folder",
     Journal::kFolder,
     {"--export=lecture.txt"},
     "no consultation to write out: the journal carnet.dat cannot be read (it is a folder, not a "
     "file), and session.dat holds no cast",
     "aucune consultation à écrire : le carnet carnet.dat est illisible (c'est un dossier, non un "
     "fichier), et session.dat ne contient aucun tirage"},
    {"one entry, the journal a folder",
     Journal::kFolder,
     {"--export=lecture.txt", "--entry=2"},
     "--entry=2: the journal carnet.dat cannot be read: it is a folder, not a file",
     "--entry=2 : le carnet carnet.dat est illisible : c'est un dossier, non un fichier"},
    {"a book, the journal a folder",
     Journal::kFolder,
     {"--export=livre.html", "--entry=all"},
     "no consultation to write out: the journal carnet.dat cannot be read: it is a folder, not a "
     "file",
     "aucune consultation à écrire : le carnet carnet.dat est illisible : c'est un dossier, non un "
     "fichier"},
    {"a book, no journal",
     Journal::kNone,
     {"--export=livre.html", "--entry=all"},
     "no consultation to write out: the journal carnet.dat holds no entry",
     "aucune consultation à écrire : le carnet carnet.dat n'en contient aucune"},
    {"a book since a day after every entry",
     Journal::kTwoEntries,
     {"--export=livre.html", "--since=2030-01-01"},
     "no consultation to write out: the journal carnet.dat holds 2 entries, none of them since "
     "2030-01-01",
     "aucune consultation à écrire : le carnet carnet.dat compte 2 entrées, aucune depuis le "
     "2030-01-01"},
    {"a book since a day after the only entry",
     Journal::kOneEntry,
     {"--export=livre.html", "--since=2030-01-01"},
     "no consultation to write out: the journal carnet.dat holds 1 entry, from before 2030-01-01",
     "aucune consultation à écrire : le carnet carnet.dat compte 1 entrée, d'avant le 2030-01-01"},
    {"a range past the end",
     Journal::kTwoEntries,
     {"--export=livre.html", "--entry=1..3"},
     "--entry=1..3: the journal carnet.dat holds 2 entries",
     "--entry=1..3 : le carnet carnet.dat compte 2 entrées"},
    {"a note, the journal a folder",
     Journal::kFolder,
     {"--note=Vu."},
     "the journal carnet.dat cannot be read: it is a folder, not a file",
     "le carnet carnet.dat est illisible : c'est un dossier, non un fichier"},
    {"a note, no journal",
     Journal::kNone,
     {"--note=Vu."},
     "no journal to note: carnet.dat is not in the folder",
     "aucun carnet à annoter : carnet.dat n'est pas dans le dossier"},
    {"a note of an entry past the end",
     Journal::kOneEntry,
     {"--note=Vu.", "--entry=2"},
     "--entry=2: the journal carnet.dat holds 1 entry",
     "--entry=2 : le carnet carnet.dat compte 1 entrée"},
    {"a note, the journal held by another program",
     Journal::kHeld,
     {"--note=Vu."},
     "cannot write \"carnet.dat\": another program holds it and does not let it go",
     "impossible d'écrire \"carnet.dat\" : un autre programme le tient et ne le rend pas"},
};

// Standard output is not kept: the command's goes to out.txt, which no check reads.
struct Said {
  int status = -1;
  std::string err;
};

// The folder must exist already, as the command begins with cd. The --dir=. added here makes that
// folder the command's own, so the rows of kCases need not name it.
Said RunIn(const fs::path& dir, const char* locale, const std::vector<std::string>& args) {
  std::string command = "cd " + ShellQuoted(dir.string()) +
                        " && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + locale + " " +
                        ShellQuoted(ZORVAN_BINARY) + " --dir=.";
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  command += " >out.txt 2>err.txt </dev/null";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, FileText(dir / "err.txt")};
}

// Returns the text after the last line break, leaving aside one break at the very end: "a\nb\n"
// gives "b".
std::string LastLine(const std::string& text) {
  const std::string line = text.substr(0, text.size() - (text.ends_with('\n') ? 1 : 0));
  // Without a line break rfind returns npos, and npos + 1 wraps to 0, so a single line comes back
  // whole; an empty text stays empty.
  return line.substr(line.rfind('\n') + 1);
}

TEST(JournalLanguage, TheExportAndTheNoteSayTheJournalInTheLocalesLanguage) {
  for (const Case& c : kCases) {
    // The folder is built anew for each language, so nothing the English run leaves can affect the
    // French one.
    for (const bool french : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (french ? ", in French" : ", in English"));
      const fs::path dir =
          fs::path(::testing::TempDir()) / ("zorvan_journal_language_" + std::to_string(getpid()));
      // Clears what an earlier run may have left under the same process number, for instance after
      // an assertion stopped it.
      fs::remove_all(dir);
      fs::create_directories(dir);
      int held = -1;
      switch (c.journal) {
        case Journal::kNone:
          break;
        case Journal::kFolder:
          fs::create_directory(dir / "carnet.dat");
          break;
        case Journal::kOneEntry:
        case Journal::kTwoEntries:
        case Journal::kHeld:
          // kTwoEntries writes the same record twice; kOneEntry and kHeld write it once.
          road::WriteWhole(dir / "carnet.dat", c.journal == Journal::kTwoEntries
                                                   ? kEntryLine + kEntryLine
                                                   : kEntryLine);
          break;
      }
      if (c.journal == Journal::kHeld) {
        // The lock belongs to this open file, and O_CLOEXEC keeps the descriptor out of the
        // command, which therefore meets the lock as another program's. If the open fails, flock
        // fails too and the assertion stops the test.
        held = ::open((dir / "carnet.dat").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
      }
      const Said said = RunIn(dir, french ? "LANG=fr_FR.UTF-8" : "LANG=C.UTF-8", c.args);
      // Closing releases the lock. It comes after RunIn, which returns once the command has ended,
      // so the journal is held for the whole run.
      if (held >= 0) ::close(held);
      EXPECT_EQ(said.status, 2) << said.err;
      EXPECT_EQ(LastLine(said.err), std::string("zorvan: ") + (french ? c.french : c.english))
          << said.err;
      if (french) {
        // Looks at all of standard error, not just its last line. Words leaves out options and
        // names with a dot, so "--entry=2" and "carnet.dat" do not count as English.
        EXPECT_EQ(FirstEnglishWord(said.err), "") << said.err;
      }
      // A refused export must not leave an output file behind, not even an empty one.
      EXPECT_FALSE(fs::exists(dir / "lecture.txt"));
      EXPECT_FALSE(fs::exists(dir / "livre.html"));
      fs::remove_all(dir);
    }
  }
}

}  // namespace
}  // namespace zorvan
