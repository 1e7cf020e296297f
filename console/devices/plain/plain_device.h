// SPDX-License-Identifier: GPL-3.0-or-later
// The plain console, for screen readers, braille displays and pipes: lines in, lines out. It
// never writes an escape sequence or moves a cursor. When the program waits for a key or a
// typed line, it writes what is new on the screen as lines of UTF-8 text, then reads a line:
// the typed line whole for a question; at a screen that waits for a key, one key press
// (Entrée alone, a key's French name, or the line's first character, the rest set aside and
// said to be), so that no screen goes by unsaid. A line is read up to kLongestLine bytes, the
// rest of it dropped with a word. The end of its input ends the run (status 3); an output
// that cannot take its words ends it with a console error.
#pragma once

#include <cstdint>
#include <deque>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "console/devices/device.h"
#include "console/screen_reading.h"

namespace zorvan {

class Speaker;  // console/devices/speaker/speaker.h

enum class PlainSound { kOn, kMuted };

struct PlainOptions {
  PlainSound sound = PlainSound::kMuted;
  bool help_line = false;  // say once, at the first wait, how keys are typed
};

class PlainDevice : public Device {
 public:
  // The most of one input line that is read; a question holds 70 characters.
  static constexpr std::size_t kLongestLine = 4096;

  PlainDevice(std::istream& in, std::ostream& out, PlainOptions options);
  ~PlainDevice() override;

  std::optional<std::string> NextKey(const Screen& screen, KeyWait wait, KeyUse use) override;
  void PlayTone(const Screen& screen, double freq_hz, double ticks) override;
  void PlayNotes(const Screen& screen, std::string_view text, const Music& music) override;
  ClockReading Now() override;
  void Pause(const Screen& screen, double seconds) override;
  void Show(const Screen& screen, ShowReason reason) override;

 private:
  // Writes what is new on the screen since it was last written; false when nothing was.
  bool Say(const Screen& screen);
  // Writes text and sends it on; throws ConsoleError when the output does not take it.
  void Emit(std::string_view text);
  // Reads the next line; at the end of the input, says what is new and stops the run.
  std::string ReadLine(const Screen& screen);
  // The key press of a line read at a screen that waits for a key.
  std::string KeyOfLine(const std::string& line);

  std::istream& in_;
  std::ostream& out_;
  PlainOptions options_;
  std::unique_ptr<Speaker> speaker_;
  ScreenNarrator narrator_;
  std::deque<std::string> keys_;  // keys read and not yet taken
  std::uint64_t polled_version_ = 0;
  bool polled_ = false;
  bool said_anything_ = false;
  bool key_given_ = false;  // a key went to a screen that waits for one, and it has not changed
};

}  // namespace zorvan
