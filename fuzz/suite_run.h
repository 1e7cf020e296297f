// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the whole suite in the fuzzing process, as the command does: the headless console with
// the keys given (no trace, no shots), files in the scratch folder, from the program named.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "app/suite.h"
#include "console/console.h"
#include "console/devices/headless/headless_device.h"
#include "console/programs.h"
#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_input.h"

namespace zorvan {

inline const char* const kSuitePrograms[] = {"VORANDE", "MELUSOR", "PALVIN1", "DAVRIN1",
                                             "BASTIK2", "LUMERA1", "LUMERA2"};

// The keys a byte stands for: below 32 a named key (or a few polls that find no key), from
// 128 a code page 437 letter (the accented ones among them), otherwise the character itself.
inline void AddFuzzKey(FuzzInput& input, std::vector<ScriptedKey>& keys) {
  static const char kScanCodes[] = {72, 80, 75, 77, 71, 79, 73, 81, 82, 83,   // arrows ... Del
                                    59, 60, 61, 62, 63, 64, 65, 66, 67, 68};  // F1 .. F10
  const std::uint8_t byte = input.Byte();
  if (byte >= 32) {
    keys.push_back({std::string(1, static_cast<char>(byte))});
  } else if (byte < sizeof kScanCodes) {
    keys.push_back({std::string{'\0', kScanCodes[byte]}});
  } else if (byte == 20 || byte == 21) {
    keys.push_back({std::string(1, byte == 20 ? '\r' : '\x1b')});
  } else if (byte == 22) {
    keys.push_back({std::string(1, '\b')});
  } else {
    // A short idle: long ones only slow the fuzzer down without reaching anything new.
    keys.push_back({"", 1 + input.Byte() % 64});
  }
}

struct SuiteRun {
  SuiteOutcome outcome;
  HandoverRecord record;  // the record when the run ended
};

inline const ProgramRegistry& SuiteRegistry() {
  static const ProgramRegistry registry = [] {
    ProgramRegistry programs;
    RegisterSuite(programs);
    return programs;
  }();
  return registry;
}

inline SuiteRun RunWholeSuite(const std::string& first, const HandoverRecord& record,
                              const std::vector<ScriptedKey>& keys,
                              const std::filesystem::path& dir,
                              const ProgramRegistry& registry = SuiteRegistry()) {
  HeadlessOptions options;
  options.keys = keys;
  HeadlessDevice device(std::move(options));
  ConsoleOptions console_options;
  console_options.dir = dir;
  Console console(device, console_options);
  SuiteRun run;
  run.outcome = RunSuite(console, registry, first, record);
  run.record = console.Record();
  return run;
}

}  // namespace zorvan
