// SPDX-License-Identifier: GPL-3.0-or-later
// session.dat when its write is interrupted: the process killed between writing and renaming,
// or killed at any moment of a cast, or the disk full. The previous cast stays whole and the
// review (DAVRIN1) still shows it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

#include "casting/session_record.h"
#include "console/console.h"
#include "journal/journal_line.h"
#include "tests/casting/road.h"
#include "tests/console/fake_device.h"
#include "tests/support/full_folder.h"

namespace zorvan {
namespace {

using road::Row;
using road::Rows;
using road::RunTrace;
using road::Scratch;

const std::string kPrevious = "\"I10O01\",\" Le 01-01-00, 12 heures 0'\",\"Avant ?\"\r\n";
const std::string kClock = "--clock=2004-03-14T09:05:41";
const std::string kCastKeys = "nNouveau ?{Enter}abc{F2}e{Up}z";

// The review on dir shows the previous cast and hands it to the reading.
void ExpectReviewShowsPrevious(const Scratch& scratch) {
  const RunTrace run = scratch.Zorvan("DAVRIN1", "knz");
  const std::vector<Rows> screens = run.Screens("DAVRIN1");
  ASSERT_FALSE(screens.empty()) << run.output;
  EXPECT_NE(road::ScreenText(screens.front()).find("Avant ?"), std::string::npos)
      << road::ScreenText(screens.front());
  const auto handovers = run.HandOvers();
  ASSERT_FALSE(handovers.empty()) << run.output;
  EXPECT_EQ((*handovers.front())["to"].String(), "LUMERA1");
  EXPECT_EQ((*handovers.front())["record"]["LineCodes"].String(), "I10O01");
}

// The temporary files a write left beside session.dat.
std::vector<std::string> Temporaries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".session.dat.")) names.push_back(name);
  }
  return names;
}

// A line of three quoted fields ended by CR LF, the new cast's question last.
bool IsNewCast(const std::string& bytes) {
  return bytes.ends_with(",\"Nouveau ?\"\r\n") && bytes.starts_with("\"") &&
         bytes.find("\r\n") == bytes.size() - 2 && std::count(bytes.begin(), bytes.end(), '"') == 6;
}

