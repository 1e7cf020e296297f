// SPDX-License-Identifier: GPL-3.0-or-later
// Any arguments (the input split at its zero bytes) are taken or turned down with a
// UsageError. Key files are left out: a fuzzer must not read the machine's files.
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  for (const auto& arg : args) {
    if (arg.find("keys-file") != std::string::npos) return 0;
  }
  try {
    zorvan::ParseCommandLine(args);
  } catch (const zorvan::UsageError&) {
  }
  return 0;
}
