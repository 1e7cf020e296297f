// SPDX-License-Identifier: GPL-3.0-or-later
// The headless console's trace: one JSON object a line, written as the run goes, so that a
// run that stops still leaves every line up to its stop. The small lines between two screens
// (files opened and closed, tones) are written with the next screen, the end or the stop. A
// line that cannot be written ends the run (ConsoleError).
#pragma once

#include <string>
#include <string_view>

#include "console/devices/device.h"
#include "console/devices/headless/trace_file.h"
#include "console/screen.h"

namespace zorvan {

class TraceWriter {
 public:
  explicit TraceWriter(TraceFile& out) : out_(out) {}

  // The screen as it stands; paused_ms, when not 0, is the time the program paused since the
  // screen before.
  void WriteScreen(std::string_view program, const Screen& screen, long long paused_ms);
  void WriteEvent(const TraceEvent& event);
  void WriteTone(double freq_hz, double ticks);
  void WriteNotes(std::string_view text);
  void WriteKeysExhausted();

 private:
  void Line(const std::string& json);
  TraceFile& out_;
  std::string screen_line_;  // kept from one screen to the next, with its room
};

// The record as a JSON object of its eight fields, by their names.
std::string RecordJson(const HandoverRecord& record);
// A message that may be UTF-8 or code page 437, as UTF-8.
std::string MessageUtf8(std::string_view message);

}  // namespace zorvan
