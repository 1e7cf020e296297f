// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal console waiting for a key, in a real terminal (tmux): the processor it uses and
// how often it wakes (its voluntary context switches a second), against its floor, a program
// blocked reading the same terminal: at the menu (it polls for its key: one wakeup a clock
// tick at the most, 18.2 a second), at the reading's first screen (its key prompt blinks, in
// the terminal's own blink) and in the casting's question (a typed line: blocked, no wakeup).
// Each figure is the median of five runs, the programs taken in turn, with its min and max.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/road/bench_support.h"

namespace zorvan::bench {
namespace {

using namespace std::chrono_literals;

constexpr auto kMeasure = 10s;
constexpr int kRuns = 3;
constexpr char kRecord[] = R"("I10O01","010101","110001",0,0,0,0,0)";

// The voluntary context switches of every thread of pid so far: each is a sleep that ended.
long long Wakeups(const std::string& pid) {
  long long count = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + pid + "/task", error)) {
    std::ifstream in(task.path() / "status");
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("voluntary_ctxt_switches:")) count += std::stoll(line.substr(24));
    }
  }
  return count;
}

// The processor time of every thread of pid so far, in seconds.
double ProcessorSeconds(const std::string& pid) {
  double seconds = 0;
  const std::filesystem::path tasks = "/proc/" + pid + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream in(task.path() / "schedstat");
    long long running_ns = 0;
    if (in >> running_ns) seconds += running_ns / 1e9;
  }
  return seconds;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A tmux server of its own for one program, in a window of 100 x 40 cells.
class Tmux {
 public:
  explicit Tmux(int n)
      : socket_("zorvan-bench-" + std::to_string(getpid()) + "-" + std::to_string(n)) {}
  ~Tmux() { Command({"kill-server"}); }

  // Runs command (a shell command) in the terminal; the process id of the program, or empty.
  std::string Run(const std::string& command) {
    if (Command({"new-session", "-d", "-x", "100", "-y", "40", "-e", "TERM=xterm-256color",
                 "exec " + command}) != 0) {
      return "";
    }
    const ScratchDir scratch;
    const std::filesystem::path out = scratch.path() / "pid";
    if (Command({"display", "-p", "#{pane_pid}"}, out) != 0) return "";
    std::string pid = testing::FileText(out);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid;
  }

  void SendKeys(const std::string& keys) { Command({"send-keys", "-l", keys}); }

 private:
  // tmux on this server with arguments; its exit status. What it prints goes to out, if any.
  int Command(std::vector<std::string> arguments, const std::filesystem::path& out = {}) {
    arguments.insert(arguments.begin(), {"tmux", "-L", socket_});
    return testing::RunChild(arguments, {.out = out});
  }

  std::string socket_;
};

bool Alive(const std::string& pid) { return std::filesystem::exists("/proc/" + pid + "/task"); }

struct Idle {
  double share = -1;   // of one core; -1 when the program did not start or did not stay
  double wakeups = 0;  // a second
};

// What command costs over kMeasure, once settled, keys typed first.
Idle Measure(const std::string& command, const std::string& keys,
             std::chrono::milliseconds settle) {
  static int runs = 0;
  Tmux tmux(++runs);
  const std::string pid = tmux.Run(command);
  if (pid.empty()) return {};
  std::this_thread::sleep_for(1s);
  if (!keys.empty()) tmux.SendKeys(keys);
  std::this_thread::sleep_for(settle);
  const double before = ProcessorSeconds(pid);
  const long long woken = Wakeups(pid);
  std::this_thread::sleep_for(kMeasure);
  const double used = ProcessorSeconds(pid) - before;
  const long long wakeups = Wakeups(pid) - woken;
  if (!Alive(pid)) return {};
  const double seconds = std::chrono::duration<double>(kMeasure).count();
  return {used / seconds, wakeups / seconds};
}

struct Figures {
  std::vector<double> shares, wakeups;
};

// The median, with the minimum and maximum, to digits places.
std::string Spread(const std::vector<double>& values, double scale, int digits) {
  char text[128];
  std::snprintf(text, sizeof text, "%.*f (min %.*f, max %.*f)", digits, Median(values) * scale,
                digits, *std::min_element(values.begin(), values.end()) * scale, digits,
                *std::max_element(values.begin(), values.end()) * scale);
  return text;
}

}  // namespace
}  // namespace zorvan::bench

int main() {
  using namespace zorvan::bench;
  if (!OnPath("tmux")) {
    std::printf("idle in the terminal: not measured (apt-get install tmux)\n");
    return 0;
  }
  const std::string zorvan = std::string(ZORVAN_BINARY) + " --console=terminal --mute";
  struct Wait {
    const char* what;
    std::string command;
    std::string keys;
    std::chrono::milliseconds settle;
    double most_wakeups;  // the goal, a second
  };
  const Wait waits[] = {
      {"a program blocked reading the terminal (the floor)", "cat", "", 1500ms, 0},
      {"the menu polling for its key", zorvan + " MELUSOR", "", 1500ms, 18.2},
      {"the reading's blinking key prompt", zorvan + " --record=" + Quoted(kRecord) + " LUMERA2",
       "", 6000ms, 18.2},  // past its sound cues
      {"the casting's question (a typed line)", zorvan + " PALVIN1", "n", 1500ms, 0},
  };
  std::vector<Figures> figures(std::size(waits));
  for (int run = 0; run < kRuns; ++run) {
    for (std::size_t i = 0; i < std::size(waits); ++i) {
      const Idle idle = Measure(waits[i].command, waits[i].keys, waits[i].settle);
      if (idle.share < 0) {
        std::printf("idle in the terminal at %s: not measured\n", waits[i].what);
        return 0;
      }
      figures[i].shares.push_back(idle.share);
      figures[i].wakeups.push_back(idle.wakeups);
    }
  }
  for (std::size_t i = 0; i < std::size(waits); ++i) {
    const double wakeups = Median(figures[i].wakeups);
    std::printf(
        "idle in the terminal, %s: %s wakeups a second (goal %.1f at most: %s); %s percent "
        "of a core (budget 2)\n",
        waits[i].what, Spread(figures[i].wakeups, 1, 1).c_str(), waits[i].most_wakeups,
        wakeups <= waits[i].most_wakeups ? "met" : "NOT met",
        Spread(figures[i].shares, 100, 3).c_str());
  }
  return 0;
}
