// A device for the fuzz targets: no keys, no sound, a clock that stands still; it shows
// nothing, so only the console's own work is tried.
#pragma once

#include <optional>
#include <string>

#include "console/devices/device.h"
#include "console/ends.h"

namespace zorvan {

class FuzzDevice : public Device {
 public:
  std::optional<std::string> NextKey(const Screen&, KeyWait wait, KeyUse) override {
    if (wait == KeyWait::kPoll) return std::nullopt;
    throw RunStopped{3, "no key left"};
  }
  void PlayTone(const Screen&, double, double) override {}
  void PlayNotes(const Screen&, std::string_view, const Music&) override {}
  ClockReading Now() override { return {}; }
  void Pause(const Screen&, double) override {}
  void Show(const Screen&, ShowReason) override {}
};

}  // namespace zorvan
