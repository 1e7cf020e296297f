// SPDX-License-Identifier: GPL-3.0-or-later
// A device for running a reading in the test's own process: it answers every key wait at once
// and keeps the screen as it stood at each.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/devices/device.h"

namespace zorvan::reading_tests {

class KeepingDevice : public Device {
 public:
  std::optional<std::string> NextKey(const Screen& screen, KeyWait, KeyUse) override {
    screens.push_back(screen);
    return "x";
  }
  void PlayTone(const Screen&, double, double) override {}
  void PlayNotes(const Screen&, std::string_view, const Music&) override {}
  ClockReading Now() override { return {}; }
  void Pause(const Screen&, double) override {}
  void Show(const Screen&, ShowReason) override {}

  std::vector<Screen> screens;
};

// A program for the hand-over to end the suite with.
inline void EndTheSuite(Console& console) { console.EndProgram(); }

}  // namespace zorvan::reading_tests
