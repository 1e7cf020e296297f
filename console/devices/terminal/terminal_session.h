// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal taken over for the run: raw keyboard, the alternate screen, the cursor hidden,
// the standard error kept aside (shown when the terminal is given back), and the terminal given
// back exactly as it was found, whichever way the run ends: its end, an error, an exception
// that escapes everything, and every signal that ends a process. SIGINT, SIGTERM and SIGHUP
// stop the run in good order; the others (SIGQUIT, SIGUSR1, SIGPIPE, SIGALRM, a crash ...) give
// the terminal back and then end the process as they would have. A stop (SIGTSTP from the
// shell, or Ctrl+Z typed) gives the terminal back while the suite is stopped.
#pragma once

#include <string>
#include <string_view>

#include "console/devices/terminal/terminal_frame.h"

namespace zorvan {

// Sent when the terminal is given back: attributes reset, wrap on, cursor shown, the normal
// screen back. The screen is cleared first, so that a terminal without an alternate screen (the
// Linux console) does not keep the suite's last screen under the shell's prompt.
inline constexpr std::string_view kLeaveSequence =
    "\x1b[0m\x1b[2J\x1b[H\x1b[?7h\x1b[?25h\x1b[?1049l";

class TerminalSession {
 public:
  // Takes the terminal of in_fd (keys) and out_fd (screen). Throws ConsoleError when they are
  // not a terminal, or when another session holds it.
  TerminalSession(int in_fd, int out_fd);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Writes all of bytes. A terminal that went away makes the writes do nothing.
  void Write(std::string_view bytes);

  TerminalSize Size() const;
  // The terminal's size in pixels, when it tells it (0 otherwise).
  TerminalSize PixelSize() const;

  struct Input {
    std::string bytes;
    bool closed = false;  // the terminal is gone (end of input, or an error reading it)
  };
  // Waits at most timeout_ms (-1: without end) for keys and returns what came; returns early,
  // with nothing, when a signal arrives.
  Input Read(int timeout_ms);

  // Stops the suite as SIGTSTP does, until it goes on (Ctrl+Z typed).
  void Suspend();

  // The signal that asked the run to stop (SIGINT, SIGTERM, SIGHUP), or 0.
  int StopSignal() const;
  // True once after each change of the terminal's size.
  bool TakeResized();
  // True once after the suite was stopped and went on again (SIGCONT): the terminal was the
  // shell's meanwhile, so the session takes it again and everything is painted anew.
  bool TakeResumed();

 private:
  void TakeTerminal();

  int in_fd_;
  int out_fd_;
  bool lost_ = false;
};

}  // namespace zorvan
