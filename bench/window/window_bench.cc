// SPDX-License-Identifier: GPL-3.0-or-later
// The window console's two costs against their floors, on a virtual display (Xvfb):
// - the time from start to the first frame shown, against a minimal SDL program that opens a
//   window and shows one frame: both watched from outside, until the middle of the window
//   shows a colour;
// - the processor used while waiting for a key, over 5 s, against the same minimal program
//   blocked in SDL_WaitEvent, and against the budget of 2% of a core: at the suite's menu
//   (MELUSOR), with a blinking line, and typing a line (the cursor blinks).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/road/bench_support.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRuns = 9;
constexpr auto kIdleMeasure = 10s;
constexpr int kIdleRuns = 3;
constexpr double kIdleBudget = 0.02;

// Starts argv on the display, with no sound and its messages dropped.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& display) {
  return zorvan::testing::StartChild(argv,
                                     {.env = {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"}});
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  zorvan::testing::WaitChild(pid);
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// True once a window of process pid is shown with a colour in its middle.
bool FrameShown(Display* display, pid_t pid) {
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", True);
  if (pid_atom == None) return false;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
    return false;
  }
  bool shown = false;
  for (unsigned int i = 0; i < count && !shown; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) != Success ||
        data == nullptr) {
      continue;
    }
    const auto owner = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
    if (owner != pid) continue;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
        attributes.map_state != IsViewable) {
      continue;
    }
    XImage* image = XGetImage(display, children[i], attributes.width / 2, attributes.height / 2, 1,
                              1, AllPlanes, ZPixmap);
    if (image == nullptr) continue;
    shown = (XGetPixel(image, 0, 0) & 0xFFFFFF) != 0;
    XDestroyImage(image);
  }
  if (children != nullptr) XFree(children);
  return shown;
}

// Seconds from the start of argv to its first frame; nothing if none came in 20 s.
std::optional<double> TimeToFirstFrame(Display* display, const std::string& display_name,
                                       const std::vector<std::string>& argv, pid_t* pid) {
  const Clock::time_point start = Clock::now();
  *pid = Spawn(argv, display_name);
  while (Clock::now() - start < 20s) {
    if (FrameShown(display, *pid))
      return std::chrono::duration<double>(Clock::now() - start).count();
    std::this_thread::sleep_for(200us);
  }
  return std::nullopt;
}

// The processor time of every thread of pid so far, in seconds.
double ProcessorSeconds(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  double seconds = 0;
  DIR* dir = opendir(tasks.c_str());
  if (dir == nullptr) return 0;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
    long long running_ns = 0;
    if (in >> running_ns) seconds += running_ns / 1e9;
  }
  closedir(dir);
  return seconds;
}

// The voluntary context switches of every thread of pid so far: each is a sleep that ended.
long long Wakeups(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  long long count = 0;
  DIR* dir = opendir(tasks.c_str());
  if (dir == nullptr) return 0;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream in(tasks + "/" + entry->d_name + "/status");
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) count += std::stoll(line.substr(24));
    }
  }
  closedir(dir);
  return count;
}

struct IdleFigures {
  std::vector<double> shares, wakeups;
};

double MinOf(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}
double MaxOf(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

}  // namespace

