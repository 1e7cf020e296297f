// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <fstream>

#include "app/console_choice.h"

namespace zorvan {

const char* const kUsageLine =
    "usage: zorvan [options] [PROGRAM]   (zorvan --help for the options)";

std::string HelpText() {
  return R"(usage: zorvan [options] [PROGRAM]

Zorvan, the divination suite for the Book of Changes. PROGRAM is the program to start, in
any case: VORANDE (the default, the title screens), MELUSOR (the menu), PALVIN1 (the
casting), DAVRIN1, BASTIK2 (the construction), LUMERA1 or LUMERA2 (the readings).

Options:
  --console=window|terminal|headless
                        where the suite runs; default: the window when a display is
                        available, else the terminal
  --dir=DIR             where files are looked up and session.dat is written (default:
                        $XDG_DATA_HOME/zorvan, else ~/.local/share/zorvan, made at the
                        first write); data files not found there come from the data set
                        built into zorvan
  --record=TEXT         start PROGRAM with this hand-over record: its eight fields as
                        one line of a text file, e.g. "I10O01","010101","110001",0,0,0,0,0
  --mute                no sound
  --help                this text
  --version             the version of zorvan

Headless console only:
  --keys=TEXT           the key presses: each character one key; {Enter} {Esc} {Bksp}
                        {Tab} {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins}
                        {Del} {F1}..{F10} name keys; {{ is a {; {idle N} lets the next N
                        polls of the keyboard find no key
  --keys-file=FILE      the key presses from a UTF-8 file, written as for --keys; its
                        line ends only lay the script out
  --clock=YYYY-MM-DDTHH:MM:SS
                        the start of the virtual clock (default 2000-01-01T12:00:00); it
                        moves one tick (1/18.2 s) for each key taken and each empty poll
  --trace=FILE          write the run's events as JSON Lines
  --shots=DIR           write a PNG of the screen at every screen event of the trace

Exit status: 0 when the suite ends, 1 for bad options, 2 after a console error (a file
missing or unreadable, a program that cannot be started), 3 when the keys ran out.
)";
}

namespace {

// A key script is small; a larger file (or an endless one, such as a device) is a mistake.
constexpr std::size_t kMostKeyFileBytes = 16 << 20;

std::string ReadKeyFile(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  if (!file) throw UsageError("cannot read the key file " + name);
  std::string text;
  char buffer[65536];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMostKeyFileBytes) {
      throw UsageError("the key file " + name + " is larger than 16 MB");
    }
  }
  if (file.bad()) throw UsageError("cannot read the key file " + name);
  return text;
}

std::vector<ScriptedKey> ParseKeys(const std::string& text, LineEnds line_ends) {
  try {
    return ParseKeyScript(text, line_ends);
  } catch (const KeyScriptError& error) {
    throw UsageError(error.what());
  }
}

// The options that take a value, given as --name=VALUE or --name VALUE.
bool TakesValue(const std::string& name) {
  return name == "--console" || name == "--dir" || name == "--record" || name == "--keys" ||
         name == "--keys-file" || name == "--clock" || name == "--trace" || name == "--shots";
}

}  // namespace

CommandOptions ParseCommandLine(const std::vector<std::string>& args) {
  CommandOptions options;
  std::optional<std::string> program;
  std::vector<std::string> headless_options;
  bool keys_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 2 || !arg.starts_with("--")) {
      if (arg.starts_with("-")) throw UsageError("unknown option " + arg);
      if (program) throw UsageError("one program only: " + *program + " or " + arg);
      program = arg;
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    std::optional<std::string> value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (TakesValue(name)) {
      if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
      value = args[++i];
    }
    if (!TakesValue(name) && value) throw UsageError(name + " takes no value");

    if (name == "--help") {
      options.action = CommandAction::kHelp;
    } else if (name == "--version") {
      options.action = CommandAction::kVersion;
    } else if (name == "--mute") {
      options.sound = Sound::kMuted;
    } else if (name == "--console") {
      if (!IsConsoleName(*value)) {
        throw UsageError("unknown console \"" + *value + "\": " + ConsoleNamesText());
      }
      options.console = *value;
    } else if (name == "--dir") {
      if (value->empty()) throw UsageError("--dir needs a folder");
      options.dir = *value;
    } else if (name == "--record") {
      options.record = ParseRecordText(*value);
      if (!options.record) {
        throw UsageError("--record: \"" + *value +
                         "\" is not a hand-over record (three quoted texts and five numbers)");
      }
    } else if (name == "--keys" || name == "--keys-file") {
      if (keys_given) throw UsageError("give the keys once, by --keys or by --keys-file");
      keys_given = true;
      options.keys = name == "--keys" ? ParseKeys(*value, LineEnds::kKeys)
                                      : ParseKeys(ReadKeyFile(*value), LineEnds::kIgnored);
      headless_options.push_back(name);
    } else if (name == "--clock") {
      options.clock = ParseClockText(*value);
      if (!options.clock) {
        throw UsageError("--clock: \"" + *value + "\" is not a date and time YYYY-MM-DDTHH:MM:SS");
      }
      headless_options.push_back(name);
    } else if (name == "--trace" || name == "--shots") {
      if (value->empty()) throw UsageError(name + " needs a file name");
      (name == "--trace" ? options.trace : options.shots) = *value;
      headless_options.push_back(name);
    } else {
      throw UsageError("unknown option " + name);
    }
  }
  if (program) options.program = *program;
  if (!headless_options.empty() && options.console != "headless") {
    throw UsageError(headless_options.front() +
                     " is for the headless console: add --console=headless");
  }
  return options;
}

}  // namespace zorvan
