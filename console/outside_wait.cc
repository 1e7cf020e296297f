// SPDX-License-Identifier: GPL-3.0-or-later
// A device's wait on something outside the suite, for the devices that have nothing to answer
// meanwhile: a plain sleep of real time.
#include <chrono>
#include <cmath>
#include <thread>

#include "console/devices/device.h"

namespace zorvan {

void Device::WaitOutside(const Screen&, double seconds) {
  if (std::isfinite(seconds) && seconds > 0) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
}

}  // namespace zorvan
