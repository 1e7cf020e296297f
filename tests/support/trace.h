// SPDX-License-Identifier: GPL-3.0-or-later
// A headless run's trace read back: one JSON object a line, and the events the tests look for.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/json_reader.h"

namespace zorvan::testing {

// The events of a trace file, in order; none when the file is missing.
inline std::vector<Json> ReadTrace(const std::filesystem::path& path) {
  std::vector<Json> events;
  std::istringstream lines(FileText(path));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) events.push_back(ParseJson(line));
  }
  return events;
}

// The events of one kind ("screen", "handover", ...), in order.
inline std::vector<const Json*> EventsOf(const std::vector<Json>& events, const std::string& kind) {
  std::vector<const Json*> found;
  for (const Json& event : events) {
    if (event.Has("ev") && event["ev"].String() == kind) found.push_back(&event);
  }
  return found;
}

}  // namespace zorvan::testing
