// SPDX-License-Identifier: GPL-3.0-or-later
// The command's own words follow the locale: French when the environment asks for French (even
// where that locale is not installed), English otherwise; the help fits 80 columns in both.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/command_runner.h"

namespace zorvan {
namespace {

using testing::CommandResult;
using testing::FileText;
using ::testing::HasSubstr;
using testing::ShellQuoted;
using ::testing::StartsWith;

// Runs the built binary through the shell under a table of locale settings and compares its exit
// status and words with the French or English expected. RunIn starts the command and hands back
// its status and both outputs; the tests walk kEnvironments, or name an assignment themselves, and
// choose the expected text by Language. The runs of a test process share one working folder, where
// each run overwrites out.txt and err.txt, so a run must end and be read before the next begins.
enum class Language { kEnglish, kFrench };

struct Environment {
  // Goes into the shell command unquoted: a blank separates two assignments, and an empty string
  // adds none.
  const char* assignments;  // as given to env(1)
  Language language;
};

// French is asked for by LANG, by LC_MESSAGES over a LANG of C, by LANGUAGE beside C.UTF-8 and by
// LC_ALL. The last row leaves all four variables unset, since RunIn removes them first.
constexpr Environment kEnvironments[] = {
    {"LANG=fr_FR.UTF-8", Language::kFrench},
    {"LANG=fr_CA.UTF-8", Language::kFrench},
    {"LANG=C LC_MESSAGES=fr_FR.UTF-8", Language::kFrench},
    {"LANG=C.UTF-8 LANGUAGE=fr", Language::kFrench},
    {"LC_ALL=fr_FR.UTF-8", Language::kFrench},
    {"LANG=C", Language::kEnglish},
    {"LANG=en_GB.UTF-8", Language::kEnglish},
    {"LANG=de_DE.UTF-8", Language::kEnglish},  // no German catalogue: the English words
    {"", Language::kEnglish},
};

CommandResult RunIn(const char* assignments, const std::vector<std::string>& args) {
  // The process number keeps two test processes from writing the same out.txt; within one process
  // the folder is reused.
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) /
      ("zorvan_language_test_" + std::to_string(getpid()));  // tests run side by side
  std::filesystem::create_directories(dir);
  // The four variables are removed before the assignments are applied, so the locale of whoever
  // runs the tests cannot change a result. Quoting assignments would turn "LANG=C
  // LC_MESSAGES=fr_FR.UTF-8" into a single assignment with a blank in its value.
  std::string command = "cd " + ShellQuoted(dir.string()) +
                        " && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + assignments +
                        " " + ShellQuoted(ZORVAN_BINARY);
  // Quoted one by one, so that the shell passes on braces, blanks and the euro sign as they stand.
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  // Input from /dev/null ends at once, so a command that reads it does not wait for a terminal.
  command += " >out.txt 2>err.txt </dev/null";
  const int raw = std::system(command.c_str());
  CommandResult result;
  // system() returns a wait status, not the exit code, hence the macros. A shell that did not exit
  // normally gives -1, which no test expects.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = FileText(dir / "out.txt");
  result.err = FileText(dir / "err.txt");
  return result;
}

// The columns a line takes: its characters, each of the help's languages one column wide.
std::size_t Columns(const std::string& line) {
  std::size_t columns = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx). "é" is C3 A9: C3
  // counts, A9 does not, so it takes one column.
  for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

void ExpectLinesWithin80Columns(const std::string& text, const std::string& what) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    EXPECT_LE(Columns(line), 80u) << what << ", line " << number << ": " << line;
  }
  // At least 21 lines are required, so that an empty or cut-off text cannot pass merely for having
  // no long line.
  EXPECT_GT(number, 20) << what;
}

TEST(CommandLanguage, HelpInTheLocalesLanguageWithin80Columns) {
  for (const Environment& environment : kEnvironments) {
    const CommandResult help = RunIn(environment.assignments, {"--help"});
    EXPECT_EQ(help.status, 0) << environment.assignments;
    ExpectLinesWithin80Columns(help.out, environment.assignments);
    if (environment.language == Language::kFrench) {
      EXPECT_THAT(help.out, StartsWith("utilisation : zorvan [options] [PROGRAMME]\n"))
          << environment.assignments;
      EXPECT_THAT(help.out, HasSubstr("--dir=DOSSIER"));
      EXPECT_THAT(help.out, HasSubstr("Code de sortie : 0 quand la suite se termine"));
    } else {
      EXPECT_THAT(help.out, StartsWith("usage: zorvan [options] [PROGRAM]\n"))
          << environment.assignments;
      EXPECT_THAT(help.out, HasSubstr("--dir=DIR"));
      EXPECT_THAT(help.out, HasSubstr("Exit status: 0 when the suite ends"));
    }
  }
}

// The test above fixes the words of --help under these two locales; equality carries them over to
// -h.
TEST(CommandLanguage, ShortHelpIsTheHelp) {
  EXPECT_EQ(RunIn("LANG=C", {"-h"}).out, RunIn("LANG=C", {"--help"}).out);
  EXPECT_EQ(RunIn("LANG=fr_FR.UTF-8", {"-h"}).out, RunIn("LANG=fr_FR.UTF-8", {"--help"}).out);
}

