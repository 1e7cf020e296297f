// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks share: child processes timed from start to end with their peak memory,
// a scratch folder, the median, and a virtual display (Xvfb) with xdotool for the window.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"

namespace zorvan::bench {

inline bool SameNameAnyCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

class ScratchDir {
 public:
  // A new folder in parent (the temporary folder by default).
  explicit ScratchDir(
      const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::string pattern = (parent / "zorvan-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct Started {
  pid_t pid = -1;
  std::chrono::steady_clock::time_point at;
};

struct Finished {
  int status = -1;         // the exit status, or 128 + the signal
  double seconds = 0;      // from the start to the end
  long peak_kib = 0;       // the largest resident memory it had
  double cpu_seconds = 0;  // the processor time it took, its own and the system's for it
};

inline double CpuSecondsOf(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Starts argv with env added to the environment, its output thrown away.
inline Started Start(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  Started started;
  started.at = std::chrono::steady_clock::now();
  started.pid = testing::StartChild(argv, {.env = env});
  return started;
}

// Waits for the end (killing the process after timeout) and reads its peak memory.
inline Finished Wait(const Started& started, std::chrono::seconds timeout) {
  Finished finished;
  int status = 0;
  rusage usage{};
  const auto deadline = started.at + timeout;
  for (;;) {
    const pid_t done = wait4(started.pid, &status, WNOHANG, &usage);
    if (done == started.pid) break;
    if (done < 0) return finished;
    if (std::chrono::steady_clock::now() > deadline) kill(started.pid, SIGKILL);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  finished.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started.at).count();
  finished.status = testing::ExitStatusOf(status);
  finished.peak_kib = usage.ru_maxrss;
  finished.cpu_seconds = CpuSecondsOf(usage);
  return finished;
}

// Runs argv to its end, timing it to the microsecond with a blocking wait.
inline Finished RunToEnd(const std::vector<std::string>& argv,
                         const std::vector<std::string>& env) {
  const Started started = Start(argv, env);
  Finished finished;
  int status = 0;
  rusage usage{};
  if (wait4(started.pid, &status, 0, &usage) != started.pid) return finished;
  finished.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started.at).count();
  finished.status = testing::ExitStatusOf(status);
  finished.peak_kib = usage.ru_maxrss;
  finished.cpu_seconds = CpuSecondsOf(usage);
  return finished;
}

inline bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Xvfb on a display number of its own choosing, ended with the object.
class VirtualDisplay {
 public:
  static std::optional<VirtualDisplay> Start(std::string* why) {
    for (const char* tool : {"Xvfb", "xdotool"}) {
      if (!OnPath(tool)) {
        *why = std::string(tool) + " is not installed (apt-get install xvfb xdotool)";
        return std::nullopt;
      }
    }
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t server = fork();
    if (server == 0) {
      close(fds[0]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      const std::string fd = std::to_string(fds[1]);
      // Never reset when the last client leaves: a window connecting during a reset finds no
      // display (tests/window/x_display.cc).
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      *why = "Xvfb did not start";
      kill(server, SIGTERM);
      waitpid(server, nullptr, 0);
      return std::nullopt;
    }
    return VirtualDisplay(server, ":" + number);
  }
  VirtualDisplay(VirtualDisplay&& other) noexcept
      : server_(std::exchange(other.server_, -1)), name_(std::move(other.name_)) {}
  ~VirtualDisplay() {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }

  const std::string& name() const { return name_; }

  // The visible window of process pid, waiting up to 20 s for it.
  std::optional<unsigned long> FindWindow(pid_t pid) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      const std::string found = Output("search --onlyvisible --pid " + std::to_string(pid));
      if (!found.empty()) return std::stoul(found);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }

  // Gives the window the keyboard, then presses the keys (xdotool's names) in order, delay
  // apart.
  bool PressKeys(unsigned long window, const std::vector<std::string>& keys,
                 std::chrono::milliseconds delay) const {
    std::string names;
    for (const std::string& key : keys) names += " '" + key + "'";
    return std::system(Command("windowfocus --sync " + std::to_string(window) + " key --delay " +
                               std::to_string(delay.count()) + names)
                           .c_str()) == 0;
  }

 private:
  VirtualDisplay(pid_t server, std::string name) : server_(server), name_(std::move(name)) {}

  std::string Command(const std::string& arguments) const {
    return "DISPLAY=" + name_ + " xdotool " + arguments + " >/dev/null 2>&1";
  }
  std::string Output(const std::string& arguments) const {
    std::string out;
    FILE* pipe =
        popen(("DISPLAY=" + name_ + " xdotool " + arguments + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
    return out;
  }

  pid_t server_ = -1;
  std::string name_;
};

}  // namespace zorvan::bench
