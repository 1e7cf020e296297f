// SPDX-License-Identifier: GPL-3.0-or-later
// What recording a run costs: a whole road through the suite (the intro, the menu, a cast, its
// review and reading, a construction and its reading, the farewell) headless, untraced (the
// floor), with its trace, and with its trace and a PNG shot of every screen; the three in turn,
// many times, each figure the median with its minimum and maximum.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/road/bench_support.h"

namespace zorvan::bench {
namespace {

constexpr int kRuns = 15;
constexpr double kTracedGoal = 1.5;
constexpr double kShotsGoal = 3;

constexpr char kWholeRoad[] =
    "xxx1nPartir ?{Enter}abcdefzkoxxxxxxxxxxxxxxxxxxxxxxx"
    "3I{Enter}1{Enter}0{Enter}O{Enter}0{Enter}1{Enter}knkxxxxxxxxxxxxxxxx4k";

struct Figure {
  std::vector<double> ms;
  double Median() const { return bench::Median(ms); }
  double Min() const { return *std::min_element(ms.begin(), ms.end()); }
  double Max() const { return *std::max_element(ms.begin(), ms.end()); }
};

}  // namespace
}  // namespace zorvan::bench

int main() {
  using namespace zorvan::bench;
  ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path();
  const std::vector<std::string> road = {ZORVAN_BINARY,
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
      std::error_code ignored;
      std::filesystem::remove_all(dir / "shots", ignored);
      std::filesystem::remove(dir / "session.dat", ignored);
      const Finished finished = RunToEnd(ways[way], {});
      if (finished.status != 0) {
        std::fprintf(stderr, "trace_bench: the road ended with status %d\n", finished.status);
        return 1;
      }
      figures[way].ms.push_back(finished.seconds * 1000);
    }
  }
  const Figure& floor = figures[0];
  std::printf("a whole road headless, untraced (the floor): %.1f ms (min %.1f, max %.1f)\n",
              floor.Median(), floor.Min(), floor.Max());
  const char* names[] = {"", "traced", "traced with a shot of every screen"};
  const double goals[] = {1, kTracedGoal, kShotsGoal};
  for (int way = 1; way < 3; ++way) {
    const Figure& figure = figures[way];
    std::printf(
        "a whole road headless, %s: %.1f ms (min %.1f, max %.1f); %.2f times the floor, goal "
        "%.1f\n",
        names[way], figure.Median(), figure.Min(), figure.Max(), figure.Median() / floor.Median(),
        goals[way]);
  }
  return 0;
}
