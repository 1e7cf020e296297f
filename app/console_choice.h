// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of console: the device the suite runs on, chosen by name in this one place.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/devices/device.h"

namespace zorvan {

struct CommandOptions;

// What the window and the terminal consoles are made with.
struct WindowOptions {
  bool muted = false;
};
struct TerminalOptions {
  bool muted = false;
};

#if ZORVAN_HAVE_WINDOW
std::unique_ptr<Device> MakeWindowDevice(const WindowOptions& options);
#endif
std::unique_ptr<Device> MakeTerminalDevice(const TerminalOptions& options);

// Lines on standard input and output; sound only when a person types at a terminal.
std::unique_ptr<Device> MakePlainDevice(bool muted);

// The names of the consoles, as --console takes them, in the help's order.
std::vector<std::string_view> ConsoleNames();
bool IsConsoleName(std::string_view name);
// The names for messages: "window, terminal, plain or headless".
std::string ConsoleNamesText();

// The console the options name, or the best one built when they name none: the window when a
// display is available, else the terminal. Throws ConsoleError when that console is not built
// or cannot start.
std::unique_ptr<Device> MakeDevice(const CommandOptions& options);

}  // namespace zorvan
