// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the data-set tests: the committed files, temporary folders and the generator run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zorvan::testing {

std::filesystem::path DataDir();
// The bytes of a file, empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
// The items of one record line of a data file: texts without their quotes, numbers as written.
std::vector<std::string> Items(const std::string& line);
// The record lines of a data file (CR LF ends), without their ends.
std::vector<std::string> RecordLines(const std::string& bytes);

// A new empty folder under the system's temporary folder, removed at the end of its scope.
class TempDir {
 public:
  explicit TempDir(const std::string& name);
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct RunResult {
  int status = -1;
  std::string output;  // standard output and error together
};
// Runs the generator with these arguments, when the build made it.
bool HaveGenerator();
RunResult RunGenerator(const std::string& arguments);

}  // namespace zorvan::testing
