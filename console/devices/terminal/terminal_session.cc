// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "console/ends.h"

namespace zorvan {
namespace {

// Sent when the terminal is taken: the alternate screen, cursor hidden, no wrap at the last
// column (so the bottom-right cell can be painted without scrolling), attributes reset.
constexpr std::string_view kEnterSequence = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array<int, 3> kOtherSignals = {SIGWINCH, SIGCONT, SIGTSTP};
// Every other signal that ends a process unless handled: it gives the terminal back, then
// goes on as it would have (the end of the process, a core, a sanitizer's report).
constexpr std::array<int, 19> kEndingSignals = {
    SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,
    SIGALRM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS};

// Those, and the real-time signals, which end a process too.
std::vector<int> EndingSignals() {
  std::vector<int> signals(kEndingSignals.begin(), kEndingSignals.end());
  for (int n = SIGRTMIN; n <= SIGRTMAX; ++n) signals.push_back(n);
  return signals;
}

// What the signal handlers need, reachable from them: they may only touch this. One session
// at a time holds the terminal.
struct Shared {
  volatile sig_atomic_t stop_signal = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t resumed = 0;
  volatile sig_atomic_t taken = 0;  // the terminal is in raw mode and on the alternate screen
  int in_fd = -1;
  int out_fd = -1;
  int wake_read = -1;  // a pipe the handlers write to, so that a wait for keys ends at once
  int wake_write = -1;
  termios saved{};
  // While the terminal is taken, what the process writes to its standard error (a library's
  // complaint) would land in the middle of the screen: it goes to a file, shown at the end.
  int error_saved = -1;   // the standard error as it was
  int error_kept = -1;    // the file that keeps what was written meanwhile
  off_t error_shown = 0;  // how much of it was shown already
  struct sigaction previous[NSIG] {};
  std::terminate_handler previous_terminate = nullptr;
};
Shared shared;
std::atomic<bool> in_use{false};

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      ::poll(&out, 1, 100);
    } else {
      return;
    }
  }
}

// Shows on the standard error what the kept file holds and was not shown yet. Safe in a
// signal handler.
void ShowKeptErrors() {
  if (shared.error_kept < 0) return;
  char buffer[4096];
  if (::lseek(shared.error_kept, shared.error_shown, SEEK_SET) < 0) return;
  for (ssize_t n; (n = ::read(shared.error_kept, buffer, sizeof buffer)) > 0;) {
    WriteAll(STDERR_FILENO, std::string_view(buffer, static_cast<std::size_t>(n)));
    shared.error_shown += n;
  }
}

// Gives the terminal back; safe in a signal handler (write, dup2 and tcsetattr only).
void GiveBack() {
  if (!shared.taken) return;
  shared.taken = 0;
  if (shared.error_saved >= 0) ::dup2(shared.error_saved, STDERR_FILENO);
  WriteAll(shared.out_fd, kLeaveSequence);
  ::tcsetattr(shared.in_fd, TCSANOW, &shared.saved);
  ShowKeptErrors();
}

// A file of its own, already unlinked, for what is written to the standard error.
int KeptErrorFile() {
  const char* dir = std::getenv("TMPDIR");
  std::string name =
      std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/zorvan-stderr-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd >= 0) {
    ::unlink(name.c_str());
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return fd;
}

void Wake() {
  if (shared.wake_write >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(shared.wake_write, &byte, 1);
  }
}

void Install(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a wait for keys returns when a signal comes
  ::sigaction(signal_number, &action, nullptr);
}

void OnSignal(int signal_number) {
  const int saved_errno = errno;
  switch (signal_number) {
    case SIGWINCH:
      shared.resized = 1;
      break;
    case SIGCONT:
      shared.resumed = 1;
      break;
    case SIGTSTP: {
      // Stopped from the shell: the terminal is the shell's until the suite goes on.
      GiveBack();
      struct sigaction action {};
      action.sa_handler = SIG_DFL;
      sigemptyset(&action.sa_mask);
      ::sigaction(SIGTSTP, &action, nullptr);
      sigset_t unblock;
      sigemptyset(&unblock);
      sigaddset(&unblock, SIGTSTP);
      ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
      ::raise(SIGTSTP);
      // Here again after SIGCONT.
      Install(SIGTSTP, OnSignal);
      shared.resumed = 1;
      break;
    }
    default:
      if (shared.stop_signal != 0) {
        // Asked twice and the run did not stop: give the terminal back and leave now.
        GiveBack();
        ::_exit(128 + signal_number);
      }
      shared.stop_signal = signal_number;
      break;
  }
  Wake();
  errno = saved_errno;
}

void OnEndingSignal(int signal_number) {
  GiveBack();
  ::sigaction(signal_number, &shared.previous[signal_number], nullptr);
  ::raise(signal_number);  // delivered once this handler returns, as it would have been
}

void OnTerminate() {
  GiveBack();
  if (shared.previous_terminate != nullptr) shared.previous_terminate();
  std::abort();
}

termios RawMode(termios mode) {
  mode.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // No ISIG: Ctrl+C arrives as a byte and stops the run in good order.
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

}  // namespace