TEST(InterruptedWrite, AProcessKilledBetweenWritingAndRenamingKeepsThePreviousCast) {
  Scratch scratch;
  road::WriteWhole(scratch / "session.dat", kPrevious);
  const pid_t child = fork();
  if (child == 0) {
    FakeDevice device;
    Console console(device, ConsoleOptions{scratch.dir()});
    console.OpenTextFile("session.dat", 1, FileMode::kOutput);
    console.WriteText(1, {"OOOOOO", " Le 14-03-04, 9 heures 5'", "Nouveau ?"});
    raise(SIGKILL);  // before CloseFile, which would rename the new text over the old one
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(road::ReadWhole(scratch / "session.dat"), kPrevious);
  EXPECT_EQ(Temporaries(scratch.dir()).size(), 1u);
  ExpectReviewShowsPrevious(scratch);

  // The next cast writes beside what the killed one left, under a name of its own.
  const RunTrace run = scratch.Zorvan("PALVIN1", kCastKeys, {kClock});
  EXPECT_TRUE(IsNewCast(road::ReadWhole(scratch / "session.dat")))
      << road::ReadWhole(scratch / "session.dat");
  EXPECT_EQ(Temporaries(scratch.dir()).size(), 1u);
}

// Sets the time path (a link itself, not what it names) was last written to age ago.
void MakeOld(const std::filesystem::path& path, std::chrono::seconds age) {
  timespec then = {};
  clock_gettime(CLOCK_REALTIME, &then);
  then.tv_sec -= age.count();
  const timespec times[2] = {then, then};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// A program of the suite in the middle of writing session.dat: opened, a line written, not yet
// closed. Killed when dropped, if it is still running.
class WriterAtWork {
 public:
  explicit WriterAtWork(const std::filesystem::path& dir) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      FakeDevice device;
      Console console(device, ConsoleOptions{dir});
      console.OpenTextFile("session.dat", 1, FileMode::kOutput);
      console.WriteText(1, {"OOOOOO", " Le 14-03-04, 9 heures 5'", "Encore ?"});
      if (write(ready[1], "w", 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    started_ = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
  }
  ~WriterAtWork() { Kill(); }
  WriterAtWork(const WriterAtWork&) = delete;
  WriterAtWork& operator=(const WriterAtWork&) = delete;

  bool started() const { return started_; }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
};

TEST(InterruptedWrite, ALaterWriteRemovesTheTemporariesOfKilledWritesOnly) {
  using namespace std::chrono_literals;
  Scratch scratch;
  road::WriteWhole(scratch / "session.dat", kPrevious);
  WriterAtWork writer(scratch.dir());
  ASSERT_TRUE(writer.started());
  const std::vector<std::string> live = Temporaries(scratch.dir());
  ASSERT_EQ(live.size(), 1u);
  // Its last line written an hour ago, as by a program that has waited since.
  MakeOld(scratch / live[0], 1h);
  // What a killed write left long ago; beside it, what is not a temporary of session.dat's
  // writes, however old: another file's temporary, a link, a name of another pattern.
  const std::string stale = ".session.dat.k1lled0wr1te0.tmp";
  road::WriteWhole(scratch / stale, "\"I10O01\"");
  MakeOld(scratch / stale, 1h);
  const std::vector<std::string> others = {".notes.txt.abcdefghijkl.tmp",
                                           ".session.dat.abcdefghijkl.tmp.old",
                                           ".session.dat.ABCDEFGHIJKL.tmp", "session.dat.part"};
  for (const std::string& name : others) {
    road::WriteWhole(scratch / name, "x");
    MakeOld(scratch / name, 1h);
  }
  road::WriteWhole(scratch / "victim.txt", "mine\n");
  const std::string link = ".session.dat.l1nk0t0v1ct1m.tmp";
  std::filesystem::create_symlink(scratch / "victim.txt", scratch / link);
  MakeOld(scratch / link, 1h);

  scratch.Zorvan("PALVIN1", kCastKeys, {kClock});
  EXPECT_TRUE(IsNewCast(road::ReadWhole(scratch / "session.dat")))
      << road::ReadWhole(scratch / "session.dat");
  std::vector<std::string> left = Temporaries(scratch.dir());
  std::ranges::sort(left);
  std::vector<std::string> kept = {live[0], link, ".session.dat.ABCDEFGHIJKL.tmp",
                                   ".session.dat.abcdefghijkl.tmp.old"};
  std::ranges::sort(kept);
  EXPECT_EQ(left, kept) << "the killed write's temporary goes, the live writer's stays";
  for (const std::string& name : others) EXPECT_TRUE(std::filesystem::exists(scratch / name));
  EXPECT_EQ(road::ReadWhole(scratch / "victim.txt"), "mine\n");

  // Killed in its turn, the writer's temporary goes with the next write.
  writer.Kill();
  scratch.Zorvan("PALVIN1", kCastKeys, {kClock});
  EXPECT_FALSE(std::filesystem::exists(scratch / live[0]));
  EXPECT_TRUE(std::filesystem::is_symlink(scratch / link));
}

// Starts the command and kills it after delay.
int RunKilledAfter(const Scratch& scratch, std::chrono::microseconds delay) {
  std::vector<std::string> args = {ZORVAN_BINARY,
                                   "--console=headless",
                                   "--mute",
                                   "--dir=" + scratch.dir().string(),
                                   "--keys=" + kCastKeys,
                                   kClock,
                                   "PALVIN1"};
  const pid_t child = testing::StartChild(args);
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(InterruptedWrite, ACastKilledAtAnyMomentLeavesOneWholeCast) {
  Scratch scratch;
  // How long a whole cast takes, to spread the kills over it and a little past.
  road::WriteWhole(scratch / "session.dat", kPrevious);
  const auto start = std::chrono::steady_clock::now();
  scratch.Zorvan("PALVIN1", kCastKeys, {kClock});
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  ASSERT_TRUE(IsNewCast(road::ReadWhole(scratch / "session.dat")));

  constexpr int kKills = 40;
  int killed = 0;
  for (int i = 0; i < kKills; ++i) {
    road::WriteWhole(scratch / "session.dat", kPrevious);
    const int status = RunKilledAfter(scratch, whole * i / (kKills - 8));
    killed += WIFSIGNALED(status);
    const std::string bytes = road::ReadWhole(scratch / "session.dat");
    EXPECT_TRUE(bytes == kPrevious || IsNewCast(bytes)) << "kill " << i << ": " << bytes;
  }
  EXPECT_GT(killed, 0);
  road::WriteWhole(scratch / "session.dat", kPrevious);
  ExpectReviewShowsPrevious(scratch);
}

// One run of the command on the files of dir, its trace and messages kept in scratch.
RunTrace RunOn(const std::filesystem::path& dir, const Scratch& scratch, const std::string& program,
               const std::string& keys) {
  return scratch.ZorvanOn(dir, program, keys, {kClock});
}

TEST(InterruptedWrite, AFullDiskEndsTheCastWithTheMessageAndKeepsThePreviousCast) {
  Scratch scratch;
  const std::filesystem::path full = scratch / "full";
  // The journal holds the previous cast, so that session.dat is written, and fails.
  const std::string journal =
      EntryLine(EntryOfSessionRecord({"I10O01", " Le 01-01-00, 12 heures 0'", "Avant ?"})) + "\r\n";
  const testing::FullFolder disk(full, {{"session.dat", kPrevious}, {"carnet.dat", journal}});
  if (!disk.mounted()) GTEST_SKIP() << testing::FullFolder::kSkipReason;
  const RunTrace cast = RunOn(full, scratch, "PALVIN1", kCastKeys);
  EXPECT_EQ(cast.exit_status, 2);
  EXPECT_EQ(cast.output, "zorvan: cannot write \"session.dat\": No space left on device\n");
  EXPECT_TRUE(cast.HandOvers().empty());
  EXPECT_EQ(road::ReadWhole(full / "session.dat"), kPrevious);
  EXPECT_TRUE(Temporaries(full).empty());

  // The review reads the previous cast off the full disk and hands it to the reading.
  const RunTrace review = RunOn(full, scratch, "DAVRIN1", "knz");
  ASSERT_FALSE(review.HandOvers().empty()) << review.output;
  EXPECT_EQ((*review.HandOvers().front())["to"].String(), "LUMERA1");
  EXPECT_EQ((*review.HandOvers().front())["record"]["LineCodes"].String(), "I10O01");
}

}  // namespace
}  // namespace zorvan
