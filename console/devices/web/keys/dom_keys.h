// SPDX-License-Identifier: GPL-3.0-or-later
// A browser's key presses as the console's keys. The page hands over each key press as the
// browser names it (KeyboardEvent.key: "ArrowUp", "F1", "é" ...) with its modifiers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvan {

enum class DomModifier : unsigned { kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8 };

// The console's key or keys for a key press: the PC's codes for the keys without a character
// (one byte, or 0 and the scan code), the control code for Ctrl with a letter, the code page
// 437 bytes of a character (typed-text mapping); empty for a press the suite has no key for
// (a lone Shift, a dead key, a character code page 437 lacks).
std::string KeysOfDomKeyPress(std::string_view key, unsigned modifiers);

}  // namespace zorvan
