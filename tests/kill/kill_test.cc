// SPDX-License-Identifier: GPL-3.0-or-later
// Casts killed (SIGKILL) at random moments into one folder, then one run of the suite: every
// cast whose closing screen said it was kept, and every cast that session.dat held at some time
// (the review showed it), is in the journal afterwards; every other one is in the journal or in
// neither file; none is in session.dat alone once the suite has started
// again; the journal holds each cast once, every line whole. With nothing in the way, with
// another process holding the journal's lock, and with the folder made read-only between two
// casts. Each case prints what the kills left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "casting/session_record.h"
#include "journal/journal.h"
#include "tests/support/child_process.h"

namespace zorvan {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Micros = std::chrono::microseconds;

constexpr int kCasts = ZORVAN_KILL_CASTS;
// The user nobody, for whom a folder's mode holds (root may write into any folder).
constexpr uid_t kNobody = 65534;

std::string Question(int cast) { return "Q" + std::to_string(cast) + " ?"; }

// What a cast's trace shows of its end: the closing screen, and what its rows said.
enum class Closing {
  kNotSeen,        // killed before it
  kKept,           // no row: the journal and session.dat took it
  kInSessionOnly,  // the journal could not: "Elle reste dans session.dat ..."
  kNotKept,        // nor session.dat, which held a cast the journal lacked
  kChosenUnkept,   // the folder could not keep it, and the cast went on without keeping
};

Closing ClosingOf(const std::string& trace) {
  const bool chosen = trace.find("Pressez C pour Continuer sans garder") != std::string::npos;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (lines.eof()) break;  // a line the kill cut short
    if (line.find("ALEA JACTA EST") == std::string::npos) continue;
    if (chosen) return Closing::kChosenUnkept;
    if (line.find("Elle reste dans session.dat") != std::string::npos) {
      return Closing::kInSessionOnly;
    }
    if (line.find("ne sera pas gard") != std::string::npos) return Closing::kNotKept;
    return Closing::kKept;
  }
  return Closing::kNotSeen;
}

