// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal console's costs, measured in tmux: processor time while waiting, and bytes sent.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/terminal/tmux_session.h"

namespace {

using zorvan::testing::ShellQuoted;
using zorvan::testing::TmuxSession;

const std::filesystem::path kDir = std::filesystem::temp_directory_path() / "zorvan-terminal-bench";

// User and system time of a process, in seconds.
double ProcessorSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stol(field);
  }
  return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::string Command(const std::string& environment, const std::string& arguments) {
  return "cd " + ShellQuoted(kDir.string()) + " && sh -c 'echo $$ >pid; exec env " + environment +
         " " + ShellQuoted(ZORVAN_BINARY) + " --console=terminal --mute " + arguments +
         "'; sleep 600";
}

bool Shows(const TmuxSession& terminal, const std::string& text) {
  return TmuxSession::WaitFor([&] {
    for (const std::string& row : terminal.Rows()) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  });
}

// The share of one processor the console uses over seconds of waiting on what it shows.
void Idle(const std::string& name, const std::string& environment, const std::string& arguments,
          const std::string& shown) {
  TmuxSession terminal(Command(environment, arguments), 80, 25);
  if (!Shows(terminal, shown)) {
    std::cout << name << ": the screen did not show \"" << shown << "\"\n";
    return;
  }
  std::ifstream pid_file(kDir / "pid");
  pid_t pid = 0;
  pid_file >> pid;
  constexpr double kSeconds = 5;
  const double before = ProcessorSeconds(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
  const double used = ProcessorSeconds(pid) - before;
  std::printf("%-44s %6.2f%% of a processor\n", name.c_str(), 100 * used / kSeconds);
}

// Bytes the console sends for the construction's screen, then for one key typed on it.
void Bytes() {
  TmuxSession terminal(Command("", "BASTIK2"), 80, 25);
  const std::filesystem::path log = kDir / "sent";
  std::filesystem::remove(log);
  terminal.Tmux("pipe-pane -o -t main " + ShellQuoted("cat >>" + ShellQuoted(log.string())));
  if (!Shows(terminal, "VALIDEZ")) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto whole = std::filesystem::file_size(log);
  terminal.Type("I");
  if (!Shows(terminal, "TRAIT N")) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto key = std::filesystem::file_size(log) - whole;
  std::printf("%-44s %6ju bytes\n", "the construction's first screen",
              static_cast<std::uintmax_t>(whole));
  std::printf("%-44s %6ju bytes\n", "one key typed on it", static_cast<std::uintmax_t>(key));
}

}  // namespace

int main() {
  if (!zorvan::testing::TmuxInstalled()) {
    std::cout << "tmux is not installed (apt-get install tmux)\n";
    return 0;
  }
  std::filesystem::create_directories(kDir);
  Idle("the menu polling for a key", "", "MELUSOR", "BIENVENUE");
  Idle("a line being typed", "", "BASTIK2", "TRAIT N");
  Idle("a blinking screen, redrawn (TERM=linux)", "TERM=linux",
       "--record='\\''\"I10O01\",\"010101\",\"110001\",0,0,0,0,0'\\'' LUMERA2", "TOUCHE");
  Bytes();
  std::filesystem::remove_all(kDir);
  return 0;
}
