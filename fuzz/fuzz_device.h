// SPDX-License-Identifier: GPL-3.0-or-later
// A device for the fuzz targets: the keys it is given and then none, no sound, a clock that
// stands still; it shows nothing, so only the console's own work is tried.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "console/devices/device.h"
#include "console/ends.h"

namespace zorvan {

class FuzzDevice : public Device {
 public:
  // Each string one key: one byte, or two with the first 0.
  std::deque<std::string> keys;

  std::optional<std::string> NextKey(const Screen&, KeyWait wait, KeyUse) override {
    if (!keys.empty()) {
      std::string key = std::move(keys.front());
      keys.pop_front();
      return key;
    }
    if (wait == KeyWait::kPoll && ++empty_polls_ < kPollsBeforeStop) return std::nullopt;
    throw RunStopped{3, "no key left"};
  }
  void PlayTone(const Screen&, double, double) override {}
  void PlayNotes(const Screen&, std::string_view, const Music&) override {}
  ClockReading Now() override { return {}; }
  void Pause(const Screen&, double) override {}
  void Show(const Screen&, ShowReason) override {}

 private:
  // A program that polls with no key left would wait for ever: it is stopped instead.
  static constexpr int kPollsBeforeStop = 1000;
  int empty_polls_ = 0;
};

}  // namespace zorvan