int main() {
  std::string why;
  const std::optional<zorvan::bench::VirtualDisplay> virtual_display =
      zorvan::bench::VirtualDisplay::Start(&why);
  if (!virtual_display) {
    std::fprintf(stderr, "window_bench: %s\n", why.c_str());
    return 1;
  }
  const std::string* display_name = &virtual_display->name();
  XSetErrorHandler(IgnoreXErrors);
  Display* display = XOpenDisplay(display_name->c_str());
  if (display == nullptr) {
    std::fprintf(stderr, "window_bench: cannot reach the display %s\n", display_name->c_str());
    return 1;
  }
  const std::vector<std::string> floor = {ZORVAN_FLOOR};
  auto zorvan = [](const std::string& program) {
    return std::vector<std::string>{program == "MELUSOR" ? ZORVAN_BINARY : ZORVAN_BENCH_PROGRAMS,
                                    "--console=window", "--mute", program};
  };

  // Start-up: the two in turn, so that both see the same machine.
  std::vector<double> floor_times;
  std::vector<double> zorvan_times;
  for (int run = 0; run < kRuns; ++run) {
    for (bool ours : {false, true}) {
      pid_t pid = 0;
      const std::optional<double> seconds =
          TimeToFirstFrame(display, *display_name, ours ? zorvan("MELUSOR") : floor, &pid);
      Stop(pid);
      if (!seconds) {
        std::fprintf(stderr, "window_bench: %s showed no frame\n", ours ? "zorvan" : "the floor");
        return 1;
      }
      (ours ? zorvan_times : floor_times).push_back(*seconds);
    }
  }
  const double floor_start = zorvan::bench::Median(floor_times);
  const double zorvan_start = zorvan::bench::Median(zorvan_times);
  std::printf(
      "first frame shown (median of %d runs): zorvan MELUSOR %.1f ms, minimal SDL window %.1f ms: "
      "ratio %.2f\n",
      kRuns, zorvan_start * 1000, floor_start * 1000, zorvan_start / floor_start);

  // Idle: the share of one core used over kIdleMeasure, a second after the first frame, and
  // how often the program woke meanwhile (at most once a clock tick, 18.2 a second, is the
  // goal: the window sleeps until a key, a blink or the next tick).
  auto idle = [&](const std::vector<std::string>& argv, IdleFigures& figures) -> bool {
    pid_t pid = 0;
    if (!TimeToFirstFrame(display, *display_name, argv, &pid)) {
      Stop(pid);
      return false;
    }
    std::this_thread::sleep_for(1s);
    const double before = ProcessorSeconds(pid);
    const long long woken = Wakeups(pid);
    std::this_thread::sleep_for(kIdleMeasure);
    const double used = ProcessorSeconds(pid) - before;
    const long long wakeups = Wakeups(pid) - woken;
    Stop(pid);
    const double seconds = std::chrono::duration<double>(kIdleMeasure).count();
    figures.shares.push_back(used / seconds);
    figures.wakeups.push_back(static_cast<double>(wakeups) / seconds);
    return true;
  };
  // The menu polls for its key; a blinking line and a typed line's cursor repaint the window.
  const char* const programs[] = {"MELUSOR", "BLINK", "TYPING"};
  IdleFigures floor_figures;
  std::vector<IdleFigures> figures(std::size(programs));
  for (int run = 0; run < kIdleRuns; ++run) {
    if (!idle(floor, floor_figures)) return 1;
    for (std::size_t i = 0; i < std::size(programs); ++i) {
      if (!idle(zorvan(programs[i]), figures[i])) return 1;
    }
  }
  const double floor_idle = zorvan::bench::Median(floor_figures.shares);
  std::printf(
      "idle, minimal SDL window in SDL_WaitEvent: %.3f%% of a core, %.1f wakeups a second (min "
      "%.1f, max %.1f)\n",
      floor_idle * 100, zorvan::bench::Median(floor_figures.wakeups), MinOf(floor_figures.wakeups),
      MaxOf(floor_figures.wakeups));
  for (std::size_t i = 0; i < std::size(programs); ++i) {
    const double share = zorvan::bench::Median(figures[i].shares);
    const double wakeups = zorvan::bench::Median(figures[i].wakeups);
    std::printf(
        "idle at a key wait, %-7s: zorvan %.3f%% of a core (min %.3f, max %.3f): %.3f%% above "
        "the floor, ratio to the 2%% budget %.3f; %.1f wakeups a second (min %.1f, max %.1f), "
        "goal 18.2 at most: %s\n",
        programs[i], share * 100, MinOf(figures[i].shares) * 100, MaxOf(figures[i].shares) * 100,
        (share - floor_idle) * 100, share / kIdleBudget, wakeups, MinOf(figures[i].wakeups),
        MaxOf(figures[i].wakeups), wakeups <= 18.2 ? "met" : "NOT met");
  }
  XCloseDisplay(display);
  return 0;
}
