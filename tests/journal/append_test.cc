// SPDX-License-Identifier: GPL-3.0-or-later
// Adding a line to a file that only grows: whole lines, in order, from any number of writers at
// once, and a write that fails leaves the file as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "console/file_append.h"
#include "tests/console/temp_dir.h"

namespace zorvan {
namespace {

FileTrouble TroubleOf(const std::optional<FileFault>& fault) {
  return fault ? fault->trouble : FileTrouble::kNone;
}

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
  std::filesystem::create_symlink(dir.path() / "nulle-part", dir.path() / "pendant.dat");
  std::filesystem::create_directory(dir.path() / "dossier.dat");
  // The refusal says what stands there, a link to a file or to nothing alike.
  EXPECT_EQ(TroubleOf(AppendLineToFile(dir.path() / "lien.dat", "x")), FileTrouble::kLink);
  EXPECT_EQ(TroubleOf(AppendLineToFile(dir.path() / "pendant.dat", "x")), FileTrouble::kLink);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "nulle-part"));
  EXPECT_EQ(TroubleOf(AppendLineToFile(dir.path() / "dossier.dat", "x")), FileTrouble::kFolder);
  // No folder to make it in: the system's own reason.
  const auto absent = AppendLineToFile(dir.path() / "absent" / "carnet.dat", "x");
  EXPECT_EQ(TroubleOf(absent), FileTrouble::kWriteFailed);
  EXPECT_EQ(absent ? absent->error : 0, ENOENT);
  EXPECT_EQ(dir.Read("autre.txt"), "à garder\n");
}

// Another process's lock is waited for, the wait told at each step, and given up after the
// longest wait with the file as it was; a lock let go meanwhile is taken.
TEST(AppendLine, ALockHeldElsewhereIsWaitedForAFewStepsOnly) {
  TempDir dir;
  dir.Write("carnet.dat", "\"un\"\r\n");
  const int held = open((dir.path() / "carnet.dat").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  int steps = 0;
  LockWait wait{.longest_s = 0.2, .step_s = 0.01, .wait = [&](double seconds) {
                  ++steps;
                  EXPECT_LE(seconds, 0.01 + 1e-9);
                  usleep(static_cast<useconds_t>(seconds * 1e6));
                }};
  EXPECT_EQ(TroubleOf(AppendLineToFile(dir.path() / "carnet.dat", "\"deux\"", wait)),
            FileTrouble::kHeldByAnotherProgram);
  EXPECT_GE(steps, 2);
  EXPECT_EQ(dir.Read("carnet.dat"), "\"un\"\r\n");
  // No wait at all: one try.
  steps = 0;
  wait.longest_s = 0;
  EXPECT_EQ(TroubleOf(AppendLineToFile(dir.path() / "carnet.dat", "\"deux\"", wait)),
            FileTrouble::kHeldByAnotherProgram);
  EXPECT_EQ(steps, 0);
  // Let go during the wait: the line goes in.
  wait.longest_s = 5;
  wait.wait = [&](double) {
    if (++steps == 3) close(held);
  };
  EXPECT_FALSE(AppendLineToFile(dir.path() / "carnet.dat", "\"deux\"", wait));
  EXPECT_EQ(dir.Read("carnet.dat"), "\"un\"\r\n\"deux\"\r\n");
}

// A lock that others take in turn while the file grows is no lock held without end: the wait
// goes on while the file grows, and the line goes in once the lock is free.
TEST(AppendLine, AWaitGoesOnWhileOthersAddToTheFile) {
  TempDir dir;
  dir.Write("carnet.dat", "\"un\"\r\n");
  const int held = open((dir.path() / "carnet.dat").c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  int steps = 0;
  const LockWait wait{.longest_s = 0.1, .step_s = 0.005, .wait = [&](double seconds) {
                        usleep(static_cast<useconds_t>(seconds * 1e6));
                        if (++steps < 60) {
                          ASSERT_EQ(write(held, "\"x\"\r\n", 5), 5);
                        } else if (steps == 60) {
                          close(held);
                        }
                      }};
  EXPECT_FALSE(AppendLineToFile(dir.path() / "carnet.dat", "\"deux\"", wait));
  EXPECT_GE(steps, 60);
  std::string expected = "\"un\"\r\n";
  for (int n = 1; n < 60; ++n) expected += "\"x\"\r\n";
  EXPECT_EQ(dir.Read("carnet.dat"), expected + "\"deux\"\r\n");
}

// A wait that is ended (the run asked to stop) leaves at once, nothing written.
TEST(AppendLine, AWaitEndedFromOutsideLeavesTheFileAsItWas) {
  TempDir dir;
  dir.Write("carnet.dat", "\"un\"\r\n");
  const int held = open((dir.path() / "carnet.dat").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  struct Stopped {};
  int steps = 0;
  const LockWait wait{.longest_s = 60, .step_s = 0.001, .wait = [&](double) {
                        if (++steps == 2) throw Stopped{};
                      }};
  EXPECT_THROW(AppendLineToFile(dir.path() / "carnet.dat", "\"deux\"", wait), Stopped);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(dir.Read("carnet.dat"), "\"un\"\r\n");
  close(held);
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
    // The system's "file too large", told as the file's trouble.
    const auto fault = AppendLineToFile(dir.path() / "carnet.dat", std::string(100, 'x'));
    _exit(TroubleOf(fault) == FileTrouble::kFileTooLarge ? 0 : 1);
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