TEST(CommandLanguage, ErrorsInTheLocalesLanguage) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* english;
    const char* french;
  };
  // Status 1 goes with an option refused as written, 2 with a folder that cannot be used.
  // Positions in a key script count from 1: the euro sign in "a€" is 2, the opening brace of
  // "{Foo}" is 1.
  const Case cases[] = {
      {{"--bogus"},
       1,
       "zorvan: unknown option --bogus\n"
       "usage: zorvan [options] [PROGRAM]   (zorvan --help for the options)\n",
       "zorvan: option inconnue --bogus\n"
       "utilisation : zorvan [options] [PROGRAMME]   (zorvan --help pour les options)\n"},
      {{"--console=tty"},
       1,
       "zorvan: unknown console \"tty\": window, terminal, plain or headless\n",
       "zorvan: console inconnue « tty » : window, terminal, plain ou headless\n"},
      {{"--console=headless", "--dir=/no/such/folder"},
       2,
       "zorvan: cannot use the folder /no/such/folder: no such folder\n",
       "zorvan: le dossier /no/such/folder n'existe pas\n"},
      {{"--console=headless", "--keys=a€"},
       1,
       "zorvan: key script: code page 437 has no U+20AC (€) at character 2\n",
       "zorvan: script de touches : U+20AC (€) hors de la page de code 437, caractère 2\n"},
      {{"--console=headless", "--keys={Foo}"},
       1,
       "zorvan: key script: unknown key {Foo} at character 1\n",
       "zorvan: script de touches : touche inconnue {Foo}, caractère 1\n"},
  };
  for (const Environment& environment : kEnvironments) {
    for (const Case& c : cases) {
      const CommandResult result = RunIn(environment.assignments, c.args);
      EXPECT_EQ(result.status, c.status) << environment.assignments << " " << c.args.back();
      // Only the beginning is compared, so further text may follow on standard error.
      EXPECT_THAT(result.err,
                  StartsWith(environment.language == Language::kFrench ? c.french : c.english))
          << environment.assignments;
      // The 20 newlines bring a one-line error up to the 21 lines that the helper demands: 1 + 20.
      // With an empty standard error there would be 20, and the check would fail.
      ExpectLinesWithin80Columns(result.err + std::string(20, '\n'), environment.assignments);
    }
  }
}

TEST(CommandLanguage, ConsoleErrorsInTheLocalesLanguage) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / "zorvan_language_test_data";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // command starts. Its first byte is "n", 0x6E, not the 0xFD that a header begins with.
  std::ofstream(dir / "HZ000.FNT") << "not a memory image";
  struct Case {
    std::vector<std::string> args;
    const char* english;
    const char* french;
  };
  const Case cases[] = {
      {{"--console=headless", "NOPROG"},
       "zorvan: cannot start program \"NOPROG\": no program of that name\n",
       "zorvan: impossible de démarrer le programme \"NOPROG\" : aucun programme de ce nom\n"},
      {{"--console=headless", "--dir=" + dir.string(), "MELUSOR"},
       "zorvan: memory image \"HZ000.FNT\" has no valid header (it must start with the byte "
       "0xFD and hold 7 header bytes)\n",
       "zorvan: l'image mémoire \"HZ000.FNT\" n'a pas d'en-tête valide (elle doit commencer par "
       "l'octet 0xFD et compter 7 octets d'en-tête)\n"},
  };
  for (const Environment& environment : kEnvironments) {
    for (const Case& c : cases) {
      const CommandResult result = RunIn(environment.assignments, c.args);
      EXPECT_EQ(result.status, 2);
      // The whole of standard error is compared here, so an extra line before or after the message
      // fails the test.
      EXPECT_EQ(result.err, environment.language == Language::kFrench ? c.french : c.english)
          << environment.assignments;
    }
  }
}

TEST(CommandLanguage, VersionWithCopyrightAndLicence) {
  const CommandResult english = RunIn("LANG=C", {"--version"});
  EXPECT_EQ(english.status, 0);
  // The rest of the version number is left open, so a later 1.x still passes.
  EXPECT_THAT(english.out, StartsWith("zorvan 1."));
  EXPECT_THAT(english.out, HasSubstr("\nCopyright (C) 2026 the Zorvan developers\n"));
  EXPECT_THAT(english.out, HasSubstr("License GPLv3+: GNU GPL version 3 or later"));
  EXPECT_THAT(english.out, HasSubstr("CC BY-SA 4.0"));
  EXPECT_EQ(RunIn("LANG=C", {"-V"}).out, english.out);
  const CommandResult french = RunIn("LANG=fr_FR.UTF-8", {"-V"});
  EXPECT_THAT(french.out, HasSubstr("Licence GPLv3+ : GNU GPL version 3 ou ultérieure"));
  EXPECT_THAT(french.out, HasSubstr("AUCUNE GARANTIE"));
}

}  // namespace
}  // namespace zorvan