// The folder the casts go into, its traces beside it, both writable by the user the casts run
// as: nobody when the tests run as root, so that a folder's mode holds for them.
class KillFolder {
 public:
  KillFolder() {
    std::string pattern = (fs::temp_directory_path() / "zorvan-kill-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    fs::create_directories(files());
    fs::create_directories(traces());
    for (const fs::path& dir : {root_, files(), traces()}) fs::permissions(dir, fs::perms::all);
  }
  ~KillFolder() {
    SetReadOnly(false);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  KillFolder(const KillFolder&) = delete;
  KillFolder& operator=(const KillFolder&) = delete;

  fs::path files() const { return root_ / "files"; }
  fs::path traces() const { return root_ / "traces"; }
  void SetReadOnly(bool read_only) const {
    ::chmod(files().c_str(), read_only ? 0555 : 0777);
    read_only_ = read_only;
  }
  bool read_only() const { return read_only_; }

  // Starts a cast of the question numbered cast; its keys answer the notice first when the
  // folder cannot keep the cast.
  pid_t StartCast(int cast) const {
    const std::string keys =
        std::string(read_only_ ? "c" : "") + "n" + Question(cast) + "{Enter}abcdefz";
    return Start("PALVIN1", keys, TracePath(cast));
  }
  // One run of the suite: the menu, then "Revoir le précédent"; the keys end in the review.
  int RunSuiteOnce() const { return testing::WaitChild(Start("MELUSOR", "2", traces() / "last")); }

  fs::path TracePath(int cast) const { return traces() / ("cast" + std::to_string(cast)); }

 private:
  pid_t Start(const std::string& program, const std::string& keys, const fs::path& trace) const {
    return testing::StartChild(
        {ZORVAN_BINARY, "--console=headless", "--mute", "--dir=" + files().string(),
         "--trace=" + trace.string(), "--keys=" + keys, program},
        {.in_child = [] {
          return ::geteuid() != 0 || (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
        }});
  }

  fs::path root_;
  mutable bool read_only_ = false;
};

// The journal's whole lock, held by this process as another program would hold it.
class HeldJournal {
 public:
  explicit HeldJournal(const fs::path& journal) {
    fd_ = ::open(journal.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ::fchmod(fd_, 0666);
    locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0;
  }
  ~HeldJournal() { Release(); }
  HeldJournal(const HeldJournal&) = delete;
  HeldJournal& operator=(const HeldJournal&) = delete;
  bool locked() const { return locked_; }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  bool locked_ = false;
};

struct CastOutcome {
  bool killed = false;  // the kill ended it
  Closing closing = Closing::kNotSeen;
  bool in_session = false;     // right after it, session.dat held it
  bool session_alone = false;  // right after it, session.dat held a cast the journal lacked
};

std::optional<std::string> SessionQuestion(const fs::path& files) {
  const std::string bytes = testing::FileText(files / "session.dat");
  const std::size_t last = bytes.rfind("\",\"");
  if (last == std::string::npos || !bytes.ends_with("\"\r\n")) return std::nullopt;
  return bytes.substr(last + 3, bytes.size() - last - 6);
}

bool SessionCastAlone(const fs::path& files) {
  const std::optional<std::string> question = SessionQuestion(files);
  return question &&
         testing::FileText(files / "carnet.dat").find("\"" + *question + "\"") == std::string::npos;
}

// Starts the cast and kills it after delay (a cast that ended before is simply waited for).
CastOutcome KillAfter(const KillFolder& folder, int cast, Micros delay) {
  const pid_t pid = folder.StartCast(cast);
  std::this_thread::sleep_for(delay);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  CastOutcome outcome;
  outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  outcome.closing = ClosingOf(testing::FileText(folder.TracePath(cast)));
  outcome.in_session = SessionQuestion(folder.files()) == Question(cast);
  outcome.session_alone = SessionCastAlone(folder.files());
  return outcome;
}

// How long a whole cast takes in the folder as it stands (the cast is one of the folder's).
Micros TimeOfCast(const KillFolder& folder, int cast, std::vector<CastOutcome>& outcomes) {
  const auto start = Clock::now();
  const pid_t pid = folder.StartCast(cast);
  testing::WaitChild(pid);
  outcomes[static_cast<std::size_t>(cast)].closing =
      ClosingOf(testing::FileText(folder.TracePath(cast)));
  return std::chrono::duration_cast<Micros>(Clock::now() - start);
}

// What the casts left, checked and told.
void CheckAndTell(const KillFolder& folder, const std::vector<CastOutcome>& outcomes,
                  const char* what) {
  // Before the suite starts again: the cast that session.dat alone may hold.
  const Journal before = ParseJournal(testing::FileText(folder.files() / "carnet.dat"));
  const std::optional<std::string> waiting = SessionQuestion(folder.files());
  bool waiting_in_journal = false;
  for (const JournalEntry& entry : before.entries) {
    waiting_in_journal |= waiting && entry.question == *waiting;
  }

  EXPECT_EQ(folder.RunSuiteOnce(), 3);  // the review's keys ran out

  const Journal journal = ParseJournal(testing::FileText(folder.files() / "carnet.dat"));
  EXPECT_TRUE(journal.skipped.empty()) << journal.skipped.size() << " lines passed over";
  std::map<std::string, int> in_journal;
  for (const JournalEntry& entry : journal.entries) ++in_journal[entry.question];
  const std::optional<std::string> session = SessionQuestion(folder.files());
  if (session) {
    EXPECT_GT(in_journal[*session], 0) << *session << " is in session.dat alone";
  }

  int killed = 0, kept = 0, neither = 0, closing_seen = 0, told_unkept = 0, left_alone = 0;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    const CastOutcome& outcome = outcomes[i];
    const std::string question = Question(static_cast<int>(i));
    const int times = in_journal[question];
    EXPECT_LE(times, 1) << question << " is in the journal " << times << " times";
    // What session.dat held, the review showed: the journal has it since.
    if (outcome.in_session) {
      EXPECT_GT(times, 0) << question << " was in session.dat, then lost";
    }
    killed += outcome.killed;
    left_alone += outcome.session_alone;
    kept += times > 0;
    neither += times == 0 && session != question;
    closing_seen += outcome.closing != Closing::kNotSeen;
    switch (outcome.closing) {
      case Closing::kKept:
      case Closing::kInSessionOnly:
        EXPECT_GT(times, 0) << question << ": its closing screen said it was kept";
        break;
      case Closing::kNotKept:
      case Closing::kChosenUnkept:
        ++told_unkept;
        break;
      case Closing::kNotSeen:
        break;
    }
  }
  std::cout << what << ": " << outcomes.size() << " casts, " << killed
            << " ended by SIGKILL; closing screen seen by " << closing_seen << ", " << told_unkept
            << " of them told the cast was not kept; afterwards " << kept << " in the journal, "
            << neither << " in neither file, 0 in session.dat alone; " << left_alone
            << " kills left session.dat with a cast the journal lacked, taken at "
            << "the next start (the last one "
            << (waiting && !waiting_in_journal ? "was" : "was not")
            << " in session.dat alone before the suite started again)\n";
}

// Delays spread over a whole cast and a little past it.
Micros RandomDelay(std::mt19937& random, Micros whole) {
  std::uniform_int_distribution<long long> spread(0, whole.count() * 5 / 4);
  return Micros(spread(random));
}

TEST(KillTest, CastsKilledAtRandomMomentsAreInTheJournalOrInNeitherFile) {
  KillFolder folder;
  std::vector<CastOutcome> outcomes(kCasts + 1);
  const Micros whole = TimeOfCast(folder, 0, outcomes);
  std::mt19937 random(20040314);
  for (int cast = 1; cast <= kCasts; ++cast) {
    outcomes[static_cast<std::size_t>(cast)] = KillAfter(folder, cast, RandomDelay(random, whole));
  }
  CheckAndTell(folder, outcomes, "nothing in the way");
}

// Another process holds the journal throughout: each cast waits for it, a few seconds, then
// keeps the cast in session.dat, or keeps none when session.dat still waits for the journal.
// The kills fall before the wait, in it, and in the moments after it ends.
TEST(KillTest, WithTheJournalHeldByAnotherProcessNoCastIsInSessionDatAlone) {
  KillFolder folder;
  HeldJournal held(folder.files() / "carnet.dat");
  ASSERT_TRUE(held.locked());
  const int early = std::max(10, kCasts / 10);
  constexpr int kLate = 4;
  std::vector<CastOutcome> outcomes(early + kLate + 2);
  // Each cast that is not killed waits the whole wait.
  const Micros whole = TimeOfCast(folder, 0, outcomes);
  EXPECT_EQ(outcomes[0].closing, Closing::kInSessionOnly);
  std::mt19937 random(20040315);
  int cast = 1;
  for (; cast <= early; ++cast) {
    outcomes[static_cast<std::size_t>(cast)] =
        KillAfter(folder, cast, RandomDelay(random, Micros(whole.count() / 50)));
  }
  std::uniform_int_distribution<long long> about_the_end(whole.count() * 97 / 100,
                                                         whole.count() * 101 / 100);
  for (int late = 0; late < kLate; ++late, ++cast) {
    outcomes[static_cast<std::size_t>(cast)] =
        KillAfter(folder, cast, Micros(about_the_end(random)));
  }
  TimeOfCast(folder, cast, outcomes);
  EXPECT_EQ(outcomes[static_cast<std::size_t>(cast)].closing, Closing::kNotKept);
  held.Release();
  CheckAndTell(folder, outcomes, "journal held by another process");
}

// A third of the casts into the folder, a third with the folder made read-only (each casts
// without keeping, told before its question), a third with the folder writable again.
TEST(KillTest, WithTheFolderMadeReadOnlyBetweenTwoCastsNoCastIsLost) {
  KillFolder folder;
  const int third = std::max(10, kCasts / 3);
  std::vector<CastOutcome> outcomes(3 * third + 1);
  const Micros whole = TimeOfCast(folder, 0, outcomes);
  std::mt19937 random(20040316);
  for (int cast = 1; cast <= 3 * third; ++cast) {
    if (cast == third + 1 || cast == 2 * third + 1) folder.SetReadOnly(cast == third + 1);
    outcomes[static_cast<std::size_t>(cast)] = KillAfter(folder, cast, RandomDelay(random, whole));
    if (folder.read_only() &&
        outcomes[static_cast<std::size_t>(cast)].closing != Closing::kNotSeen) {
      EXPECT_EQ(outcomes[static_cast<std::size_t>(cast)].closing, Closing::kChosenUnkept);
    }
  }
  CheckAndTell(folder, outcomes, "folder made read-only between two casts");
}

}  // namespace
}  // namespace zorvan
