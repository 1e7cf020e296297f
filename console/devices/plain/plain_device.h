// SPDX-License-Identifier: GPL-3.0-or-later
// The plain console, for screen readers, braille displays and pipes: lines in, lines out. It
// never writes an escape sequence or moves a cursor. When the program waits for a key or a
// typed line, it writes what is new on the screen as lines of UTF-8 text, then reads a line:
// the typed line itself for a question, else keys (Entrée alone, a key's French name, or
// characters, one key each). The end of its input ends the run (status 3).
#pragma once

#include <cstdint>
#include <deque>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "console/devices/device.h"
#include "console/devices/plain/screen_reading.h"

namespace zorvan {

class Speaker;  // console/devices/speaker/speaker.h

enum class PlainSound { kOn, kMuted };

struct PlainOptions {
  PlainSound sound = PlainSound::kMuted;
  bool help_line = false;  // say once, at the first wait, how keys are typed
};

class PlainDevice : public Device {
 public:
  PlainDevice(std::istream& in, std::ostream& out, PlainOptions options);
  ~PlainDevice() override;

  std::optional<std::string> NextKey(const Screen& screen, KeyWait wait, KeyUse use) override;
  void PlayTone(const Screen& screen, double freq_hz, double ticks) override;
  void PlayNotes(const Screen& screen, std::string_view text, const Music& music) override;
  ClockReading Now() override;
  void Pause(const Screen& screen, double seconds) override;
  void Show(const Screen& screen, ShowReason reason) override;

 private:
  // Writes what is new on the screen since it was last written.
  void Say(const Screen& screen);
  // Reads the next line; at the end of the input, says what is new and stops the run.
  std::string ReadLine(const Screen& screen);

  std::istream& in_;
  std::ostream& out_;
  PlainOptions options_;
  std::unique_ptr<Speaker> speaker_;
  ScreenNarrator narrator_;
  std::deque<std::string> keys_;  // keys read and not yet taken
  std::uint64_t polled_version_ = 0;
  bool polled_ = false;
  bool said_anything_ = false;
};

}  // namespace zorvan
