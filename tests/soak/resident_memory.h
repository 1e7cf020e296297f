// SPDX-License-Identifier: GPL-3.0-or-later
// The resident memory of a process, as Linux tells it in /proc/<pid>/status.
#pragma once

#include <fstream>
#include <string>

namespace zorvan::soak {

// VmRSS (or VmHWM, the peak) in KiB; -1 when the process is gone or the line is missing.
inline long StatusKiB(const std::string& pid, const std::string& field = "VmRSS") {
  std::ifstream status("/proc/" + pid + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

}  // namespace zorvan::soak
