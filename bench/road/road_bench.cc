// SPDX-License-Identifier: GPL-3.0-or-later
// A whole road round the suite (the title screens, the menu, a cast, its review, its reading,
// a construction and its reading, the farewell) against its floor, a C++ program that starts
// and reads the same data files once:
// - the time from start to end, headless, the two taken in turn, the median with the least and
//   the most of each;
// - the peak memory, headless, the same way;
// - the peak memory in the window (on a virtual display, keys typed with xdotool), against a
//   minimal SDL program that opens a window and shows one frame.
// The runs work on a copy of the data set, so that what the road writes (session.dat, the
// journal) stays out of the tree, and each run starts from the same files.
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

constexpr int kRuns = 21;
// What the headless road is held to: its time within this many times its floor's.
constexpr double kTimeGoal = 1.8;

// The whole suite as a key script: the titles to their end (the keyboard found empty), choice 1
// and a cast (the method, a question, six keys, the closing key), the review with the
// number-of-change method declined, a key for each of the reading's screens, then choice 3
// and six lines built, the method declined, the reading, and choice 4, the farewell.
constexpr char kSuiteKeys[] =
    "{idle 150}"
    "1nQuestion ?{Enter}abc{F2}e{Up}z"
    "kn"
    "xxxxxxxxxxxxxxxxx"
    "3I{Enter}1{Enter}0{Enter}O{Enter}0{Enter}1{Enter}knk"
    "xxxxxxxxxxxxxxxx"
    "4k";

// The window's road from the menu, as the keys xdotool presses, in runs: each run waits
// before its first key and between its keys. The reading's prompts forget a key pressed
// before they show (while a screen draws or its cues play), so its keys come a screen apart.
struct KeyRun {
  std::vector<std::string> keys;
  std::chrono::milliseconds before;
  std::chrono::milliseconds between;
};
const std::vector<KeyRun> kRoadKeyRuns = {
    {{"3", "i", "Return", "1", "Return", "0", "Return", "o", "Return", "0", "Return", "1", "Return",
      "k", "n"},
     std::chrono::milliseconds(0),
     std::chrono::milliseconds(700)},
    {{"k"}, std::chrono::milliseconds(9000), std::chrono::milliseconds(0)},
    {std::vector<std::string>(16, "x"), std::chrono::milliseconds(2500),
     std::chrono::milliseconds(2500)},
    {{"4", "k"}, std::chrono::milliseconds(2500), std::chrono::milliseconds(2500)}};

