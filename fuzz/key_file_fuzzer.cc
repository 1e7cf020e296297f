// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a --keys-file: the command reads it into a key script or turns it down with a
// UsageError, whatever the bytes (invalid UTF-8, unclosed or unknown names, huge idles).
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = zorvan::WriteFuzzFile("keys.txt", {data, size});
  try {
    const auto options =
        zorvan::ParseCommandLine({"--console=headless", "--keys-file=" + path.string()});
    if (!options.keys) std::abort();
  } catch (const zorvan::UsageError&) {
  }
  return 0;
}
