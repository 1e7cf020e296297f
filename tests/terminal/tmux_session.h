// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal for the tests: a tmux server of its own, one window of a given size running a
// command, keys sent with send-keys and the screen read with capture-pane.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/command_runner.h"

namespace zorvan::testing {

// The output of a shell command, and its exit status.
inline std::pair<int, std::string> Shell(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {-1, ""};
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

inline bool TmuxInstalled() { return Shell("tmux -V").first == 0; }

class TmuxSession {
 public:
  // Starts command (a shell command line) in a window of columns x rows.
  TmuxSession(const std::string& command, int columns, int rows) {
    static int count = 0;
    socket_ = "zorvan-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count);
    Tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
         std::to_string(rows) + " -s main " + ShellQuoted(command));
  }
  ~TmuxSession() { Tmux("kill-server"); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Runs a tmux command against this session's server and returns what it printed.
  std::string Tmux(const std::string& arguments) const {
    return Shell("tmux -u -L " + socket_ + " " + arguments).second;
  }

  // The rows shown, each without its trailing blanks.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    const std::string text = Tmux("capture-pane -p -t main");
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string row = text.substr(start, end - start);
      while (!row.empty() && row.back() == ' ') row.pop_back();
      rows.push_back(row);
      start = end + 1;
    }
    return rows;
  }
  // The rows with their colour escapes.
  std::string RowsWithEscapes() const { return Tmux("capture-pane -e -p -t main"); }

  // A format of the pane, e.g. "#{cursor_flag}".
  std::string Display(const std::string& format) const {
    std::string value = Tmux("display-message -p -t main " + ShellQuoted(format));
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    return value;
  }

  // Types text as it is (each character one key).
  void Type(const std::string& text) const { Tmux("send-keys -t main -l " + ShellQuoted(text)); }
  // Presses keys named as tmux names them: Enter, Escape, F1, Up, C-c ...
  void Press(const std::string& key) const { Tmux("send-keys -t main " + key); }

  void Resize(int columns, int rows) const {
    Tmux("resize-window -t main -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }

  // Waits until done() holds, reading the screen again every 20 ms; false after timeout.
  static bool WaitFor(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

 private:
  std::string socket_;
};

}  // namespace zorvan::testing
