// SPDX-License-Identifier: GPL-3.0-or-later
// `cmake --install` into a DESTDIR: every file a desktop needs where it looks for it, each file
// passing the desktop's own checker, and the installed command finding its French words.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/command_runner.h"

namespace zorvan {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::FileText;
using ::testing::HasSubstr;
using testing::ShellQuoted;

// Installs the build once into a temporary folder, then checks the tree: its files, the book's
// text, the desktop files, the manual pages and the command itself. Commands go through Shell,
// which runs them in a given folder and reads their output back from files there, so the next call
// in that folder overwrites those files but not an earlier result. The suite's setup keeps the
// outcome of the install, and each test asserts it first, so a failed install shows as such and
// not as missing files.
CommandResult Shell(const std::string& command, const fs::path& dir) {
  // The parentheses make the redirections cover the whole command, pipes included, and the empty
  // input keeps a program from waiting at a terminal.
  const std::string line =
      "cd " + ShellQuoted(dir.string()) + " && (" + command + ") >out.txt 2>err.txt </dev/null";
  const int raw = std::system(line.c_str());
  CommandResult result;
  // system() gives a wait status, not an exit code; a shell ended by a signal counts as -1.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = FileText(dir / "out.txt");
  result.err = FileText(dir / "err.txt");
  return result;
}

// The name goes into the shell line unquoted, so pass plain program names only.
bool Have(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// The tests share one installed tree and only read it. Shell's output files land in work_, beside
// root and not inside it, so they do not upset the count of installed files.
class InstallTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One tree for each test process: CTest runs the tests of this suite side by side.
    work_ = new fs::path(fs::path(::testing::TempDir()) /
                         ("zorvan_install_test_" + std::to_string(getpid())));
    // A process number can come round again, so a folder left by an earlier run is cleared first.
    fs::remove_all(*work_);
    fs::create_directories(*work_ / "root");
    // DESTDIR goes in front of the prefix, so the files land in root/usr and the system's own /usr
    // is not touched.
    install_ = new CommandResult(Shell("DESTDIR=" + ShellQuoted((*work_ / "root").string()) + " " +
                                           ShellQuoted(ZORVAN_CMAKE) + " --install " +
                                           ShellQuoted(ZORVAN_BUILD_DIR) + " --prefix /usr",
                                       *work_));
  }
  static void TearDownTestSuite() {
    // The folder goes first, as its path is needed until then.
    fs::remove_all(*work_);
    delete install_;
    delete work_;
  }
  static fs::path Root() { return *work_ / "root"; }
  static fs::path Usr() { return Root() / "usr"; }

  static fs::path* work_;
  static CommandResult* install_;
};

fs::path* InstallTree::work_ = nullptr;
CommandResult* InstallTree::install_ = nullptr;

TEST_F(InstallTree, HoldsEveryFileWhereTheDesktopLooks) {
  ASSERT_EQ(install_->status, 0) << install_->out << install_->err;
  std::vector<std::string> expected = {
      "bin/zorvan",
      "share/applications/org.zorvan.Zorvan.desktop",
      "share/metainfo/org.zorvan.Zorvan.metainfo.xml",
      "share/man/man6/zorvan.6",
      "share/man/fr/man6/zorvan.6",
      "share/locale/fr/LC_MESSAGES/zorvan.mo",
      "share/doc/zorvan/LIVRE.TXT",
      "share/doc/zorvan/guide.fr.md",
      "share/doc/zorvan/README.md",
      "share/doc/zorvan/LICENSE",
      "share/doc/zorvan/LICENSE.data",
      "share/doc/zorvan/EGA_FONT_LICENSE",
  };
  // Eight icons join the twelve files above, which makes 20.
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    expected.push_back("share/icons/hicolor/" + folder + "/apps/org.zorvan.Zorvan.png");
  }
  for (const std::string& file : expected) {
    EXPECT_TRUE(fs::is_regular_file(Usr() / file)) << file << " is not installed";
  }
  // Nothing is installed that the list does not name.
  std::size_t files = 0;
  // The count starts at Root(), not Usr(), so a file installed outside /usr is noticed too. Every
  // listed file was looked for above, so equal counts leave no room for another.
  for (const auto& entry : fs::recursive_directory_iterator(Root()))
    files += entry.is_regular_file();
  EXPECT_EQ(files, expected.size());
  const fs::perms mode = fs::status(Usr() / "bin/zorvan").permissions();
  EXPECT_NE(mode & fs::perms::others_exec, fs::perms::none);
}

