// SPDX-License-Identifier: GPL-3.0-or-later
// A whole road round the suite (the menu, the construction, a whole reading with every
// lookup, the menu, the farewell) against its floor, reading every data file it opens once
// from disk:
// - the time from start to end, headless, the median of many runs, the two in turn;
// - the peak memory, headless;
// - the peak memory in the window (on a virtual display, keys typed with xdotool), against a
//   minimal SDL program that opens a window and shows one frame.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/road/bench_support.h"

namespace zorvan::bench {
namespace {

constexpr int kRuns = 31;

// The road as a key script, and as the keys xdotool presses in the window.
constexpr char kRoadKeys[] =
    "3I{Enter}1{Enter}0{Enter}O{Enter}0{Enter}1{Enter}knkxxxxxxxxxxxxxxxx4k";
const std::vector<std::string> kRoadKeyNames = {
    "3",      "i", "Return", "1", "Return", "0", "Return", "o", "Return", "0", "Return", "1",
    "Return", "k", "n",      "k", "x",      "x", "x",      "x", "x",      "x", "x",      "x",
    "x",      "x", "x",      "x", "x",      "x", "x",      "x", "4",      "k"};

std::vector<std::string> Headless(const std::filesystem::path& keys) {
  return {ZORVAN_BINARY,
          "--console=headless",
          "--mute",
          "--dir=" ZORVAN_DATA_DIR,
          "--keys-file=" + keys.string(),
          "MELUSOR"};
}

// The data files the road opens: the text files its trace shows opened, and the fonts.
std::vector<std::string> FilesOfTheRoad(const std::filesystem::path& scratch,
                                        const std::filesystem::path& keys) {
  const std::filesystem::path trace = scratch / "road.jsonl";
  std::vector<std::string> args = Headless(keys);
  args.insert(args.end() - 1, "--trace=" + trace.string());
  const Finished run = RunToEnd(args, {});
  if (run.status != 0) {
    std::fprintf(stderr, "road_bench: the road did not end as the suite ends (%d)\n", run.status);
    std::exit(1);
  }
  std::ifstream in(trace);
  std::stringstream text;
  text << in.rdbuf();
  const std::string events = text.str();
  if (events.find(R"("from":"LUMERA2","to":"MELUSOR")") == std::string::npos) {
    std::fprintf(stderr, "road_bench: the road went nowhere near the reading\n");
    std::exit(1);
  }
  std::set<std::string> names;
  const std::regex open(R"re("ev":"open","name":"([^"]+)")re");
  for (auto it = std::sregex_iterator(events.begin(), events.end(), open);
       it != std::sregex_iterator(); ++it) {
    names.insert((*it)[1]);
  }
  for (const auto& entry : std::filesystem::directory_iterator(ZORVAN_DATA_DIR)) {
    std::string name = entry.path().filename().string();
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.ends_with(".FNT")) names.insert(name);
  }
  // As the data folder spells them.
  std::vector<std::string> files;
  for (const std::string& name : names) {
    for (const auto& entry : std::filesystem::directory_iterator(ZORVAN_DATA_DIR)) {
      const std::string found = entry.path().filename().string();
      if (SameNameAnyCase(found, name)) {
        files.push_back(found);
        break;
      }
    }
  }
  return files;
}

void HeadlessFigures(const std::filesystem::path& scratch) {
  const std::filesystem::path keys = scratch / "road.keys";
  std::ofstream(keys) << kRoadKeys;
  const std::vector<std::string> files = FilesOfTheRoad(scratch, keys);
  std::vector<std::string> floor = {ZORVAN_FLOOR, ZORVAN_DATA_DIR};
  floor.insert(floor.end(), files.begin(), files.end());

  std::vector<double> road_s, floor_s;
  long road_kib = 0, floor_kib = 0;
  for (int run = 0; run < kRuns; ++run) {
    for (bool ours : {false, true}) {
      const Finished done = RunToEnd(ours ? Headless(keys) : floor, {});
      if (done.status != 0) {
        std::fprintf(stderr, "road_bench: %s failed (%d)\n", ours ? "the road" : "the floor",
                     done.status);
        std::exit(1);
      }
      (ours ? road_s : floor_s).push_back(done.seconds);
      long& kib = ours ? road_kib : floor_kib;
      kib = std::max(kib, done.peak_kib);
    }
  }
  const double road = Median(road_s);
  const double bottom = Median(floor_s);
  std::printf(
      "headless road, start to end (median of %d): zorvan %.2f ms, reading its %zu data files "
      "once from disk %.2f ms: ratio %.2f\n",
      kRuns, road * 1000, files.size(), bottom * 1000, road / bottom);
  std::printf(
      "peak memory of a headless road: zorvan %.1f MiB, reading its data files %.1f MiB: "
      "ratio %.2f\n",
      road_kib / 1024.0, floor_kib / 1024.0, static_cast<double>(road_kib) / floor_kib);
}

void WindowFigures() {
#ifdef ZORVAN_WINDOW_FLOOR
  std::string why;
  const std::optional<VirtualDisplay> display = VirtualDisplay::Start(&why);
  if (!display) {
    std::printf("peak memory of a road in the window: not measured (%s)\n", why.c_str());
    return;
  }
  const std::vector<std::string> env = {"DISPLAY=" + display->name(), "SDL_AUDIODRIVER=dummy"};
  // The floor shows its frame, then is told to end.
  Started floor = Start({ZORVAN_WINDOW_FLOOR}, env);
  if (!display->FindWindow(floor.pid)) {
    std::printf("peak memory of a road in the window: the floor showed no window\n");
    return;
  }
  kill(floor.pid, SIGTERM);
  const Finished floor_done = Wait(floor, std::chrono::seconds(20));

  Started road = Start(
      {ZORVAN_BINARY, "--console=window", "--mute", "--dir=" ZORVAN_DATA_DIR, "MELUSOR"}, env);
  const std::optional<unsigned long> window = display->FindWindow(road.pid);
  // The keyboard holds fifteen keys while a program is busy (the reading's sound cues last
  // seconds), as the BIOS did: the keys come at a pace a user could type them.
  if (!window || !display->PressKeys(*window, kRoadKeyNames, std::chrono::milliseconds(700))) {
    kill(road.pid, SIGKILL);
    Wait(road, std::chrono::seconds(5));
    std::printf("peak memory of a road in the window: the keys could not be typed\n");
    return;
  }
  const Finished road_done = Wait(road, std::chrono::seconds(120));
  if (road_done.status != 0) {
    std::printf("peak memory of a road in the window: the road did not end (%d)\n",
                road_done.status);
    return;
  }
  std::printf(
      "peak memory of a road in the window: zorvan %.1f MiB, a minimal SDL window %.1f MiB: "
      "ratio %.2f\n",
      road_done.peak_kib / 1024.0, floor_done.peak_kib / 1024.0,
      static_cast<double>(road_done.peak_kib) / floor_done.peak_kib);
#else
  std::printf("peak memory of a road in the window: not measured (built without the window)\n");
#endif
}

}  // namespace
}  // namespace zorvan::bench

int main() {
  try {
    zorvan::bench::ScratchDir scratch;
    zorvan::bench::HeadlessFigures(scratch.path());
    zorvan::bench::WindowFigures();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "road_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
