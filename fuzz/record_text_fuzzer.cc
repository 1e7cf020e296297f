// SPDX-License-Identifier: GPL-3.0-or-later
// Any text given as a hand-over record is three texts and five finite numbers, or nothing;
// a record read from it is written back to a text that reads as the same record, as long as
// its texts hold no quote or line end and its numbers are whole ones the format keeps whole.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "console/lines.h"

namespace {

bool Writable(const std::string& text) { return text.find_first_of("\"\r\n") == std::string::npos; }

bool KeptWhole(float x) { return x == std::trunc(x) && std::fabs(x) < 1e7f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto record = zorvan::ParseRecordText(text);
  if (!record) return 0;
  const float numbers[] = {record->MethodFlag, record->ChangeNumber, record->MutableCount,
                           record->EffectiveLine, record->SoleLineFlag};
  bool whole = true;
  for (float x : numbers) {
    if (!std::isfinite(x)) std::abort();
    whole = whole && KeptWhole(x);
  }
  if (!whole || !Writable(record->LineCodes) || !Writable(record->MutatedDigits) ||
      !Writable(record->PrimaryDigits)) {
    return 0;
  }
  const auto again = zorvan::ParseRecordText(zorvan::RecordText(*record));
  if (!again || !(*again == *record)) std::abort();
  return 0;
}
