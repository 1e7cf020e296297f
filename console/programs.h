// SPDX-License-Identifier: GPL-3.0-or-later
// The program registry and the hand-over loop: a program name (any case) to its entry point,
// and the loop that starts one program after another as they hand over.
#pragma once

#include <exception>
#include <map>
#include <string>
#include <string_view>

#include "console/console.h"

namespace zorvan {

// A program runs its screens on the console; it ends by HandOver or EndProgram. A program
// that returns ends the suite as EndProgram would.
using ProgramEntry = void (*)(Console& console);

class ProgramRegistry {
 public:
  void Add(std::string_view name, ProgramEntry entry);
  // Nothing when no program of that name (in any case) is registered.
  ProgramEntry Find(std::string_view name) const;
  // The registered names in upper case, in order.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, ProgramEntry> entries_;  // keyed by the upper-cased name
};

// Runs first, then every program it hands over to, until one ends the suite. Returns the exit
// status: 0 at the end, 2 after a console error or any other failure that unwinds a program
// (the message is traced and returned in error_message), the device's status when it stops
// the run.
struct SuiteOutcome {
  int exit_status = 0;
  std::string error_message;
  // The message's code and values, for saying it in the language of the messages.
  ConsoleErrorCode error_code = ConsoleErrorCode::kWorded;
  std::vector<std::string> error_values;
};
SuiteOutcome RunSuite(Console& console, const ProgramRegistry& registry, std::string first,
                      const HandoverRecord& record);

// The one line that tells a fault that ended the run: a console error as it is, anything else
// (memory exhausted, a library's failure) with the program it struck, never a bare type name.
ConsoleError RunFault(const std::exception& error, std::string_view program);
std::string RunFaultMessage(const std::exception& error, std::string_view program);

}  // namespace zorvan
