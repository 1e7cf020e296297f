// SPDX-License-Identifier: GPL-3.0-or-later
// session.dat under hostile conditions: casts into one folder at the same moment, a link
// planted where a careless write would put its temporary file, a file-size limit. Whatever
// happens, session.dat is one whole cast and each process tells the truth about its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "casting/session_record.h"
#include "journal/journal_line.h"
#include "tests/casting/road.h"
#include "tests/support/child_process.h"

namespace zorvan {
namespace {

using road::Scratch;

const std::string kPrevious = "\"I10O01\",\" Le 01-01-00, 12 heures 0'\",\"Avant ?\"\r\n";

std::string CastKeys(const std::string& question) {
  return "n" + question + "{Enter}abc{F2}e{Up}z";
}

// A cast of that question: one line of three quoted fields ended by CR LF.
bool IsCastOf(const std::string& bytes, const std::string& question) {
  return bytes.starts_with("\"") && bytes.ends_with(",\"" + question + "\"\r\n") &&
         bytes.find("\r\n") == bytes.size() - 2 && std::ranges::count(bytes, '"') == 6;
}

struct Started {
  pid_t pid = -1;
  int error_pipe = -1;  // the process's standard error, read at the end
};

// Starts a headless cast of question on dir; limit_file_size: as under `ulimit -f 0`, the
// signal of that limit left as it is, for the command to deal with.
Started StartCast(const std::filesystem::path& dir, const std::string& question,
                  bool limit_file_size = false) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  testing::ChildOptions options;
  // Its standard error into a pipe, which a file-size limit does not touch (a file would
  // take no byte of the message).
  options.in_child = [&] {
    if (dup2(fds[1], STDERR_FILENO) < 0) return false;
    const rlimit none = {0, 0};
    return !limit_file_size || setrlimit(RLIMIT_FSIZE, &none) == 0;
  };
  const pid_t pid =
      testing::StartChild({ZORVAN_BINARY, "--console=headless", "--mute", "--dir=" + dir.string(),
                           "--keys=" + CastKeys(question), "PALVIN1"},
                          options);
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return {};
  }
  return {pid, fds[0]};
}

struct Ended {
  int status = -1;  // the exit status, or 128 + the signal
  std::string error;
  // The cast was stored and the run went on to the review, whose keys the script lacks.
  bool Stored() const { return status == 3 && error.starts_with("zorvan: the key script ran out"); }
};

Ended Wait(const Started& started) {
  Ended ended;
  char buffer[4096];
  for (ssize_t n; (n = read(started.error_pipe, buffer, sizeof buffer)) > 0;) {
    ended.error.append(buffer, static_cast<std::size_t>(n));
  }
  close(started.error_pipe);
  ended.status = testing::WaitChild(started.pid);
  return ended;
}

// What the writes left beside their files: the temporaries, which are hidden.
std::vector<std::string> LeftBehind(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".") || name.ends_with(".part")) names.push_back(name);
  }
  return names;
}

TEST(HostileWrites, TwoCastsAtOnceLeaveOneWholeCastAndBothTellTheTruth) {
  Scratch scratch;
  constexpr int kPairs = 50;
  for (int pair = 0; pair < kPairs; ++pair) {
    road::WriteWhole(scratch / "session.dat", kPrevious);
    const Started first = StartCast(scratch.dir(), "Premier ?");
    const Started second = StartCast(scratch.dir(), "Second ?");
    const Ended first_end = Wait(first);
    const Ended second_end = Wait(second);
    const std::string kept = road::ReadWhole(scratch / "session.dat");
    const bool first_kept = IsCastOf(kept, "Premier ?");
    const bool second_kept = IsCastOf(kept, "Second ?");
    ASSERT_TRUE(first_kept || second_kept) << "pair " << pair << ": " << kept;
    // Each write succeeded and was renamed in, the last one over the other: both say so.
    EXPECT_TRUE(first_end.Stored()) << "pair " << pair << ": " << first_end.error;
    EXPECT_TRUE(second_end.Stored()) << "pair " << pair << ": " << second_end.error;
    ASSERT_EQ(LeftBehind(scratch.dir()), std::vector<std::string>{}) << "pair " << pair;
  }
}

TEST(HostileWrites, APlantedLinkBesideSessionDatIsNeverFollowed) {
  Scratch scratch;
  road::WriteWhole(scratch / "victim.txt", "mine\n");
  road::WriteWhole(scratch / "session.dat", kPrevious);
  std::filesystem::create_symlink(scratch / "victim.txt", scratch / "session.dat.part");
  const Ended ended = Wait(StartCast(scratch.dir(), "Nouveau ?"));
  EXPECT_TRUE(ended.Stored()) << ended.error;
  EXPECT_EQ(road::ReadWhole(scratch / "victim.txt"), "mine\n");
  EXPECT_FALSE(std::filesystem::is_symlink(scratch / "session.dat"));
  EXPECT_TRUE(IsCastOf(road::ReadWhole(scratch / "session.dat"), "Nouveau ?"))
      << road::ReadWhole(scratch / "session.dat");
  EXPECT_TRUE(std::filesystem::is_symlink(scratch / "session.dat.part"));
}

TEST(HostileWrites, AFileSizeLimitEndsTheCastWithAMessageAndKeepsThePreviousCast) {
  Scratch scratch;
  road::WriteWhole(scratch / "session.dat", kPrevious);
  // The journal holds the previous cast, so that session.dat is written after the journal
  // failed too.
  const std::string journal =
      EntryLine(EntryOfSessionRecord({"I10O01", " Le 01-01-00, 12 heures 0'", "Avant ?"})) + "\r\n";
  road::WriteWhole(scratch / "carnet.dat", journal);
  const Ended ended = Wait(StartCast(scratch.dir(), "Nouveau ?", /*limit_file_size=*/true));
  EXPECT_EQ(ended.status, 2);
  EXPECT_EQ(ended.error, "zorvan: cannot write \"session.dat\": File too large\n");
  EXPECT_EQ(road::ReadWhole(scratch / "session.dat"), kPrevious);
  EXPECT_EQ(road::ReadWhole(scratch / "carnet.dat"), journal);
  EXPECT_EQ(LeftBehind(scratch.dir()), std::vector<std::string>{});
}

}  // namespace
}  // namespace zorvan
