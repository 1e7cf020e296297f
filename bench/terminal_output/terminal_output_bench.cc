// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal console's costs, measured in tmux: processor time while waiting, and bytes sent.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/terminal/pane_cells.h"
#include "tests/terminal/tmux_session.h"

namespace {

using zorvan::testing::ShellQuoted;
using zorvan::testing::TmuxSession;

// Everything here meets in this folder: Command changes into it, the started shell leaves its pid
// file there, and pipe-pane appends the console's output to sent.
const std::filesystem::path kDir = std::filesystem::temp_directory_path() / "zorvan-terminal-bench";

// User and system time of a process, in seconds.
double ProcessorSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The program's name stands in parentheses and may itself hold spaces or parentheses, so
  // splitting starts after the last one. Skipping ") " makes the first word read field 3, which is
  // why the loop counts from 3; 14 and 15 are user and system time.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stol(field);
  }
  // The kernel gives these times in clock ticks: at 100 ticks a second, 7 ticks are 0.07 s.
  return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::string Command(const std::string& environment, const std::string& arguments) {
  // The shell writes its own process id, then exec puts env, and env the console, in that same
  // process, so the pid file names the console itself. The arguments land inside the single quotes
  // of sh -c, so a quote within them must come already escaped. The sleep keeps the pane open once
  // the console ends.
  return "cd " + ShellQuoted(kDir.string()) + " && sh -c 'echo $$ >pid; exec env " + environment +
         " " + ShellQuoted(ZORVAN_BINARY) + " --console=terminal --mute " + arguments +
         "'; sleep 600";
}

