// SPDX-License-Identifier: GPL-3.0-or-later
// A journal of a million consultations costs what a journal of ten does: a cast (to the review
// of it), the review paged 200 times, and the export of one entry, each through the `zorvan`
// command, on a journal of 10 entries and on one of 1,000,000 (with a reading again after every
// tenth), run in turn. Each figure against its goal: at most 16 MiB of peak memory, and at most
// 1.2 times the time of the same with 10 entries. The first reading of the long journal, which
// makes its index, is measured apart, once; then the runs use the index as every later run does.
// Run build/bench/journal/journal_size_bench, or `make bench`.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/road/bench_support.h"
#include "journal/journal.h"

namespace zorvan {
namespace {

constexpr int kRuns = 21;
constexpr int kLongEntries = 1'000'000;
constexpr int kShortEntries = 10;
constexpr double kMostPeakMiB = 16;
constexpr double kMostRatio = 1.2;

void MakeJournal(const std::filesystem::path& path, int entries) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::string bytes;
  for (int i = 1; i <= entries; ++i) {
    JournalEntry entry;
    entry.stamp = " Le 14-03-04, 9 heures 5'";
    entry.question = "Que dois-je attendre de la consultation " + std::to_string(i) + " ?";
    entry.line_codes = "I10O01";
    entry.casting_option = i % 4;
    entry.record = RecordWithEveryLine(entry.line_codes);
    bytes += EntryLine(entry) + "\r\n";
    if (i % 10 == 0) bytes += ReadingAgainLine({i, entry.record}) + "\r\n";
    if (bytes.size() > (1 << 20)) {
      std::fwrite(bytes.data(), 1, bytes.size(), file);
      bytes.clear();
    }
  }
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  // On the disk before any run, as a person's journal is: the runs' own syncs do not pay for
  // the writing of the 142 MB made here.
  std::fflush(file);
  ::fsync(fileno(file));
  std::fclose(file);
}

struct Figures {
  std::vector<double> ms;
  std::vector<double> cpu_ms;
  long peak_kib = 0;
  double Median() const { return bench::Median(ms); }
  double CpuMedian() const { return bench::Median(cpu_ms); }
  double PeakMiB() const { return static_cast<double>(peak_kib) / 1024; }
};

bench::Finished Once(const std::vector<std::string>& args) { return bench::RunToEnd(args, {}); }

void Add(Figures& figures, const bench::Finished& finished) {
  // A run ends at its last key's wait (3: the keys ran out) or, for an export, with 0.
  if (finished.status != 0 && finished.status != 3) {
    std::fprintf(stderr, "a run ended with status %d\n", finished.status);
    std::exit(1);
  }
  figures.ms.push_back(finished.seconds * 1000);
  figures.cpu_ms.push_back(finished.cpu_seconds * 1000);
  figures.peak_kib = std::max(figures.peak_kib, finished.peak_kib);
}

std::vector<std::string> Suite(const std::filesystem::path& dir, const std::string& keys,
                               const std::string& program) {
  return {ZORVAN_BINARY,           "--console=headless", "--mute",
          "--dir=" + dir.string(), "--keys=" + keys,     program};
}

std::string PageTurns() {
  std::string keys;
  for (int i = 0; i < 200; ++i) keys += "{PgUp}";
  return keys;
}

struct Case {
  const char* what;
  std::vector<std::string> (*args)(const std::filesystem::path& dir,
                                   const std::filesystem::path& out);
};

const Case kCases[] = {
    {"a cast, to the review of it",
     [](const auto& dir, const auto&) {
       return Suite(dir, "nUne question ?{Enter}abcdefz", "PALVIN1");
     }},
    {"the review, 200 page turns",
     [](const auto& dir, const auto&) { return Suite(dir, PageTurns(), "DAVRIN1"); }},
    {"the export of the newest entry",
     [](const auto& dir, const auto& out) {
       return std::vector<std::string>{ZORVAN_BINARY, "--dir=" + dir.string(),
                                       "--export=" + out.string(), "--entry=-1"};
     }},
    {"the export of the oldest entry",
     [](const auto& dir, const auto& out) {
       return std::vector<std::string>{ZORVAN_BINARY, "--dir=" + dir.string(),
                                       "--export=" + out.string(), "--entry=1"};
     }},
};

int Run() {
  bench::ScratchDir scratch;
  const std::filesystem::path short_dir = scratch.path() / "short";
  const std::filesystem::path long_dir = scratch.path() / "long";
  std::filesystem::create_directories(short_dir);
  std::filesystem::create_directories(long_dir);
  MakeJournal(short_dir / "carnet.dat", kShortEntries);
  MakeJournal(long_dir / "carnet.dat", kLongEntries);
  const auto long_bytes = std::filesystem::file_size(long_dir / "carnet.dat");
  const std::filesystem::path out = scratch.path() / "reading.txt";

  // The first reading of the long journal: the whole of it read once, the index made.
  const bench::Finished first = Once(Suite(long_dir, "", "DAVRIN1"));

  Figures short_figures[std::size(kCases)];
  Figures long_figures[std::size(kCases)];
  for (int run = 0; run < kRuns; ++run) {
    for (std::size_t c = 0; c < std::size(kCases); ++c) {
      // In turn, the order swapped every run, so that neither length has the warmer disk.
      if (run % 2 == 0) {
        Add(short_figures[c], Once(kCases[c].args(short_dir, out)));
        Add(long_figures[c], Once(kCases[c].args(long_dir, out)));
      } else {
        Add(long_figures[c], Once(kCases[c].args(long_dir, out)));
        Add(short_figures[c], Once(kCases[c].args(short_dir, out)));
      }
    }
  }

  std::printf("A journal of %d entries (%.1f MB) against one of %d (%d runs each)\n", kLongEntries,
              static_cast<double>(long_bytes) / 1e6, kShortEntries, kRuns);
  std::printf("  first reading of the long journal, its index made: %.0f ms, peak %.1f MiB\n",
              first.seconds * 1000, static_cast<double>(first.peak_kib) / 1024);
  bool all_met = true;
  for (std::size_t c = 0; c < std::size(kCases); ++c) {
    const Figures& s = short_figures[c];
    const Figures& l = long_figures[c];
    const double ratio = l.Median() / s.Median();
    const double cpu_ratio = l.CpuMedian() / s.CpuMedian();
    const bool goal = c < 3;  // the export of the oldest entry is told, not held to the goal
    const bool met = l.PeakMiB() <= kMostPeakMiB && ratio <= kMostRatio;
    if (goal) all_met = all_met && met;
    std::printf("  %s\n", kCases[c].what);
    std::printf("    10 entries:        %7.1f ms (processor %6.1f ms), peak %5.1f MiB\n",
                s.Median(), s.CpuMedian(), s.PeakMiB());
    std::printf("    1,000,000 entries: %7.1f ms (processor %6.1f ms), peak %5.1f MiB\n",
                l.Median(), l.CpuMedian(), l.PeakMiB());
    std::printf("    %.2fx the time (processor %.2fx), %.1f of %.0f MiB: %s\n", ratio, cpu_ratio,
                l.PeakMiB(), kMostPeakMiB, goal ? (met ? "goal met" : "GOAL MISSED") : "no goal");
  }
  std::printf("Goal: at most %.0f MiB peak and %.1fx the time with 10 entries: %s\n", kMostPeakMiB,
              kMostRatio, all_met ? "met" : "MISSED");
  return 0;
}

}  // namespace
}  // namespace zorvan

int main() { return zorvan::Run(); }