TerminalSession::TerminalSession(int in_fd, int out_fd) : in_fd_(in_fd), out_fd_(out_fd) {
  if (!::isatty(in_fd) || !::isatty(out_fd)) {
    throw ConsoleError(ConsoleErrorCode::kNoTerminal, {});
  }
  termios saved{};
  if (::tcgetattr(in_fd, &saved) != 0) {
    throw ConsoleError(ConsoleErrorCode::kTerminalSettings, {});
  }
  if (in_use.exchange(true)) throw ConsoleError(ConsoleErrorCode::kTerminalInUse, {});
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) {
    in_use = false;
    throw ConsoleError(ConsoleErrorCode::kTerminalWakeUp, {});
  }
  for (int fd : pipe_fds) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  shared.stop_signal = 0;
  shared.resized = 0;
  shared.resumed = 0;
  shared.in_fd = in_fd;
  shared.out_fd = out_fd;
  shared.wake_read = pipe_fds[0];
  shared.wake_write = pipe_fds[1];
  shared.saved = saved;
  shared.error_shown = 0;
  if (::isatty(STDERR_FILENO)) {
    shared.error_kept = KeptErrorFile();
    shared.error_saved = shared.error_kept >= 0 ? ::dup(STDERR_FILENO) : -1;
    if (shared.error_saved >= 0) {
      ::fcntl(shared.error_saved, F_SETFD, FD_CLOEXEC);
    } else if (shared.error_kept >= 0) {
      ::close(shared.error_kept);
      shared.error_kept = -1;
    }
  }
  for (int signal_number : kStopSignals)
    ::sigaction(signal_number, nullptr, &shared.previous[signal_number]);
  for (int signal_number : kOtherSignals)
    ::sigaction(signal_number, nullptr, &shared.previous[signal_number]);
  shared.previous_terminate = std::set_terminate(OnTerminate);
  static const bool at_exit = [] { return std::atexit([] { GiveBack(); }) == 0; }();
  (void)at_exit;
  for (int signal_number : kStopSignals) Install(signal_number, OnSignal);
  for (int signal_number : kOtherSignals) Install(signal_number, OnSignal);
  for (int signal_number : EndingSignals()) {
    ::sigaction(signal_number, nullptr, &shared.previous[signal_number]);
    // A signal the process was started with ignored (or that it ignores: a file-size limit
    // is met as an error of the write) stays ignored.
    if (shared.previous[signal_number].sa_handler != SIG_IGN) {
      Install(signal_number, OnEndingSignal);
    }
  }
  TakeTerminal();
}

TerminalSession::~TerminalSession() {
  if (shared.taken) {
    // Keys typed but never read stay out of the shell's way.
    shared.taken = 0;
    if (shared.error_saved >= 0) ::dup2(shared.error_saved, STDERR_FILENO);
    WriteAll(out_fd_, kLeaveSequence);
    ::tcsetattr(in_fd_, TCSAFLUSH, &shared.saved);
  }
  ShowKeptErrors();
  if (shared.error_kept >= 0) {
    ::close(shared.error_kept);
    ::close(shared.error_saved);
    shared.error_kept = shared.error_saved = -1;
  }
  for (int signal_number : kStopSignals)
    ::sigaction(signal_number, &shared.previous[signal_number], nullptr);
  for (int signal_number : kOtherSignals)
    ::sigaction(signal_number, &shared.previous[signal_number], nullptr);
  for (int signal_number : EndingSignals())
    ::sigaction(signal_number, &shared.previous[signal_number], nullptr);
  std::set_terminate(shared.previous_terminate);
  ::close(shared.wake_read);
  ::close(shared.wake_write);
  shared.wake_read = shared.wake_write = -1;
  in_use = false;
}

void TerminalSession::TakeTerminal() {
  const termios raw = RawMode(shared.saved);
  ::tcsetattr(in_fd_, TCSANOW, &raw);
  if (shared.error_kept >= 0) ::dup2(shared.error_kept, STDERR_FILENO);
  shared.taken = 1;
  Write(kEnterSequence);
}

void TerminalSession::Write(std::string_view bytes) {
  if (lost_) return;
  while (!bytes.empty()) {
    const ssize_t written = ::write(out_fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      pollfd out{out_fd_, POLLOUT, 0};
      ::poll(&out, 1, 100);
    } else {
      lost_ = true;
      return;
    }
  }
}

TerminalSize TerminalSession::Size() const {
  winsize size{};
  if (::ioctl(out_fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return {};  // a terminal that does not say is taken to be 80x25
  }
  return {size.ws_col, size.ws_row};
}

TerminalSize TerminalSession::PixelSize() const {
  winsize size{};
  if (::ioctl(out_fd_, TIOCGWINSZ, &size) != 0) return {0, 0};
  return {size.ws_xpixel, size.ws_ypixel};
}

TerminalSession::Input TerminalSession::Read(int timeout_ms) {
  Input input;
  std::array<pollfd, 2> fds = {pollfd{in_fd_, POLLIN, 0}, pollfd{shared.wake_read, POLLIN, 0}};
  const int ready = ::poll(fds.data(), fds.size(), timeout_ms);
  if (ready <= 0) return input;  // the time is up, or a signal came
  if (fds[1].revents & POLLIN) {
    char drain[64];
    while (::read(shared.wake_read, drain, sizeof drain) > 0) {
    }
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[4096];
    const ssize_t count = ::read(in_fd_, buffer, sizeof buffer);
    if (count > 0) {
      input.bytes.assign(buffer, static_cast<std::size_t>(count));
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      input.closed = true;
    }
  }
  return input;
}

void TerminalSession::Suspend() { ::raise(SIGTSTP); }

int TerminalSession::StopSignal() const { return shared.stop_signal; }

bool TerminalSession::TakeResized() {
  if (!shared.resized) return false;
  shared.resized = 0;
  return true;
}

bool TerminalSession::TakeResumed() {
  if (!shared.resumed) return false;
  shared.resumed = 0;
  TakeTerminal();  // the shell may have set the terminal its own way meanwhile
  return true;
}

}  // namespace zorvan
