// SPDX-License-Identifier: GPL-3.0-or-later
// The options of the `zorvan` command, read from its arguments.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/devices/headless/key_script.h"
#include "console/devices/headless/virtual_clock.h"
#include "console/lines.h"
#include "console/screen.h"
#include "export/consultation.h"

namespace zorvan {

// A bad option: the command says what is wrong, shows the usage line and ends with status 1.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class CommandAction { kRun, kHelp, kVersion };
enum class Sound { kOn, kMuted };

struct CommandOptions {
  CommandAction action = CommandAction::kRun;
  std::string console;        // window, terminal or headless; empty: the best one built
  std::filesystem::path dir;  // --dir; empty: the user's data folder
  std::optional<HandoverRecord> record;
  Sound sound = Sound::kOn;
  Blink blink = Blink::kBlinking;  // --no-blink: kSteady
  // Headless only.
  std::optional<KeyScript> keys;
  std::optional<ClockStart> clock;
  std::filesystem::path trace;
  std::filesystem::path shots;
  std::string program = "VORANDE";
  // --export: the reading written out instead of a run; --entry: which journal entry.
  std::filesystem::path export_file;
  std::optional<int> entry;
  // --note: the note given the journal entry (code page 437), instead of a run.
  std::optional<std::string> note;
  // --entry=all, --entry=FIRST..LAST, --since=YYYY-MM-DD: the journal as a book.
  bool every_entry = false;
  std::optional<std::pair<int, int>> entry_range;
  std::optional<CalendarDay> since;
  bool export_screens = false;  // --export-screens
};

// Reads the arguments (without the command's own name); throws UsageError.
CommandOptions ParseCommandLine(const std::vector<std::string>& args);

// The usage line shown after a bad option, the text of --help and the text of --version, in
// the language of the messages.
std::string UsageLine();
std::string HelpText();
std::string VersionText();

}  // namespace zorvan
