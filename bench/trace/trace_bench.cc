// SPDX-License-Identifier: GPL-3.0-or-later
// What recording a run costs: a whole road through the suite (the intro, the menu, a cast, its
// review and reading, a construction and its reading, the farewell) headless, untraced (the
// floor), with its trace, and with its trace and a PNG shot of every screen; the three in turn,
// many times, each figure the median with its minimum and maximum. As the road's own benchmark
// does, the three run once with their folder (the data they write, the trace and the shots) in
// memory (tmpfs), so that the figures are the suite's own work, and once on the disk, where the
// file system's making of the shots' files shows.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/road/bench_support.h"
#include "bench/trace/least_cost.h"
#include "console/screen.h"

namespace zorvan::bench {
namespace {

constexpr int kRuns = 15;
constexpr double kTracedGoal = 1.3;
constexpr double kShotsGoal = 2.5;

constexpr char kWholeRoad[] =
    "xxx1nPartir ?{Enter}abcdefzkoxxxxxxxxxxxxxxxxxxxxxxx"
    "3I{Enter}1{Enter}0{Enter}O{Enter}0{Enter}1{Enter}knkxxxxxxxxxxxxxxxx4k";

struct Figure {
  std::vector<double> ms;
  double Median() const { return bench::Median(ms); }
  double Min() const { return *std::min_element(ms.begin(), ms.end()); }
  double Max() const { return *std::max_element(ms.begin(), ms.end()); }
};

// A folder in memory (tmpfs) when the system has one.
std::filesystem::path MemoryFolder() {
  std::error_code error;
  return std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0
             ? std::filesystem::path("/dev/shm")
             : std::filesystem::temp_directory_path();
}

// The three ways in turn with their folder in dir; the untraced road's median time, or nothing
// when a run fails.
std::optional<double> Measure(const std::string& zorvan, const std::filesystem::path& dir,
                              const char* where) {
  const std::vector<std::string> road = {zorvan,
                                         "--console=headless",
                                         "--mute",
                                         "--dir=" + dir.string(),
                                         "--clock=2024-03-01T08:30:00",
                                         std::string("--keys=") + kWholeRoad,
                                         "VORANDE"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = road;
    args.insert(args.end() - 1, extra.begin(), extra.end());
    return args;
  };
  const std::vector<std::vector<std::string>> ways = {
      road, with({"--trace=" + (dir / "t.jsonl").string()}),
      with({"--trace=" + (dir / "t.jsonl").string(), "--shots=" + (dir / "shots").string()})};
  Figure figures[3];
  for (int run = 0; run < kRuns; ++run) {
    for (int way = 0; way < 3; ++way) {
      // Each run starts from the same folder: no shots, no cast or journal of a run before.
      std::error_code ignored;
      for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::filesystem::remove_all(entry.path(), ignored);
      }
      const Finished finished = RunToEnd(ways[way], {});
      if (finished.status != 0) {
        std::fprintf(stderr, "trace_bench: the road ended with status %d\n", finished.status);
        return std::nullopt;
      }
      figures[way].ms.push_back(finished.seconds * 1000);
    }
  }
  const Figure& floor = figures[0];
  std::printf(
      "a whole road headless, folder %s, untraced (the floor): %.1f ms (min %.1f, max %.1f)\n",
      where, floor.Median(), floor.Min(), floor.Max());
  const char* names[] = {"", "traced", "traced with a shot of every screen"};
  const double goals[] = {1, kTracedGoal, kShotsGoal};
  for (int way = 1; way < 3; ++way) {
    const Figure& figure = figures[way];
    const double ratio = figure.Median() / floor.Median();
    std::printf(
        "a whole road headless, folder %s, %s: %.1f ms (min %.1f, max %.1f); %.2f times the "
        "floor, goal %.1f: %s\n",
        where, names[way], figure.Median(), figure.Min(), figure.Max(), ratio, goals[way],
        ratio <= goals[way] ? "met" : "NOT met");
  }
  return floor.Median();
}

// What the last run with shots in dir had to digest and compress, timed by the libraries alone,
// against the road untraced: the ratios below which no traced road can go on this machine
// while its trace and its shots stay the same, made before the key after the screen is read.
void PrintLeastCost(const std::filesystem::path& dir, double untraced_ms) {
  const LeastCost least = MeasureLeastCost(dir);
  const double megabytes =
      least.graphics_screens * static_cast<double>(kPixelWidth) * kPixelHeight / 1e6;
  std::printf(
      "the least the records cost, by their libraries alone: the XXH3-128 digest of the %d "
      "graphics screens' planes (%.1f MB of colour indices) %.1f ms, igzip's deflate of the %d "
      "distinct "
      "shots' rows %.1f ms; against the untraced road's %.1f ms, a traced road cannot go below "
      "%.2f times it (goal %.1f), nor one with shots below %.2f times (goal %.1f)\n",
      least.graphics_screens, megabytes, least.digest_ms, least.distinct_shots, least.deflate_ms,
      untraced_ms, (untraced_ms + least.digest_ms) / untraced_ms, kTracedGoal,
      (untraced_ms + least.digest_ms + least.deflate_ms) / untraced_ms, kShotsGoal);
}

}  // namespace
}  // namespace zorvan::bench

// trace_bench [ZORVAN]: the zorvan to measure, by default the one built with the benchmark (an
// older build, to compare).
int main(int argc, char** argv) {
  using namespace zorvan::bench;
  const std::string zorvan = argc > 1 ? argv[1] : ZORVAN_BINARY;
  const ScratchDir in_memory(MemoryFolder());
  const ScratchDir on_disk;
  const std::optional<double> untraced_ms = Measure(zorvan, in_memory.path(), "in memory");
  if (!untraced_ms) return 1;
  try {
    PrintLeastCost(in_memory.path(), *untraced_ms);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "trace_bench: %s\n", error.what());
    return 1;
  }
  if (!Measure(zorvan, on_disk.path(), "on the disk")) return 1;
  return 0;
}