// The data set copied into dir, as the installation holds it.
void CopyDataSet(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  for (const auto& entry : std::filesystem::directory_iterator(ZORVAN_DATA_DIR)) {
    if (entry.is_regular_file()) {
      std::filesystem::copy_file(entry.path(), dir / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
}

// What a road wrote is taken away, so that the next starts from the same files.
void ForgetTheRoad(const std::filesystem::path& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (SameNameAnyCase(name, "session.dat") || SameNameAnyCase(name, "carnet.dat")) {
      std::filesystem::remove(entry.path());
    }
  }
}

std::vector<std::string> Headless(const std::filesystem::path& data,
                                  const std::filesystem::path& keys) {
  return {ZORVAN_BINARY,
          "--console=headless",
          "--mute",
          "--dir=" + data.string(),
          "--keys-file=" + keys.string(),
          "VORANDE"};
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         SameNameAnyCase(text.substr(text.size() - suffix.size()), suffix);
}

// The data files the road reads: the text files its trace shows opened, and the fonts with
// their glyph tables.
std::vector<std::string> FilesOfTheRoad(const std::filesystem::path& scratch,
                                        const std::filesystem::path& data,
                                        const std::filesystem::path& keys) {
  const std::filesystem::path trace = scratch / "road.jsonl";
  std::vector<std::string> args = Headless(data, keys);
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
  for (const char* step :
       {R"("from":"VORANDE","to":"MELUSOR")", R"("from":"PALVIN1","to":"DAVRIN1")",
        R"("from":"DAVRIN1","to":"LUMERA1")", R"("from":"LUMERA1","to":"MELUSOR")",
        R"("from":"BASTIK2","to":"LUMERA2")", R"("from":"LUMERA2","to":"MELUSOR")"}) {
    if (events.find(step) == std::string::npos) {
      std::fprintf(stderr, "road_bench: the road missed a step of the suite: %s\n", step);
      std::exit(1);
    }
  }
  ForgetTheRoad(data);
  std::set<std::string> names;
  const std::regex open(R"re("ev":"open","name":"([^"]+)")re");
  for (auto it = std::sregex_iterator(events.begin(), events.end(), open);
       it != std::sregex_iterator(); ++it) {
    names.insert((*it)[1]);
  }
  // As the data folder spells them; session.dat and the journal are the road's own.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    const std::string found = entry.path().filename().string();
    bool read = EndsWith(found, ".FNT") || EndsWith(found, ".GTX");
    for (const std::string& name : names) read = read || SameNameAnyCase(found, name);
    if (read) files.push_back(found);
  }
  return files;
}

struct Spread {
  double median = 0, least = 0, most = 0;
};

Spread SpreadOf(const std::vector<double>& values) {
  return {Median(values), *std::min_element(values.begin(), values.end()),
          *std::max_element(values.begin(), values.end())};
}

// Where the road's data folder goes: a folder in memory (tmpfs) when the system has one, so
// that the figures are the suite's own work, not the time the disk takes to sync what the cast
// and the journal write (measured apart, on the disk).
std::filesystem::path MemoryFolder() {
  std::error_code error;
  return std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0
             ? std::filesystem::path("/dev/shm")
             : std::filesystem::temp_directory_path();
}

// The median time of the road on data, the runs taken in turn with the floor's.
void HeadlessFigures(const std::filesystem::path& scratch, const std::filesystem::path& data,
                     const char* where) {
  CopyDataSet(data);
  const std::filesystem::path keys = scratch / "suite.keys";
  std::ofstream(keys) << kSuiteKeys;
  const std::vector<std::string> files = FilesOfTheRoad(scratch, data, keys);
  std::vector<std::string> floor = {ZORVAN_FLOOR, data.string()};
  floor.insert(floor.end(), files.begin(), files.end());

  std::vector<double> road_ms, floor_ms, road_mib, floor_mib;
  for (int run = 0; run < kRuns; ++run) {
    for (bool ours : {false, true}) {
      if (ours) ForgetTheRoad(data);
      const Finished done = RunToEnd(ours ? Headless(data, keys) : floor, {});
      if (done.status != 0) {
        std::fprintf(stderr, "road_bench: %s failed (%d)\n", ours ? "the road" : "the floor",
                     done.status);
        std::exit(1);
      }
      (ours ? road_ms : floor_ms).push_back(done.seconds * 1000);
      (ours ? road_mib : floor_mib).push_back(done.peak_kib / 1024.0);
    }
  }
  const Spread road = SpreadOf(road_ms), bottom = SpreadOf(floor_ms);
  const double ratio = road.median / bottom.median;
  // The goal holds for the data in memory; on the disk the file system's syncs of session.dat
  // and the journal show, which no floor makes.
  const std::string verdict = std::string_view(where) != "in memory"
                                  ? std::string("(no goal on the disk)")
                                  : "goal " + std::to_string(kTimeGoal).substr(0, 4) + ": " +
                                        (ratio <= kTimeGoal ? "met" : "NOT met");
  std::printf(
      "headless road over the whole suite, data folder %s, start to end (%d runs of each, in "
      "turn): zorvan %.2f ms (%.2f to %.2f); floor, a C++ program that starts and reads the "
      "road's %zu data files once, %.2f ms (%.2f to %.2f): ratio %.2f, %s\n",
      where, kRuns, road.median, road.least, road.most, files.size(), bottom.median, bottom.least,
      bottom.most, ratio, verdict.c_str());
  const Spread road_memory = SpreadOf(road_mib), floor_memory = SpreadOf(floor_mib);
  std::printf(
      "peak memory of that road, headless, data folder %s: zorvan %.1f MiB (%.1f to %.1f); the "
      "floor %.1f MiB "
      "(%.1f to %.1f): ratio %.2f\n",
      where, road_memory.median, road_memory.least, road_memory.most, floor_memory.median,
      floor_memory.least, floor_memory.most, road_memory.median / floor_memory.median);
}

// The file-status and open calls of one road, counted by strace where it is installed: a lookup
// of a data file looks at the data folder once (a file put there since the last lookup must be
// found), and at the file itself when the folder holds it.
void SystemCallFigures(const std::filesystem::path& scratch, const std::filesystem::path& data) {
  const std::filesystem::path keys = scratch / "keys.txt";
  std::ofstream(keys, std::ios::binary) << kSuiteKeys;
  ForgetTheRoad(data);
  const std::filesystem::path counts = scratch / "strace.txt";
  std::vector<std::string> args = {"strace", "-f", "-c", "-o", counts.string()};
  const std::vector<std::string> road = Headless(data, keys);
  args.insert(args.end(), road.begin(), road.end());
  const Finished done = RunToEnd(args, {});
  std::ifstream in(counts);
  if (done.status != 0 || !in) {
    std::printf("file-status calls of a road: not counted (strace is not installed or failed)\n");
    return;
  }
  // strace -c: "% time  seconds  usecs/call  calls  errors syscall", one row a call.
  long status_calls = 0, opens = 0, all = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream row(line);
    std::vector<std::string> words;
    for (std::string word; row >> word;) words.push_back(word);
    if (words.size() < 5 || words[0].find('.') == std::string::npos) continue;
    const std::string& name = words.back();
    const long calls = std::strtol(words[3].c_str(), nullptr, 10);
    if (name == "total") {
      all = calls;
    } else if (name.find("stat") != std::string::npos) {
      status_calls += calls;
    } else if (name == "openat" || name == "open") {
      opens += calls;
    }
  }
  std::printf(
      "system calls of a road, headless, data folder in memory: %ld in all, of which %ld "
      "file-status calls and %ld opens\n",
      all, status_calls, opens);
}

void WindowFigures(const std::filesystem::path& scratch) {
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

  const std::filesystem::path data = scratch / "data";
  ForgetTheRoad(data);
  Started road = Start(
      {ZORVAN_BINARY, "--console=window", "--mute", "--dir=" + data.string(), "MELUSOR"}, env);
  const std::optional<unsigned long> window = display->FindWindow(road.pid);
  // The keys come at a pace a user could type them, each of the reading's once its screen
  // shows.
  // The last key ends the road, and its window may go while xdotool still holds it: the road's
  // end is what tells that every key was taken.
  std::optional<std::size_t> failed_run;
  for (std::size_t i = 0; window && !failed_run && i < kRoadKeyRuns.size(); ++i) {
    std::this_thread::sleep_for(kRoadKeyRuns[i].before);
    if (!display->PressKeys(*window, kRoadKeyRuns[i].keys, kRoadKeyRuns[i].between)) {
      failed_run = i;
    }
  }
  if (!window || (failed_run && *failed_run + 1 < kRoadKeyRuns.size())) {
    kill(road.pid, SIGKILL);
    Wait(road, std::chrono::seconds(5));
    std::printf("peak memory of a road in the window: the keys could not be typed (run %zu)\n",
                failed_run.value_or(0) + 1);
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
  (void)scratch;
  std::printf("peak memory of a road in the window: not measured (built without the window)\n");
#endif
}

}  // namespace
}  // namespace zorvan::bench

int main() {
  try {
    zorvan::bench::ScratchDir scratch;
    const zorvan::bench::ScratchDir in_memory(zorvan::bench::MemoryFolder());
    zorvan::bench::HeadlessFigures(scratch.path(), in_memory.path() / "data", "in memory");
    zorvan::bench::HeadlessFigures(scratch.path(), scratch.path() / "data", "on the disk");
    zorvan::bench::SystemCallFigures(scratch.path(), in_memory.path() / "data");
    zorvan::bench::WindowFigures(scratch.path());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "road_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
