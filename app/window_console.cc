// SPDX-License-Identifier: GPL-3.0-or-later
// The window console, made for the choice of console when it is built.
#include "app/console_choice.h"

#if ZORVAN_HAVE_WINDOW
#include "console/devices/window/window_device.h"

namespace zorvan {

std::unique_ptr<Device> MakeWindowDevice(const WindowOptions& options) {
  return std::make_unique<WindowDevice>(options.muted ? SpeakerSound::kMuted
                                                      : SpeakerSound::kAudible);
}

}  // namespace zorvan
#endif
