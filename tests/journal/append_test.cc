// SPDX-License-Identifier: GPL-3.0-or-later
// Adding a line to a file that only grows: whole lines, in order, from any number of writers at
// once, and a write that fails leaves the file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "console/file_append.h"
#include "tests/console/temp_dir.h"

namespace zorvan {
namespace {

TEST(AppendLine, LinesFollowOneAnotherWithCrLf) {
  TempDir dir;
  EXPECT_FALSE(AppendLineToFile(dir.path() / "carnet.dat", "\"un\""));
  EXPECT_FALSE(AppendLineToFile(dir.path() / "carnet.dat", "\"deux\",2"));
  EXPECT_EQ(dir.Read("carnet.dat"), "\"un\"\r\n\"deux\",2\r\n");
}

// A file whose last line was cut short keeps that line apart from the next one.
TEST(AppendLine, ATornLastLineIsClosedBeforeTheNewOne) {
  TempDir dir;
  dir.Write("carnet.dat", "\"un\"\r\n\"deu");
  EXPECT_FALSE(AppendLineToFile(dir.path() / "carnet.dat", "\"trois\""));
  EXPECT_EQ(dir.Read("carnet.dat"), "\"un\"\r\n\"deu\r\n\"trois\"\r\n");
}

TEST(AppendLine, WhatIsNoFileOfItsOwnIsRefusedAndLeftAlone) {
  TempDir dir;
  dir.Write("autre.txt", "à garder\n");
  std::filesystem::create_symlink(dir.path() / "autre.txt", dir.path() / "lien.dat");
  std::filesystem::create_directory(dir.path() / "dossier.dat");
  EXPECT_TRUE(AppendLineToFile(dir.path() / "lien.dat", "x"));
  EXPECT_TRUE(AppendLineToFile(dir.path() / "dossier.dat", "x"));
  EXPECT_TRUE(AppendLineToFile(dir.path() / "absent" / "carnet.dat", "x"));
  EXPECT_EQ(dir.Read("autre.txt"), "à garder\n");
}

// In a child process, so the limit on file size stays there: a line that only partly fits
// under the limit is taken back whole.
TEST(AppendLine, AShortWriteIsCutBackToTheFormerEnd) {
  TempDir dir;
  const std::string before = "\"un\"\r\n\"deux\"\r\n";
  dir.Write("carnet.dat", before);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{before.size() + 5, before.size() + 5};
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto fault = AppendLineToFile(dir.path() / "carnet.dat", std::string(100, 'x'));
    _exit(fault && !fault->empty() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure is told";
  EXPECT_EQ(dir.Read("carnet.dat"), before);
}

// Writers that add at the same moment, over and over: every line of every writer is there,
// whole, once.
TEST(AppendLine, WritersAtOnceEachKeepEveryLine) {
  TempDir dir;
  constexpr int kWriters = 4;
  constexpr int kLines = 300;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int n = 0; n < kLines; ++n) {
        const std::string line = "\"" + std::to_string(w) + "\"," + std::to_string(n) + "," +
                                 std::string(static_cast<std::size_t>(50 + w * 300), 'a' + w);
        if (AppendLineToFile(dir.path() / "carnet.dat", line)) _exit(1);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string bytes = dir.Read("carnet.dat");
  std::vector<int> next(kWriters, 0);
  std::size_t start = 0;
  int lines = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "the file ends with a whole line";
    const std::string line = bytes.substr(start, end - start);
    start = end + 2;
    ++lines;
    const int w = line[1] - '0';
    ASSERT_TRUE(w >= 0 && w < kWriters) << line.substr(0, 20);
    const std::string expected = "\"" + std::to_string(w) + "\"," + std::to_string(next[w]++) +
                                 "," + std::string(static_cast<std::size_t>(50 + w * 300), 'a' + w);
    ASSERT_EQ(line, expected) << "each writer's lines whole and in its order";
  }
  EXPECT_EQ(lines, kWriters * kLines);
}

TEST(ReadWrittenFile, ABoundOnItsSize) {
  TempDir dir;
  dir.Write("carnet.dat", std::string(2000, 'x'));
  EXPECT_FALSE(ReadWrittenFile(dir.path() / "absent.dat", 1000));
  EXPECT_EQ(ReadWrittenFile(dir.path() / "carnet.dat", 2000)->size(), 2000u);
  EXPECT_THROW(ReadWrittenFile(dir.path() / "carnet.dat", 1999), std::runtime_error);
  EXPECT_THROW(ReadWrittenFile(dir.path(), 1999), std::runtime_error);
}

}  // namespace
}  // namespace zorvan
