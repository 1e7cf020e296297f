// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal console as the command makes it.
#include "app/console_choice.h"

#include "console/devices/terminal/terminal_device.h"

namespace zorvan {

std::unique_ptr<Device> MakeTerminalDevice(const TerminalOptions& options) {
  TerminalDeviceOptions device;
  device.sound = options.muted ? SpeakerSound::kMuted : SpeakerSound::kAudible;
  return std::make_unique<TerminalDevice>(device);
}

}  // namespace zorvan
