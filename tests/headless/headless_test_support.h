// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of its own for each test, and the trace read back line by line.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/json_reader.h"

namespace zorvan::testing {

// The folder of this test process: the tests of two builds run at once on one machine must not
// share their folders. It is removed when the process ends.
inline const std::filesystem::path& ProcessFolder() {
  static const std::filesystem::path* folder = [] {
    auto* path = new std::filesystem::path(std::filesystem::temp_directory_path() / "zorvan-tests" /
                                           std::to_string(::getpid()));
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ProcessFolder(), ignored);
    });
    return path;
  }();
  return *folder;
}

inline std::filesystem::path FreshFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir =
      ProcessFolder() / (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

inline std::vector<Json> ReadTrace(const std::filesystem::path& path) {
  std::vector<Json> events;
  for (const auto& line : ReadLines(path)) events.push_back(ParseJson(line));
  return events;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace zorvan::testing
