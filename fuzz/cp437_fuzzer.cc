// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes given as UTF-8 become code page 437 or an invalid_argument; what they become shows
// and reads back the same.
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "console/cp437.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const std::string bytes = zorvan::Cp437FromUtf8(text);
    if (zorvan::Cp437FromUtf8(zorvan::Utf8FromCp437(bytes)) != bytes) std::abort();
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