bool Shows(const TmuxSession& terminal, const std::string& text) {
  // The rows are read afresh at each call of the test. The text must stand whole within one row; a
  // text wrapped over two is not found.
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
  // The shell wrote this file before it became the console, so once the console's text has shown,
  // the id is there to read.
  std::ifstream pid_file(kDir / "pid");
  pid_t pid = 0;
  pid_file >> pid;
  constexpr double kSeconds = 5;
  const double before = ProcessorSeconds(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
  const double used = ProcessorSeconds(pid) - before;
  // For example, 0.05 s used over the 5 s prints as 1.00%.
  std::printf("%-44s %6.2f%% of a processor\n", name.c_str(), 100 * used / kSeconds);
}

// The floor of a whole text screen: the bytes of its characters (the blanks not counted) and
// of a colour change wherever a character's colours differ from the character's before it.
std::size_t ScreenFloor(const zorvan::testing::PaneRows& rows) {
  // From the screen's colour numbers to ANSI's: bits 0 and 2 change places, so 1 becomes 4 and 6
  // becomes 3.
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  std::size_t bytes = 0;
  // A starting value outside the colours, where -1 would already mean the default one, so that the
  // first character counts a colour change.
  int foreground = -2, background = -2;
  for (const auto& row : rows) {
    for (const zorvan::testing::PaneCell& cell : row) {
      // Skipped before the colours are compared: a blank in other colours between two words of the
      // same colours adds no change.
      if (cell.ch == U' ') continue;
      // The character's length in UTF-8: 1 for A, 2 for é, 3 for a full block (U+2588).
      bytes += cell.ch < 0x80 ? 1 : cell.ch < 0x800 ? 2 : cell.ch < 0x10000 ? 3 : 4;
      if (cell.foreground != foreground || cell.background != background) {
        foreground = cell.foreground;
        background = cell.background;
        const int fg = foreground < 0 ? 39 : (foreground >= 8 ? 90 : 30) + kAnsi[foreground & 7];
        const int bg = background < 0 ? 49 : (background >= 8 ? 100 : 40) + kAnsi[background & 7];
        // Foreground 14 on background 1 gives 93 and 44, a sequence of 10 bytes; a background of 8
        // or more takes one byte more.
        bytes += ("\x1b[0;" + std::to_string(fg) + ";" + std::to_string(bg) + "m").size();
      }
    }
  }
  return bytes;
}

// All zeros when a screen did not show; AllBytes takes a zero screen as that sign.
struct Sent {
  std::uintmax_t screen = 0, key = 0, floor = 0;
};

// Bytes the console sends for the construction's first screen, then for one key typed on it.
Sent Bytes(const std::string& term) {
  // Started a moment later, so that the pipe takes every byte from the first.
  TmuxSession terminal("sleep 0.5; " + Command("TERM=" + term, "BASTIK2"), 80, 25);
  const std::filesystem::path log = kDir / "sent";
  // The pipe's cat appends, so a log left by the run before would be counted in this one.
  std::filesystem::remove(log);
  terminal.Tmux("pipe-pane -o -t main " + ShellQuoted("cat >>" + ShellQuoted(log.string())));
  if (!Shows(terminal, "VALIDEZ")) {
    std::cerr << "the construction's screen did not show with TERM=" << term << ":\n";
    for (const std::string& row : terminal.Rows()) std::cerr << "|" << row << "\n";
    return {};
  }
  // The awaited text can show before the rest of the screen is sent; the pause lets the last bytes
  // reach the log before its size is taken.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Sent sent;
  sent.screen = std::filesystem::file_size(log);
  sent.floor = ScreenFloor(zorvan::testing::PaneCells(terminal));
  terminal.Type("I");
  if (!Shows(terminal, "TRAIT N")) {
    std::cerr << "the key typed did not show with TERM=" << term << "\n";
    return {};
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The log goes on growing, so the key's cost is what was added since the first size.
  sent.key = std::filesystem::file_size(log) - sent.screen;
  return sent;
}

// Takes a copy, so the caller's values keep their order. There must be at least one value; an even
// count would give the upper of the middle two.
std::uintmax_t MedianOf(std::vector<std::uintmax_t> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Five runs for each way the terminal erases, taken in turn.
void AllBytes() {
  constexpr int kRuns = 5;
  struct Way {
    const char* term;
    const char* what;
    std::vector<std::uintmax_t> screens, keys;
    std::uintmax_t floor = 0;
  };
  Way ways[] = {
      {"xterm-256color", "clears and erases in colour (xterm)", {}, {}},
      {"tmux-256color", "clears and erases in colour (tmux)", {}, {}},
      {"screen-256color-bce", "clears and erases in colour (GNU screen with bce on)", {}, {}},
      {"screen", "erases in its own colour (GNU screen as it comes): blanks written", {}, {}}};
  for (int run = 0; run < kRuns; ++run) {
    for (Way& way : ways) {
      const Sent sent = Bytes(way.term);
      // One failed run ends the whole comparison, before any figure is printed.
      if (sent.screen == 0) {
        std::cout << "bytes sent: the construction's screen did not show\n";
        return;
      }
      way.screens.push_back(sent.screen);
      way.keys.push_back(sent.key);
      way.floor = sent.floor;
    }
  }
  for (const Way& way : ways) {
    const auto screen = MedianOf(way.screens);
    const auto key = MedianOf(way.keys);
    // 3000 bytes against a floor of 2000 make 1.50, which still meets the goal. The floor is the
    // last run's.
    const double ratio = static_cast<double>(screen) / static_cast<double>(way.floor);
    std::printf(
        "a whole text screen (the construction's), a terminal that %s: %ju bytes (min %ju, max "
        "%ju), floor %ju (its characters and colour changes): %.2f times, goal 1.5: %s\n",
        way.what, screen, *std::min_element(way.screens.begin(), way.screens.end()),
        *std::max_element(way.screens.begin(), way.screens.end()), way.floor, ratio,
        ratio <= 1.5 ? "met" : "NOT met");
    std::printf("a key typed on it, %s: %ju bytes (min %ju, max %ju), floor 1, goal 3\n", way.term,
                key, *std::min_element(way.keys.begin(), way.keys.end()),
                *std::max_element(way.keys.begin(), way.keys.end()));
  }
}

}  // namespace

int main() {
  if (!zorvan::testing::TmuxInstalled()) {
    std::cout << "tmux is not installed (apt-get install tmux)\n";
    return 0;
  }
  // Must come before the first session: Command's cd fails without the folder, and the console
  // would not start.
  std::filesystem::create_directories(kDir);
  // Only the variable's presence counts: set to anything, even to nothing, it leaves out the idle
  // measures.
  if (std::getenv("ZORVAN_BENCH_BYTES_ONLY") == nullptr) {
    Idle("the menu polling for a key", "", "MELUSOR", "BIENVENUE");
    Idle("a line being typed", "", "BASTIK2", "TRAIT N");
    // Each '\'' closes the quotes of sh -c, adds a quote and opens them again, so the inner shell
    // gets the record in single quotes and keeps its double quotes.
    Idle("a blinking screen, redrawn (TERM=linux)", "TERM=linux",
         "--record='\\''\"I10O01\",\"010101\",\"110001\",0,0,0,0,0'\\'' LUMERA2", "TOUCHE");
  }
  AllBytes();
  std::filesystem::remove_all(kDir);
  return 0;
}
