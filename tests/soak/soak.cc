// SPDX-License-Identifier: GPL-3.0-or-later
// The soak: thousands of roads round the suite (menu, construction, reading, menu) in one
// process, its resident memory measured as it goes. After the first hundred roads it must stay
// flat; built with LeakSanitizer, the process must also end without a leak.
//
//   zorvan_soak [--roads=N] [--tolerance-kib=K]
//       the roads in this process, on the headless console; memory read at each road's end
//   zorvan_soak --command=ZORVAN [--roads=N] [--tolerance-kib=K]
//       the roads through the command, one process given a key file of N roads; its memory
//       sampled from outside every 10 ms
//
// Prints the memory at intervals and the growth after the first hundred roads; exits 1 when
// the growth passes the tolerance or the run does not end as the suite ends.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/suite.h"
#include "console/console.h"
#include "console/devices/headless/headless_device.h"
#include "console/programs.h"
#include "tests/soak/resident_memory.h"
#include "tests/soak/road_keys.h"
#include "tests/support/child_process.h"

namespace zorvan::soak {
namespace {

struct Options {
  long roads = 10000;
  long tolerance_kib = 256;
  std::string command;  // empty: in this process
};

struct Sample {
  double at;  // roads done (in this process) or seconds since the start (the command)
  long kib;
};

// A folder of its own, removed at the end.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvan-soak-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::exit(2);
    }
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The headless console, counting the roads as the reading hands back to the menu and reading
// this process's memory at the hundredth road and then at fifty even steps.
class SoakDevice : public HeadlessDevice {
 public:
  SoakDevice(HeadlessOptions options, long roads)
      : HeadlessDevice(std::move(options)), step_(std::max(1L, roads / 50)) {}

  void Trace(const TraceEvent& event) override {
    HeadlessDevice::Trace(event);
    if (event.kind != TraceEvent::Kind::kHandOver || event.program != "LUMERA2") return;
    ++roads_;
    if (roads_ == kSettled || (roads_ > kSettled && roads_ % step_ == 0)) {
      samples_.push_back({static_cast<double>(roads_), StatusKiB("self")});
    }
  }
  long roads() const { return roads_; }
  const std::vector<Sample>& samples() const { return samples_; }

  static constexpr long kSettled = 100;

 private:
  long step_;
  long roads_ = 0;
  std::vector<Sample> samples_;
};

// Growth from the first sample to the largest after it; prints the samples on the way.
long Growth(const std::vector<Sample>& samples, const char* unit) {
  if (samples.empty()) return 0;
  long largest = samples.front().kib;
  for (const Sample& sample : samples) {
    std::printf("  %s %8.1f: %6ld KiB\n", unit, sample.at, sample.kib);
    largest = std::max(largest, sample.kib);
  }
  return largest - samples.front().kib;
}

// AddressSanitizer keeps freed memory in quarantine for a while, so the memory of a build with
// it grows whatever the programs do: there only LeakSanitizer judges, at the exit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryJudged = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryJudged = false;
#else
constexpr bool kMemoryJudged = true;
#endif
#else
constexpr bool kMemoryJudged = true;
#endif

int Verdict(long growth, const Options& options, const char* after) {
  if (!kMemoryJudged) {
    std::printf("growth after %s: %+ld KiB, not judged under AddressSanitizer\n", after, growth);
    return 0;
  }
  std::printf("growth after %s: %+ld KiB (tolerance %ld KiB): %s\n", after, growth,
              options.tolerance_kib, growth <= options.tolerance_kib ? "flat" : "GROWING");
  return growth <= options.tolerance_kib ? 0 : 1;
}

int SoakInProcess(const Options& options) {
  ScratchDir dir;
  HeadlessOptions headless;
  headless.keys = ParseKeyScript(RoadsKeys(options.roads), LineEnds::kIgnored);
  SoakDevice device(std::move(headless), options.roads);
  ProgramRegistry registry;
  RegisterSuite(registry);
  Console console(device, ConsoleOptions{dir.path()});

  const auto start = std::chrono::steady_clock::now();
  const SuiteOutcome outcome = RunSuite(console, registry, "MELUSOR", HandoverRecord{});
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  std::printf("%ld roads in one process in %.1f s (%.2f ms a road)\n", device.roads(),
              elapsed.count(), elapsed.count() * 1000 / std::max(1L, device.roads()));
  if (outcome.exit_status != 0 || device.roads() != options.roads) {
    std::printf("the suite did not end after %ld roads: status %d %s\n", options.roads,
                outcome.exit_status, outcome.error_message.c_str());
    return 1;
  }
  return Verdict(Growth(device.samples(), "road"), options, "the first hundred roads");
}

int SoakThroughCommand(const Options& options) {
  ScratchDir dir;
  const std::filesystem::path keys = dir.path() / "roads.keys";
  std::ofstream(keys, std::ios::binary) << RoadsKeys(options.roads);

  std::vector<std::string> args = {options.command,
                                   "--console=headless",
                                   "--mute",
                                   "--dir=" + dir.path().string(),
                                   "--keys-file=" + keys.string(),
                                   "MELUSOR"};
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = testing::StartChild(args);
  std::vector<Sample> samples;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    const std::chrono::duration<double> at = std::chrono::steady_clock::now() - start;
    const long kib = StatusKiB(std::to_string(child));
    if (kib > 0) samples.push_back({at.count(), kib});
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%ld roads through the command in %.1f s, %zu samples of its memory\n", options.roads,
              elapsed.count(), samples.size());
  if (testing::ExitStatusOf(status) != 0) {
    std::printf("the command did not end as the suite ends (status %d)\n",
                testing::ExitStatusOf(status));
    return 1;
  }
  // The roads take the same time each, so the first hundred are the first hundredth of the
  // run; the memory from then on, at fifty even steps.
  const double settled = elapsed.count() * SoakDevice::kSettled / options.roads;
  std::vector<Sample> after;
  double next = settled;
  for (const Sample& sample : samples) {
    if (sample.at >= next) {
      after.push_back(sample);
      next = sample.at + elapsed.count() / 50;
    }
  }
  if (!samples.empty()) {
    const long largest =
        std::max_element(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
          return a.kib < b.kib;
        })->kib;
    std::printf("peak sampled: %ld KiB\n", largest);
  }
  return Verdict(Growth(after, "second"), options, "the first hundredth of the run");
}

bool Option(std::string_view arg, std::string_view name, std::string& value) {
  if (!arg.starts_with(name)) return false;
  value = std::string(arg.substr(name.size()));
  return true;
}

}  // namespace
}  // namespace zorvan::soak

int main(int argc, char** argv) {
  using namespace zorvan::soak;
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string value;
    if (Option(argv[i], "--roads=", value)) {
      options.roads = std::stol(value);
    } else if (Option(argv[i], "--tolerance-kib=", value)) {
      options.tolerance_kib = std::stol(value);
    } else if (Option(argv[i], "--command=", value)) {
      options.command = value;
    } else {
      std::cerr << "usage: zorvan_soak [--roads=N] [--tolerance-kib=K] [--command=ZORVAN]\n";
      return 2;
    }
  }
  if (options.roads < 2 * SoakDevice::kSettled) {
    std::cerr << "zorvan_soak: at least " << 2 * SoakDevice::kSettled << " roads\n";
    return 2;
  }
  return options.command.empty() ? SoakInProcess(options) : SoakThroughCommand(options);
}
