// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_helpers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace zorvan::testing {

// Turns data files into items that can be compared, and runs the generator. A file passes through
// ReadBytes, RecordLines and then Items, each working on the output of the one before.
// RunGenerator hands a command to the shell and returns exit status and text together; without
// ZORVAN_DATAGEN the status stays -1.
std::filesystem::path DataDir() { return std::filesystem::path(ZORVAN_SOURCE_DIR) / "data"; }

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// 7,"Qian",3 gives 7, Qian and 3. A comma between quotes belongs to its text, a trailing comma
// adds an empty item, and an empty line gives one empty item.
std::vector<std::string> Items(const std::string& line) {
  std::vector<std::string> items;
  std::size_t i = 0;
  while (i <= line.size()) {
    std::string item;
    if (i < line.size() && line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      item = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      const std::size_t comma = std::min(line.find(',', i), line.size());
      item = line.substr(i, comma - i);
      i = comma;
    }
    items.push_back(item);
    if (i >= line.size()) break;
    ++i;  // the comma
  }
  return items;
}

std::vector<std::string> RecordLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  if (start != bytes.size()) lines.push_back(bytes.substr(start));  // an unended last line
  return lines;
}

TempDir::TempDir(const std::string& name)
    : path_(std::filesystem::temp_directory_path() /
            ("zorvan-" + name + "-" + std::to_string(::getpid()))) {
  // The process number keeps parallel test processes apart; clearing first removes what an earlier
  // process with the same number left.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code form does not throw on a file system error, which in a destructor would end the
  // program.
  std::filesystem::remove_all(path_, ignored);
}

bool HaveGenerator() {
#ifdef ZORVAN_DATAGEN
  return true;
#else
  return false;
#endif
}

RunResult RunGenerator(const std::string& arguments) {
  RunResult result;
#ifdef ZORVAN_DATAGEN
  // The arguments reach the shell as they are, so callers put their own quotes around paths.
  const std::string command = std::string("'") + ZORVAN_DATAGEN + "' " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    result.output.append(buffer.data(), n);
  }
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
  (void)arguments;
#endif
  return result;
}

}  // namespace zorvan::testing
