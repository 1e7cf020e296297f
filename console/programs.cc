// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/programs.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <new>
#include <optional>
#include <string>

namespace zorvan {

namespace {
std::string Upper(std::string_view name) {
  std::string upper(name);
  std::ranges::transform(upper, upper.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

// The screen an error left and the error itself, recorded as far as the device can: a device
// that fails again on the way (the disk its shots go to is full) must not hide the first error,
// which is the one the run ends with.
void RecordError(Device& device, const Screen& screen, const std::string& message) {
  try {
    device.Show(screen, ShowReason::kError);
  } catch (const std::exception&) {
    // The error event below still tells what happened.
  }
  TraceEvent event;
  event.kind = TraceEvent::Kind::kError;
  event.message = message;
  try {
    device.Trace(event);
  } catch (const std::exception&) {
    // Nothing more can be recorded; the run ends with the message all the same.
  }
}

// Runs the program of that name to its end: the program it hands over to, or nothing when the
// run ended.
std::optional<std::string> RunProgram(Console& console, const ProgramRegistry& registry,
                                      const std::string& name) {
  try {
    ProgramEntry entry = registry.Find(name);
    if (entry == nullptr) {
      throw ConsoleError(ConsoleErrorCode::kNoSuchProgram, {"\"" + name + "\""});
    }
    console.SetProgramName(Upper(name));
    TraceEvent start;
    start.kind = TraceEvent::Kind::kStart;
    start.program = console.ProgramName();
    start.record = console.Record();
    console.device().Trace(start);
    entry(console);
    console.EndProgram();
  } catch (const HandOverSignal& handover) {
    return handover.to;
  } catch (const EndSignal&) {
  }
  return std::nullopt;
}

}  // namespace

void ProgramRegistry::Add(std::string_view name, ProgramEntry entry) {
  entries_[Upper(name)] = entry;
}

ProgramEntry ProgramRegistry::Find(std::string_view name) const {
  auto it = entries_.find(Upper(name));
  return it == entries_.end() ? nullptr : it->second;
}

std::vector<std::string> ProgramRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

void Console::HandOver(std::string_view name, Keep keep) {
  CloseFile();
  TraceEvent event;
  event.kind = TraceEvent::Kind::kHandOver;
  event.program = program_;
  event.to = Upper(name);
  event.keep = keep == Keep::kYes;
  if (keep == Keep::kNo) record_ = HandoverRecord{};
  event.record = record_;
  device_.Trace(event);
  device_.Show(screen_, ShowReason::kHandOver);
  throw HandOverSignal{std::string(name), keep};
}

// The files are closed here, inside the program, so that a file that cannot be written ends the
// run as a console error like any other.
void Console::EndProgram() {
  CloseFile();
  throw EndSignal{};
}

SuiteOutcome RunSuite(Console& console, const ProgramRegistry& registry, std::string first,
                      const HandoverRecord& record) {
  Device& device = console.device();
  console.Record() = record;
  std::string next = std::move(first);
  // Each program runs to its hand-over, which unwinds back here; the next one starts from
  // this loop, so the stack never grows from one program to the next.
  for (;;) {
    try {
      std::optional<std::string> after = RunProgram(console, registry, next);
      if (after) {
        next = std::move(*after);
        continue;
      }
      // The run ended well; its last screen and its end are recorded here, where a device that
      // fails on them (the disk its shots go to is full) ends the run on that error.
      console.CloseFile();
      device.Show(console.CurrentScreen(), ShowReason::kEnd);
      TraceEvent end;
      end.kind = TraceEvent::Kind::kEnd;
      device.Trace(end);
      return {};
    } catch (const std::exception& error) {
      // A console error; or a fault no one foresaw (memory exhausted, a system call that
      // failed), which ends the run the same way rather than abort it without a word.
      const ConsoleError fault = RunFault(error, console.ProgramName());
      RecordError(device, console.CurrentScreen(), fault.what());
      return {2, fault.what(), fault.code(), fault.values()};
    } catch (const RunStopped& stopped) {
      return {stopped.exit_status, stopped.reason, stopped.code, {stopped.reason}};
    }
  }
}

ConsoleError RunFault(const std::exception& error, std::string_view program) {
  if (const auto* console_error = dynamic_cast<const ConsoleError*>(&error)) return *console_error;
  const bool out_of_memory = dynamic_cast<const std::bad_alloc*>(&error) != nullptr;
  if (program.empty()) {
    if (out_of_memory) return {ConsoleErrorCode::kSuiteOutOfMemory, {}};
    return {ConsoleErrorCode::kSuiteFailed, {error.what()}};
  }
  if (out_of_memory) return {ConsoleErrorCode::kProgramOutOfMemory, {std::string(program)}};
  return {ConsoleErrorCode::kProgramFailed, {std::string(program), error.what()}};
}

std::string RunFaultMessage(const std::exception& error, std::string_view program) {
  return RunFault(error, program).what();
}

}  // namespace zorvan
