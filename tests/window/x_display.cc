// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/x_display.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <thread>

#include "tests/support/child_process.h"

namespace zorvan {
namespace {

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

bool OnPath(const std::string& program) {
  return RunCommand("command -v " + Quoted(program) + " >/dev/null 2>&1").status == 0;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& extra) {
  testing::ChildOptions options;
  for (const auto& [key, value] : extra) options.env.push_back(key + "=" + value);
  options.inherit_output = true;  // what the window or a tool says shows in the test's log
  pid_ = testing::StartChild(argv, options);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!status_) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status_;
}

bool ChildProcess::Running() { return !Wait(std::chrono::milliseconds(0)); }

void ChildProcess::Signal(int signal) {
  if (Running()) kill(pid_, signal);
}

CommandOutput RunCommand(const std::string& command) {
  CommandOutput result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::unique_ptr<XDisplay> XDisplay::StartWith(std::initializer_list<const char*> tools,
                                              std::string* why) {
  for (const char* tool : tools) {
    if (!OnPath(tool)) {
      *why = std::string(tool) + " is not installed";
      return nullptr;
    }
  }
  std::string error;
  std::unique_ptr<XDisplay> display = Start(&error);
  if (!display) *why = "no virtual display: " + error;
  return display;
}

std::unique_ptr<XDisplay> XDisplay::Start(std::string* error) {
  if (!OnPath("Xvfb")) {
    *error = "Xvfb is not installed (apt-get install xvfb)";
    return nullptr;
  }
  // Each display takes a number of its own at random from a wide range, rather than the lowest
  // free one: a server of another test that is stopping may still be letting go of a low
  // number (its socket removed on its way out, after a new server had made it again), and a
  // window opened there finds no display. A number already taken makes Xvfb stop at once;
  // another is tried. Xvfb writes the number to the pipe once it answers.
  //
  // The server never resets (-noreset). By default an X server resets itself whenever its last
  // client leaves, and a client that connects during the reset is cut off: "no display
  // answers". The tests' tools are such clients, each one connecting and leaving (xdotool
  // looking for the window every 50 ms), so a window opening beside them found the server
  // resetting now and then, the more often the busier the machine.
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<int> pick(1000, 29999);
  constexpr int kAttempts = 20;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    int fds[2];
    if (pipe(fds) != 0) {
      *error = "no pipe";
      return nullptr;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string wanted = std::to_string(pick(random));
    auto server = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", ":" + wanted, "-displayfd", std::to_string(fds[1]),
                                 "-screen", "0", "2048x1152x24", "-nolisten", "tcp", "-noreset"});
    close(fds[1]);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
      if (poll(&wait, 1, 100) <= 0) continue;
      char c = 0;
      if (read(fds[0], &c, 1) != 1) break;  // the server stopped: the number was taken
      number += c;
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) continue;
    number.pop_back();
    return std::unique_ptr<XDisplay>(new XDisplay(std::move(server), ":" + number));
  }
  *error = "Xvfb did not start";
  return nullptr;
}

XDisplay::~XDisplay() {
  server_->Signal(SIGTERM);
  server_->Wait(std::chrono::seconds(5));
}

std::map<std::string, std::string> XDisplay::Environment() const {
  std::map<std::string, std::string> environment = {{"DISPLAY", name_}};
#if defined(__SANITIZE_ADDRESS__)
  // D-Bus and Mesa, which SDL loads, keep memory to the end, through frames without frame
  // pointers that the leak checker cannot follow back to them: the window's processes are
  // not checked for leaks (the speaker's and the console's code are, in this process).
  const char* options = std::getenv("ASAN_OPTIONS");
  environment["ASAN_OPTIONS"] = std::string(options != nullptr ? options : "") + ":detect_leaks=0";
#endif
  return environment;
}

std::string XDisplay::Xdotool(const std::string& arguments) const {
  // xdotool reads the text it types in the locale's encoding: UTF-8 whatever the test's own
  // locale (a POSIX locale, as in a container or under env -i, refuses every accented letter).
  return "DISPLAY=" + name_ + " LC_ALL=C.UTF-8 xdotool " + arguments + " 2>/dev/null";
}

std::optional<unsigned long> XDisplay::FindWindow(pid_t pid, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  do {
    const CommandOutput found =
        RunCommand(Xdotool("search --onlyvisible --pid " + std::to_string(pid)));
    if (found.status == 0 && !found.out.empty()) return std::stoul(found.out);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < end);
  return std::nullopt;
}

bool XDisplay::PressKeys(unsigned long window, const std::vector<std::string>& keys) {
  std::string names;
  for (const std::string& key : keys) names += " " + Quoted(key);
  return RunCommand(
             Xdotool("windowfocus --sync " + std::to_string(window) + " key --delay 40" + names))
             .status == 0;
}

namespace {

// Binds the characters of text that the keyboard map lacks to spare keycodes, for good.
// Otherwise xdotool binds each for the moment it types it, and a program that reads the key
// after that moment (a busy one, a slow sanitizer build) reads no character at all.
void BindCharacters(const std::string& display_name, const std::string& utf8) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return;
  int first = 0;
  int last = 0;
  XDisplayKeycodes(display, &first, &last);
  int per_code = 0;
  KeySym* map =
      XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &per_code);
  auto spare = [&](int code) {
    for (int i = 0; i < per_code; ++i) {
      if (map[(code - first) * per_code + i] != NoSymbol) return false;
    }
    return true;
  };
  int code = last;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t ch = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      ch = (ch << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += length;
    if (ch < 0x80) continue;
    // Latin-1 keysyms are the code points themselves; the others are marked as Unicode.
    KeySym keysym = ch < 0x100 ? ch : 0x01000000 | ch;
    if (XKeysymToKeycode(display, keysym) != 0) continue;
    while (code >= first && !spare(code)) --code;
    if (code < first) break;
    KeySym both[2] = {keysym, keysym};
    XChangeKeyboardMapping(display, code, 2, both, 1);
    XSync(display, False);
    --code;
  }
  XFree(map);
  XCloseDisplay(display);
}

}  // namespace

bool XDisplay::TypeText(unsigned long window, const std::string& text) {
  BindCharacters(name_, text);
  return RunCommand(Xdotool("windowfocus --sync " + std::to_string(window) + " type --delay 80 " +
                            Quoted(text)))
             .status == 0;
}

bool XDisplay::Resize(unsigned long window, int width, int height) {
  // At the screen's top left, so that the whole window is on the screen for its pictures.
  return RunCommand(Xdotool("windowmove --sync " + std::to_string(window) + " 0 0 windowsize " +
                            "--sync " + std::to_string(window) + " " + std::to_string(width) + " " +
                            std::to_string(height)))
             .status == 0;
}

std::optional<std::string> XDisplay::Photograph(unsigned long window) {
  const CommandOutput shot = RunCommand("DISPLAY=" + name_ + " xwd -silent -id " +
                                        std::to_string(window) + " 2>/dev/null");
  if (shot.status != 0 || shot.out.empty()) return std::nullopt;
  return shot.out;
}

bool XDisplay::AskToClose(unsigned long window) {
  Display* display = XOpenDisplay(name_.c_str());
  if (display == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return sent != 0;
}

}  // namespace zorvan
