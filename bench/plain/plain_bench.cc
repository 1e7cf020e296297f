// SPDX-License-Identifier: GPL-3.0-or-later
// A line of 16 MB typed into the plain console costs what a short line costs: the console
// reads at most PlainDevice::kLongestLine bytes of a line and passes over the rest. The run,
// `zorvan --console=plain MELUSOR` given the long line at the menu then its 4, against its
// floor, the same run given one character there; its peak memory is bounded by the floor's
// and 1 MiB, its time shown as a ratio.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/road/bench_support.h"

namespace zorvan {
namespace {

constexpr std::size_t kLongLine = 16 * 1024 * 1024;
constexpr long kMostExtraKib = 1024;
constexpr int kRuns = 5;

bench::Finished RunWithInput(const std::filesystem::path& dir, const std::filesystem::path& input) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = testing::StartChild(
      {ZORVAN_BINARY, "--console=plain", "--dir=" + dir.string(), "MELUSOR"}, {.in_child = [input] {
        const int fd = open(input.c_str(), O_RDONLY);
        return fd >= 0 && dup2(fd, STDIN_FILENO) == STDIN_FILENO && close(fd) == 0;
      }});
  bench::Finished finished;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return finished;
  finished.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  finished.status = testing::ExitStatusOf(status);
  finished.peak_kib = usage.ru_maxrss;
  return finished;
}

int Main() {
  bench::ScratchDir scratch;
  const auto long_input = scratch.path() / "long.txt";
  const auto short_input = scratch.path() / "short.txt";
  std::ofstream(long_input, std::ios::binary) << std::string(kLongLine, 'x') << "\n4\n\n";
  std::ofstream(short_input, std::ios::binary) << "x\n4\n\n";
  std::vector<double> long_s, short_s, long_kib, short_kib;
  for (int run = 0; run < kRuns; ++run) {
    for (const bool is_long : {true, false}) {
      const bench::Finished f = RunWithInput(scratch.path(), is_long ? long_input : short_input);
      if (f.status != 0) {
        std::fprintf(stderr, "the plain console's run ended with status %d\n", f.status);
        return 1;
      }
      (is_long ? long_s : short_s).push_back(f.seconds);
      (is_long ? long_kib : short_kib).push_back(static_cast<double>(f.peak_kib));
    }
  }
  const double extra_kib = bench::Median(long_kib) - bench::Median(short_kib);
  std::printf("plain console, a 16 MB line at the menu against a line of one character:\n");
  std::printf("  peak memory  %.0f KiB against %.0f KiB: %+.0f KiB (bound +%ld KiB)\n",
              bench::Median(long_kib), bench::Median(short_kib), extra_kib, kMostExtraKib);
  std::printf("  time         %.3f s against %.3f s: %.1f x the floor\n", bench::Median(long_s),
              bench::Median(short_s), bench::Median(long_s) / bench::Median(short_s));
  if (extra_kib > static_cast<double>(kMostExtraKib)) {
    std::printf("FAIL: the long line costs more memory than its bound\n");
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace zorvan

int main() { return zorvan::Main(); }
