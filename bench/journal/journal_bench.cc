// SPDX-License-Identifier: GPL-3.0-or-later
// Adding a consultation to a journal of 10,000 entries costs what it costs on one of 10: the
// append writes one line at the end, whatever the file holds. Measured in turn, run after run,
// on both lengths: the console's append alone, against the floor of any append that lasts
// (open, write, fsync, close); a whole cast through the `zorvan` command; and the review, which
// reads the entries it shows (journal_size_bench takes the journal to a million entries).
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/road/bench_support.h"
#include "console/file_append.h"
#include "journal/journal.h"

namespace zorvan {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 11;
constexpr int kAppendsPerRun = 100;
constexpr int kCastsPerRun = 3;

std::string CastLine(int i) {
  JournalEntry entry;
  entry.stamp = " Le 14-03-04, 9 heures 5'";
  entry.question = "Que dois-je attendre de la consultation " + std::to_string(i) + " ?";
  entry.line_codes = "I10O01";
  entry.casting_option = i % 4;
  entry.record = RecordWithEveryLine(entry.line_codes);
  return EntryLine(entry);
}

void MakeJournal(const std::filesystem::path& path, int entries) {
  std::string bytes;
  for (int i = 0; i < entries; ++i) bytes += CastLine(i) + "\r\n";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// Milliseconds per append of one line through the console's append.
double AppendMs(const std::filesystem::path& journal) {
  const std::string line = CastLine(99999);
  const auto start = Clock::now();
  for (int i = 0; i < kAppendsPerRun; ++i) {
    if (auto fault = AppendLineToFile(journal, line)) {
      std::fprintf(stderr, "append failed: %s\n", TroubleInLanguage(*fault).c_str());
      std::exit(1);
    }
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kAppendsPerRun;
}

// The floor: the same line appended with nothing but open, write, fsync and close.
double FloorMs(const std::filesystem::path& file) {
  const std::string line = CastLine(99999) + "\r\n";
  const auto start = Clock::now();
  for (int i = 0; i < kAppendsPerRun; ++i) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
        ::fsync(fd) != 0) {
      std::perror("floor");
      std::exit(1);
    }
    ::close(fd);
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kAppendsPerRun;
}

// Milliseconds of a run of the command with these keys, the mean of kCastsPerRun runs.
double CommandMs(const std::filesystem::path& dir, const std::string& program,
                 const std::string& keys) {
  double total = 0;
  for (int i = 0; i < kCastsPerRun; ++i) {
    const bench::Started started =
        bench::Start({ZORVAN_BINARY, "--console=headless", "--mute", "--dir=" + dir.string(),
                      "--keys=" + keys, program},
                     {});
    const bench::Finished finished = bench::Wait(started, std::chrono::seconds(60));
    total += finished.seconds * 1000;
  }
  return total / kCastsPerRun;
}

// A whole cast (the casting, session.dat, the journal), to its closing screen's key wait.
double CastMs(const std::filesystem::path& dir) {
  return CommandMs(dir, "PALVIN1", "nUne question ?{Enter}abcdef");
}

// The review: the journal read, the last cast shown, the number of change declined and the
// reading again added, to the key wait before the reading.
double ReviewMs(const std::filesystem::path& dir) { return CommandMs(dir, "DAVRIN1", "xn"); }

struct Figures {
  std::vector<double> values;
  double Median() const { return bench::Median(values); }
  double Min() const { return *std::min_element(values.begin(), values.end()); }
  double Max() const { return *std::max_element(values.begin(), values.end()); }
};

void Print(const char* what, const Figures& figures) {
  std::printf("  %-34s median %8.3f ms   min %8.3f   max %8.3f   (%zu runs)\n", what,
              figures.Median(), figures.Min(), figures.Max(), figures.values.size());
}

int Run() {
  bench::ScratchDir scratch;
  const std::filesystem::path short_dir = scratch.path() / "short";
  const std::filesystem::path long_dir = scratch.path() / "long";
  std::filesystem::create_directories(short_dir);
  std::filesystem::create_directories(long_dir);
  MakeJournal(short_dir / "carnet.dat", 10);
  MakeJournal(long_dir / "carnet.dat", 10000);
  const auto long_bytes = std::filesystem::file_size(long_dir / "carnet.dat");

  Figures append_short, append_long, floor, cast_short, cast_long, review_short, review_long;
  for (int run = 0; run < kRuns; ++run) {
    // In turn, the order swapped every run, so that neither length has the warmer disk.
    if (run % 2 == 0) {
      append_short.values.push_back(AppendMs(short_dir / "carnet.dat"));
      append_long.values.push_back(AppendMs(long_dir / "carnet.dat"));
    } else {
      append_long.values.push_back(AppendMs(long_dir / "carnet.dat"));
      append_short.values.push_back(AppendMs(short_dir / "carnet.dat"));
    }
    floor.values.push_back(FloorMs(scratch.path() / "floor.dat"));
  }
  for (int run = 0; run < kRuns; ++run) {
    if (run % 2 == 0) {
      cast_short.values.push_back(CastMs(short_dir));
      cast_long.values.push_back(CastMs(long_dir));
      review_short.values.push_back(ReviewMs(short_dir));
      review_long.values.push_back(ReviewMs(long_dir));
    } else {
      review_long.values.push_back(ReviewMs(long_dir));
      review_short.values.push_back(ReviewMs(short_dir));
      cast_long.values.push_back(CastMs(long_dir));
      cast_short.values.push_back(CastMs(short_dir));
    }
  }

  std::printf("Adding to the journal (%d appends a run; the long journal %.1f MB)\n",
              kAppendsPerRun, static_cast<double>(long_bytes) / 1e6);
  Print("append, 10 entries", append_short);
  Print("append, 10,000 entries", append_long);
  Print("floor: open, write, fsync, close", floor);
  std::printf("  10,000 against 10: %.2fx; 10,000 against the floor: %.2fx\n",
              append_long.Median() / append_short.Median(), append_long.Median() / floor.Median());
  std::printf("A whole cast through the command (%d casts a run)\n", kCastsPerRun);
  Print("cast, 10 entries", cast_short);
  Print("cast, 10,000 entries", cast_long);
  std::printf("  10,000 against 10: %.2fx\n", cast_long.Median() / cast_short.Median());
  std::printf("The review: the last cast shown (%d runs a run)\n", kCastsPerRun);
  Print("review, 10 entries", review_short);
  Print("review, 10,000 entries", review_long);
  std::printf("  10,000 against 10: %.2fx\n", review_long.Median() / review_short.Median());
  return 0;
}

}  // namespace
}  // namespace zorvan

int main() { return zorvan::Run(); }
