// SPDX-License-Identifier: GPL-3.0-or-later
// What the review's fuzz targets share: the keys at the front of an input, and the record a
// cast hands to the reading.
#pragma once

#include <string>

#include "console/lines.h"
#include "fuzz/fuzz_device.h"
#include "fuzz/fuzz_input.h"

namespace zorvan {

// A count, then that many bytes, one key each (a 0 takes the next byte with it, so the
// extended keys come as they do from the keyboard).
inline void TakeFuzzKeys(FuzzInput& input, FuzzDevice& device) {
  for (int n = input.Byte() % 16; n > 0; --n) {
    const char key = static_cast<char>(input.Byte());
    device.keys.push_back(key == 0 ? std::string{'\0', static_cast<char>(input.Byte())}
                                   : std::string(1, key));
  }
}

// Six line codes and the digits they give.
inline bool IsCastRecord(const HandoverRecord& record) {
  if (record.LineCodes.size() != 6) return false;
  for (char code : record.LineCodes) {
    if (!IsLineCode(code)) return false;
  }
  return record.PrimaryDigits == PrimaryDigitsOf(record.LineCodes) &&
         record.MutatedDigits.size() == 6;
}

}  // namespace zorvan
