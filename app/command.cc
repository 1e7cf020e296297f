// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include "app/command_line.h"
#include "app/console_choice.h"
#include "app/console_messages.h"
#include "app/failure_screen.h"
#include "app/messages.h"
#include "console/cp437.h"
#include "console/devices/headless/trace_writer.h"
#include "console/files.h"
#include "export/export.h"
#include "export/recording_device.h"
#include "journal/journal_note.h"

namespace zorvan {
namespace {

// The message fit for a terminal: the control characters in it (a data file's bytes quoted
// in a message) become the symbols the screen shows for them, so that it never steers the
// terminal it is printed on.
std::string Printable(std::string_view message) {
  std::string text;
  for (const char c : MessageUtf8(message)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) {
      text += ' ';
    } else if (byte < 0x20 || byte == 0x7F) {
      text += Utf8FromCp437(std::string_view(&c, 1));
    } else {
      text += c;
    }
  }
  return text;
}

int Fail(int status, std::string_view message) {
  std::cerr << "zorvan: " << Printable(message) << "\n";
  return status;
}

// A bad option: what is wrong (the user's text in it shown as the other messages show it),
// then the usage line.
int UsageFail(const UsageError& error) {
  std::cerr << "zorvan: " << Printable(error.what()) << "\n" << UsageLine() << "\n";
  return 1;
}

// A standard stream the command was started without (`>&-`) is held by /dev/null opened for
// reading: no file the suite opens takes its place to receive the words meant for it, and a
// write to it fails, as the write to a closed stream would.
void HoldClosedStandardStreams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = open("/dev/null", O_RDONLY);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

}  // namespace

int RunZorvanCommand(int argc, char** argv, const ProgramRegistry& registry) {
  // A file-size limit (ulimit -f) would end the process at the write that passes it, with no
  // word; ignored, that write fails with "File too large" and the suite says which file.
  std::signal(SIGXFSZ, SIG_IGN);
  HoldClosedStandardStreams();
  SetUpMessages();
  SetMessageLanguage(&ConsoleMessage);
  CommandOptions options;
  try {
    options = ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  } catch (const UsageError& error) {
    return UsageFail(error);
  }
  if (options.action == CommandAction::kHelp) {
    std::cout << HelpText();
    return 0;
  }
  if (options.action == CommandAction::kVersion) {
    std::cout << VersionText();
    return 0;
  }
  ConsoleOptions console_options{options.dir, FolderKind::kGiven};
  if (options.dir.empty()) {
    console_options = {UserDataFolder(), FolderKind::kUser};
  } else if (std::error_code error; !std::filesystem::is_directory(options.dir, error)) {
    return Fail(2, TrFill("cannot use the folder {1}: no such folder", {options.dir.string()}));
  }
  console_options.blink = options.blink;

  if (options.note) {
    try {
      RecordingDevice device;
      Console console(device, console_options);
      const int number = NoteJournalEntry(console, options.entry, *options.note);
      const std::string entry = std::to_string(number);
      std::cout << (options.note->empty()
                        ? TrFill("entry {1} of the journal: note removed", {entry})
                        : TrFill("entry {1} of the journal: note kept", {entry}))
                << "\n";
    } catch (const ConsoleError& error) {
      return Fail(2, ConsoleMessage(error.code(), error.values()));
    }
    return 0;
  }

  if (!options.export_file.empty()) {
    EntrySelection entries;
    entries.one = options.entry;
    entries.all = options.every_entry;
    entries.range = options.entry_range;
    entries.since = options.since;
    const ExportOutcome exported = ExportReading(
        {console_options, options.export_file, entries, options.export_screens, options.record},
        registry);
    for (const std::string& notice : exported.notices) {
      std::cerr << "zorvan: " << Printable(notice) << "\n";
    }
    if (exported.exit_status != 0) {
      return Fail(exported.exit_status, ConsoleMessage(exported.code, exported.values));
    }
    return 0;
  }

  SuiteOutcome outcome;
  std::unique_ptr<Device> device;
  try {
    device = MakeDevice(options);
    Console console(*device, console_options);
    outcome =
        RunSuite(console, registry, options.program, options.record.value_or(HandoverRecord{}));
  } catch (const UsageError& error) {
    return UsageFail(error);
  } catch (const std::exception& error) {
    // The console could not start, or the record of the run could not be written.
    const ConsoleError fault = RunFault(error, "");
    outcome = {2, fault.what(), fault.code(), fault.values()};
  } catch (const RunStopped& stopped) {
    outcome = {stopped.exit_status, stopped.reason, stopped.code, {stopped.reason}};
  }
  if (outcome.exit_status != 0 && !outcome.error_message.empty()) {
    const std::string message = outcome.error_code == ConsoleErrorCode::kWorded
                                    ? outcome.error_message
                                    : ConsoleMessage(outcome.error_code, outcome.error_values);
    Fail(outcome.exit_status, message);
    // A console error in the window is told in the window too, before it closes: a suite
    // started from the desktop menu has no terminal for its standard error.
    if (outcome.exit_status == 2 && device != nullptr) {
      device->ShowFailure(FailureScreen(Tr("Zorvan has stopped on an error"), Printable(message),
                                        Tr("Press a key or close the window to quit.")));
    }
  }
  return outcome.exit_status;
}

}  // namespace zorvan
