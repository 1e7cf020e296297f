// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a command of the build as a user would, in a folder of its own, and keeps what it said.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zorvan::testing {

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ShellQuoted(const std::string& arg) {
  std::string quoted = "'";
  for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The command runs in dir with a home of its own there (dir/home), so that what it writes into
// the user's data folder stays with the test.
inline CommandResult RunCommand(const std::string& binary, const std::vector<std::string>& args,
                                const std::filesystem::path& dir) {
  const std::string home = ShellQuoted((dir / "home").string());
  std::string command = "cd " + ShellQuoted(dir.string()) + " && HOME=" + home +
                        " XDG_DATA_HOME=" + home + "/.local/share " + ShellQuoted(binary);
  for (const auto& arg : args) command += " " + ShellQuoted(arg);
  command += " >out.txt 2>err.txt </dev/null";
  const int raw = std::system(command.c_str());
  CommandResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = FileText(dir / "out.txt");
  result.err = FileText(dir / "err.txt");
  return result;
}

}  // namespace zorvan::testing
