// SPDX-License-Identifier: GPL-3.0-or-later
// The device a reading is written out from: it answers every key at once and keeps each
// screen as it stood when a key was taken, so that the run leaves the reading's screens in
// their order. It makes no sound and never waits.
#pragma once

#include <vector>

#include "console/devices/device.h"

namespace zorvan {

class RecordingDevice : public Device {
 public:
  // A reading takes a few dozen keys; a run that asks for many more is going round in circles.
  static constexpr std::size_t kMostScreens = 1000;

  std::optional<std::string> NextKey(const Screen& screen, KeyWait wait, KeyUse use) override;
  void PlayTone(const Screen&, double, double) override {}
  void PlayNotes(const Screen&, std::string_view, const Music&) override {}
  ClockReading Now() override { return {}; }
  void Pause(const Screen&, double) override {}
  void Show(const Screen&, ShowReason) override {}

  const std::vector<Screen>& screens() const { return screens_; }

 private:
  std::vector<Screen> screens_;
};

}  // namespace zorvan
