// SPDX-License-Identifier: GPL-3.0-or-later
// Any text given as a key script is read or turned down with a KeyScriptError, nothing else.
#include <cstdlib>
#include <string_view>

#include "console/devices/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto line_ends : {zorvan::LineEnds::kKeys, zorvan::LineEnds::kIgnored}) {
    try {
      for (const auto& step : zorvan::ParseKeyScript(text, line_ends)) {
        const bool key = step.key.size() == 1 || (step.key.size() == 2 && step.key[0] == '\0');
        if (!(key || (step.key.empty() && step.idle_polls > 0))) std::abort();
      }
    } catch (const zorvan::KeyScriptError&) {
    }
  }
  return 0;
}
