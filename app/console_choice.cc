// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/console_choice.h"

#include <algorithm>
#include <cstdlib>

#include "app/command_line.h"
#include "app/messages.h"
#include "console/devices/headless/headless_device.h"
#include "console/ends.h"

namespace zorvan {
namespace {

// "window|terminal|plain|headless", from the build's one list.
constexpr std::string_view kConsoleNames = ZORVAN_CONSOLE_NAMES;

#if ZORVAN_HAVE_WINDOW
// A constant, so that ChooseConsole needs no #if of its own.
constexpr bool kWindowBuilt = true;
#else
constexpr bool kWindowBuilt = false;
#endif

// Looks at the environment alone and connects to nothing, so a true answer is no promise that a
// window can open; MakeDevice deals with that case. A variable that is set but empty counts as no
// display.
bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::string ChooseConsole() { return kWindowBuilt && DisplayAvailable() ? "window" : "terminal"; }

// Keys and clock are copied only when given; otherwise the defaults of HeadlessOptions stay.
std::unique_ptr<Device> MakeHeadless(const CommandOptions& options) {
  HeadlessOptions headless;
  if (options.keys) headless.keys = *options.keys;
  if (options.clock) headless.clock = *options.clock;
  headless.trace = options.trace;
  headless.shots = options.shots;
  return std::make_unique<HeadlessDevice>(std::move(headless));
}

}  // namespace

std::vector<std::string_view> ConsoleNames() {
  std::vector<std::string_view> names;
  std::string_view rest = kConsoleNames;
  // Each turn cuts one name and its bar from the front of rest; the last name has no bar after it
  // and is added below the loop. The views point into the constant string, so they stay valid
  // after the return.
  for (std::size_t bar = rest.find('|'); bar != std::string_view::npos; bar = rest.find('|')) {
    names.push_back(rest.substr(0, bar));
    rest.remove_prefix(bar + 1);
  }
  names.push_back(rest);
  return names;
}

bool IsConsoleName(std::string_view name) {
  const std::vector<std::string_view> names = ConsoleNames();
  return std::ranges::find(names, name) != names.end();
}

std::string ConsoleNamesText() {
  const std::vector<std::string_view> names = ConsoleNames();
  std::string first;
  // Joins all names but the last: with four names first becomes "window, terminal, plain", and the
  // last is set after "or". Writing i + 1 < size() avoids a subtraction that would wrap on an
  // empty list.
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    if (i > 0) first += ", ";
    first += names[i];
  }
  if (names.size() < 2) return std::string(names.empty() ? "" : names.back());
  // TRANSLATORS: the last two of a list of names, e.g. "window, terminal or headless".
  return TrFill("{1} or {2}", {first, names.back()});
}

std::unique_ptr<Device> MakeDevice(const CommandOptions& options) {
  const std::string name = options.console.empty() ? ChooseConsole() : options.console;
  if (name == "headless") return MakeHeadless(options);
  if (name == "plain") return MakePlainDevice(options.sound == Sound::kMuted);
  if (name == "window") {
#if ZORVAN_HAVE_WINDOW
    try {
      return MakeWindowDevice(WindowOptions{options.sound == Sound::kMuted});
    } catch (const ConsoleError&) {
      // A display that is named but cannot be reached: the terminal, when none was asked for.
      if (options.console.empty()) {
        // Only an automatic choice falls back; with --console=window the error is passed on, so
        // the user learns why no window came.
        return MakeTerminalDevice(TerminalOptions{options.sound == Sound::kMuted});
      }
      throw;
    }
#else
    throw ConsoleError(
        Tr("the window console is not built into this zorvan (it needs SDL2: "
           "apt-get install libsdl2-dev, then build again)"));
#endif
  }
  if (name == "terminal") {
    return MakeTerminalDevice(TerminalOptions{options.sound == Sound::kMuted});
  }
  // A name in the build's list that has no branch above ends here.
  throw UsageError(TrFill("unknown console \"{1}\": {2}", {name, ConsoleNamesText()}));
}

}  // namespace zorvan
