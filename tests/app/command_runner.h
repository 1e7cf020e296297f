// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a command of the build as a user would, in a folder of its own, and keeps what it said.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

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

// The command runs in dir with a home of its own there (dir/home), so that what it writes into
// the user's data folder stays with the test.
inline CommandResult RunCommand(const std::string& binary, const std::vector<std::string>& args,
                                const std::filesystem::path& dir) {
  const std::string home = (dir / "home").string();
  std::vector<std::string> argv = {binary};
  argv.insert(argv.end(), args.begin(), args.end());
  CommandResult result;
  result.status =
      RunChild(argv, {.working_dir = dir,
                      .env = {"HOME=" + home, "XDG_DATA_HOME=" + home + "/.local/share"},
                      .out = dir / "out.txt",
                      .err = dir / "err.txt"});
  result.out = FileText(dir / "out.txt");
  result.err = FileText(dir / "err.txt");
  return result;
}

}  // namespace zorvan::testing
