// SPDX-License-Identifier: GPL-3.0-or-later
// The plain console as the command makes it: standard input and output.
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "app/console_choice.h"
#include "console/devices/plain/plain_device.h"

namespace zorvan {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::unique_ptr<Device> MakePlainDevice(bool muted) {
  // A person at a terminal hears the cues (not over SSH, where the audio is the far
  // machine's); answers from a file or a pipe run without sound and without waiting for it.
  const bool person = isatty(STDIN_FILENO) != 0;
  const bool remote = (IsSet("SSH_CONNECTION") || IsSet("SSH_TTY")) && !IsSet("PULSE_SERVER");
  PlainOptions options;
  options.sound = person && !muted && !remote ? PlainSound::kOn : PlainSound::kMuted;
  options.help_line = person;
  return std::make_unique<PlainDevice>(std::cin, std::cout, options);
}

}  // namespace zorvan
