// SPDX-License-Identifier: GPL-3.0-or-later
// A device for the console's tests: keys from a list, a clock that stands where it is set,
// and a record of everything the console asked of it.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/devices/device.h"
#include "console/ends.h"

namespace zorvan {

class FakeDevice : public Device {
 public:
  // Each string is one key (two bytes, the first 0, for a key without a character).
  std::deque<std::string> keys;
  ClockReading clock;
  std::vector<KeyUse> key_uses;
  std::vector<bool> typing_when_asked;
  std::vector<std::pair<int, int>> cursor_when_asked;  // row, column
  std::vector<std::pair<double, double>> tones;        // frequency, ticks
  std::vector<Music> music;
  std::vector<TraceEvent> events;
  std::vector<double> pauses;

  std::optional<std::string> NextKey(const Screen& screen, KeyWait wait, KeyUse use) override {
    key_uses.push_back(use);
    typing_when_asked.push_back(screen.typing);
    cursor_when_asked.emplace_back(screen.row, screen.column);
    if (keys.empty()) {
      if (wait == KeyWait::kPoll) return std::nullopt;
      throw RunStopped{3, "no key left"};
    }
    std::string key = keys.front();
    keys.pop_front();
    return key;
  }
  void PlayTone(const Screen&, double freq_hz, double ticks) override {
    tones.emplace_back(freq_hz, ticks);
  }
  void PlayNotes(const Screen&, std::string_view, const Music& notes) override {
    music.push_back(notes);
  }
  ClockReading Now() override { return clock; }
  void Pause(const Screen&, double seconds) override { pauses.push_back(seconds); }
  // Set, showing a screen fails as a device whose disk is full does.
  bool show_fails = false;
  std::vector<ShowReason> shown;
  void Show(const Screen&, ShowReason reason) override {
    shown.push_back(reason);
    if (show_fails) throw ConsoleError("cannot show the screen");
  }
  void Trace(const TraceEvent& event) override { events.push_back(event); }

  // Queues each byte of text as one key.
  void Type(std::string_view text) {
    for (char c : text) keys.emplace_back(1, c);
  }
};

}  // namespace zorvan