TEST_F(InstallTree, TheBookIsUtf8WithItsPages) {
  ASSERT_EQ(install_->status, 0);
  const std::string book = FileText(Usr() / "share/doc/zorvan/LIVRE.TXT");
  EXPECT_EQ(book.find('\r'), std::string::npos);
  EXPECT_NE(book.find('\f'), std::string::npos);  // a form feed between pages
  EXPECT_THAT(book, HasSubstr("é"));
  EXPECT_THAT(book, HasSubstr("Qian"));
}

TEST_F(InstallTree, DesktopEntryAndMetainfoPassTheirCheckers) {
  ASSERT_EQ(install_->status, 0);
  // Without both checkers the whole test is skipped, the entry's own lines included.
  if (!Have("desktop-file-validate") || !Have("appstreamcli")) {
    GTEST_SKIP() << "desktop-file-utils or appstream is not installed";
  }
  const fs::path desktop = Usr() / "share/applications/org.zorvan.Zorvan.desktop";
  CommandResult check = Shell("desktop-file-validate " + ShellQuoted(desktop.string()), *work_);
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  // The checker can print warnings and still exit with 0, so it must also be silent.
  EXPECT_EQ(check.out + check.err, "");
  const std::string entry = FileText(desktop);
  // The line ends on both sides make this match a whole line, not a part of one.
  EXPECT_THAT(entry, HasSubstr("\nExec=zorvan --console=window\n"));
  EXPECT_THAT(entry, HasSubstr("\nIcon=org.zorvan.Zorvan\n"));
  // --no-net keeps the result from hanging on a network connection.
  check = Shell("appstreamcli validate --no-net " +
                    ShellQuoted((Usr() / "share/metainfo/org.zorvan.Zorvan.metainfo.xml").string()),
                *work_);
  EXPECT_EQ(check.status, 0) << check.out << check.err;
}

TEST_F(InstallTree, BothManualPagesRender) {
  ASSERT_EQ(install_->status, 0);
  if (!Have("man")) GTEST_SKIP() << "man-db is not installed";
  struct Page {
    const char* file;
    std::vector<const char*> sections;
  };
  const Page pages[] = {
      {"share/man/man6/zorvan.6", {"NAME", "SYNOPSIS", "OPTIONS", "KEYS", "FILES", "EXIT STATUS"}},
      {"share/man/fr/man6/zorvan.6",
       {"NOM", "SYNOPSIS", "OPTIONS", "TOUCHES", "FICHIERS", "CODE DE SORTIE"}},
  };
  for (const Page& page : pages) {
    // The status of a pipe is that of col, so a failure of man shows in the error text, which must
    // be empty. col -b removes the overstriking that would break up the headings, and the fixed
    // width and locale keep the page the same on every machine.
    const CommandResult shown = Shell("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " +
                                          ShellQuoted((Usr() / page.file).string()) + " | col -b",
                                      *work_);
    EXPECT_EQ(shown.status, 0) << page.file << shown.err;
    EXPECT_EQ(shown.err, "") << page.file;
    for (const char* section : page.sections) {
      // A heading must stand alone on its line, from the first column; the word within a sentence
      // does not count.
      EXPECT_THAT(shown.out, HasSubstr("\n" + std::string(section) + "\n")) << page.file;
    }
    EXPECT_THAT(shown.out, HasSubstr("--console=")) << page.file;
  }
}

TEST_F(InstallTree, TheInstalledCommandFindsItsCatalogue) {
  ASSERT_EQ(install_->status, 0);
  const std::string zorvan = ShellQuoted((Usr() / "bin/zorvan").string());
  // LC_ALL and LANGUAGE would both override LANG, so they are taken out of the environment before
  // it is set.
  CommandResult run =
      Shell("env -u LANGUAGE -u LC_ALL LANG=fr_FR.UTF-8 " + zorvan + " --help", *work_);
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.out, HasSubstr("utilisation : zorvan"));
  run = Shell("env -u LANGUAGE -u LC_ALL LANG=C " + zorvan + " --version", *work_);
  EXPECT_THAT(run.out, HasSubstr("GPLv3+"));
}

}  // namespace
}  // namespace zorvan
