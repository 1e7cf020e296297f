// SPDX-License-Identifier: GPL-3.0-or-later
// A virtual X display for the window's tests: Xvfb started on a free display number, the
// tools that type into it and photograph it, and child processes run on it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zorvan {

// True when the program can be found on PATH.
bool OnPath(const std::string& program);

// A child process; killed (SIGKILL) and reaped if still running when dropped.
class ChildProcess {
 public:
  // Starts argv[0] (looked up on PATH) with the environment plus extra.
  ChildProcess(const std::vector<std::string>& argv,
               const std::map<std::string, std::string>& extra = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The exit status once the child has ended within timeout; -1 for a child that a signal
  // ended; nothing while it runs.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  bool Running();
  void Signal(int signal);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// What a shell command printed, and its exit status.
struct CommandOutput {
  int status = -1;
  std::string out;
};
CommandOutput RunCommand(const std::string& command);

class XDisplay {
 public:
  // Starts Xvfb with one screen of 2048x1152 in 24-bit colour (room for a window of 1920x1080);
  // nothing if it cannot.
  static std::unique_ptr<XDisplay> Start(std::string* error);
  // The same once the tools a test needs are found; nothing, and why, if one is missing or the
  // display cannot start.
  static std::unique_ptr<XDisplay> StartWith(std::initializer_list<const char*> tools,
                                             std::string* why);
  ~XDisplay();

  const std::string& name() const { return name_; }  // ":N"

  // The environment of a program run on this display: DISPLAY, and under the sanitizers no
  // check for leaks at the end (see x_display.cc).
  std::map<std::string, std::string> Environment() const;

  // The first window of process pid that is shown, waiting up to timeout for it.
  std::optional<unsigned long> FindWindow(pid_t pid, std::chrono::milliseconds timeout);
  // Gives the window the keyboard, then presses keys (xdotool key names) in order.
  bool PressKeys(unsigned long window, const std::vector<std::string>& keys);
  // Types text (UTF-8) into the window.
  bool TypeText(unsigned long window, const std::string& text);
  // Moves the window to the screen's top left and makes it width x height pixels, as dragging
  // its border would.
  bool Resize(unsigned long window, int width, int height);
  // The window's content as xwd takes it.
  std::optional<std::string> Photograph(unsigned long window);
  // Asks the window to close, as its close button does (WM_DELETE_WINDOW).
  bool AskToClose(unsigned long window);

 private:
  XDisplay(std::unique_ptr<ChildProcess> server, std::string name)
      : server_(std::move(server)), name_(std::move(name)) {}
  std::string Xdotool(const std::string& arguments) const;

  std::unique_ptr<ChildProcess> server_;
  std::string name_;
};

}  // namespace zorvan
