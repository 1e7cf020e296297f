// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/recording_device.h"

#include "console/ends.h"

namespace zorvan {

std::optional<std::string> RecordingDevice::NextKey(const Screen& screen, KeyWait, KeyUse use) {
  if (use == KeyUse::kLineFollow) return "\r";
  if (screens_.size() >= kMostScreens) {
    throw ConsoleError(ConsoleErrorCode::kTooManyScreens, {std::to_string(kMostScreens)});
  }
  screens_.push_back(screen);
  screens_.back().typing = false;
  // Enter: a typed line, should one be asked, ends at once.
  return "\r";
}

}  // namespace zorvan
