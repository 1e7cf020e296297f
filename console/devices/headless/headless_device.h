// SPDX-License-Identifier: GPL-3.0-or-later
// The headless console: keys from a script, a virtual clock, and a record of the run (the
// JSON Lines trace and PNG shots of the screen). It never waits and never reads the real
// clock, so a run is the same every time.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/console_error.h"
#include "console/devices/device.h"
#include "console/devices/headless/key_script.h"
#include "console/devices/headless/trace_writer.h"
#include "console/devices/headless/virtual_clock.h"
#include "console/png/png.h"

namespace zorvan {

struct HeadlessOptions {
  KeyScript keys;
  ClockStart clock;
  std::filesystem::path trace;  // empty: no trace
  std::filesystem::path shots;  // empty: no shots
};

// Polls that find no key for this long, once the script has run out, stop the run: one hour.
inline constexpr long long kEmptyPollLimit = 3600LL * 182 / 10;

class HeadlessDevice : public Device {
 public:
  // Throws ConsoleError when the trace file or the shots folder cannot be written.
  explicit HeadlessDevice(HeadlessOptions options);

  std::optional<std::string> NextKey(const Screen& screen, KeyWait wait, KeyUse use) override;
  void PlayTone(const Screen& screen, double freq_hz, double ticks) override;
  void PlayNotes(const Screen& screen, std::string_view text, const Music& music) override;
  ClockReading Now() override;
  void Pause(const Screen& screen, double seconds) override;
  void Show(const Screen& screen, ShowReason reason) override;
  void Trace(const TraceEvent& event) override;

  long long ticks() const { return clock_.ticks(); }

 private:
  // A screen event in the trace and a shot.
  void RecordScreen(const Screen& screen);
  void WriteShot(const Screen& screen);
  [[noreturn]] void StopWithoutKeys(const Screen& screen, ConsoleErrorCode reason);

  KeyScript keys_;
  KeyScript::Place next_;      // the script step to take next
  long idle_left_ = 0;         // polls of the current {idle N} still to find no key
  long long empty_polls_ = 0;  // polls that found no key since the script ran out
  VirtualClock clock_;
  std::unique_ptr<TraceFile> trace_file_;
  std::unique_ptr<TraceWriter> trace_;
  std::filesystem::path shots_;
  int shot_count_ = 0;
  // The shot being made's rows, and the PNG of every different screen shot so far, by the
  // digest of what it was drawn from: a screen shown again as it was earlier in the run is
  // written from the PNG already made. Kept up to kKeptShotBytes of PNG files.
  std::vector<std::uint8_t> shot_rows_;
  std::unordered_map<std::string, std::vector<std::uint8_t>> kept_shots_;
  std::size_t kept_shot_bytes_ = 0;
  std::unique_ptr<IndexedPngEncoder> png_;
  double paused_s_ = 0;  // paused since the last screen event
  std::string program_;
};

}  // namespace zorvan
