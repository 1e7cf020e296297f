// SPDX-License-Identifier: GPL-3.0-or-later
// The processor the terminal console uses while it waits for a key, in a real terminal (tmux),
// against its floor, a program blocked reading the same terminal, and against the budget of 2%
// of one core: at the menu (it polls for its key), at the reading's first screen (its key
// prompt blinks) and in the casting's question (a typed line, the cursor shown).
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

constexpr auto kSettle = 6s;  // past the reading's sound cues
constexpr auto kMeasure = 5s;
constexpr double kBudget = 0.02;
constexpr char kRecord[] = R"("I10O01","010101","110001",0,0,0,0,0)";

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
  ~Tmux() { std::system(("tmux -L " + socket_ + " kill-server >/dev/null 2>&1").c_str()); }

  // Runs command in the terminal; the process id of the program, or empty.
  std::string Run(const std::string& command) {
    const std::string start = "tmux -L " + socket_ +
                              " new-session -d -x 100 -y 40 -e TERM=xterm-256color " +
                              Quoted("exec " + command) + " >/dev/null 2>&1";
    if (std::system(start.c_str()) != 0) return "";
    FILE* pipe =
        popen(("tmux -L " + socket_ + " display -p '#{pane_pid}' 2>/dev/null").c_str(), "r");
    char buffer[64] = {};
    std::string pid;
    if (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) pid = buffer;
    if (pipe != nullptr) pclose(pipe);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid;
  }

  void SendKeys(const std::string& keys) {
    std::system(
        ("tmux -L " + socket_ + " send-keys -l " + Quoted(keys) + " >/dev/null 2>&1").c_str());
  }

 private:
  std::string socket_;
};

bool Alive(const std::string& pid) { return std::filesystem::exists("/proc/" + pid + "/task"); }

// The share of one core command uses over kMeasure, once settled, keys typed first; -1 when it
// did not start or did not stay.
double IdleShare(const std::string& command, const std::string& keys) {
  static int runs = 0;
  Tmux tmux(++runs);
  const std::string pid = tmux.Run(command);
  if (pid.empty()) return -1;
  std::this_thread::sleep_for(1s);
  if (!keys.empty()) tmux.SendKeys(keys);
  std::this_thread::sleep_for(kSettle);
  const double before = ProcessorSeconds(pid);
  std::this_thread::sleep_for(kMeasure);
  const double used = ProcessorSeconds(pid) - before;
  if (!Alive(pid)) return -1;
  return used / std::chrono::duration<double>(kMeasure).count();
}

}  // namespace
}  // namespace zorvan::bench

int main() {
  using namespace zorvan::bench;
  if (!OnPath("tmux")) {
    std::printf("idle in the terminal: not measured (apt-get install tmux)\n");
    return 0;
  }
  const double floor = IdleShare("cat", "");
  if (floor < 0) {
    std::printf("idle in the terminal: not measured (tmux did not start)\n");
    return 0;
  }
  std::printf("idle, a program blocked reading the terminal: %.3f%% of a core\n", floor * 100);
  const std::string zorvan = std::string(ZORVAN_BINARY) + " --console=terminal --mute";
  struct Wait {
    const char* what;
    std::string command;
    std::string keys;
  };
  const Wait waits[] = {
      {"the menu", zorvan + " MELUSOR", ""},
      {"the reading's blinking prompt", zorvan + " --record=" + Quoted(kRecord) + " LUMERA2", ""},
      {"the casting's question", zorvan + " PALVIN1", "n"},
  };
  for (const Wait& wait : waits) {
    const double share = IdleShare(wait.command, wait.keys);
    if (share < 0) {
      std::printf("idle in the terminal at %s: not measured\n", wait.what);
      continue;
    }
    std::printf(
        "idle at a key wait in the terminal, %s: zorvan %.3f%% of a core, %.3f%% above the "
        "floor; ratio to the 2%% budget %.3f\n",
        wait.what, share * 100, (share - floor) * 100, share / kBudget);
  }
  return 0;
}
