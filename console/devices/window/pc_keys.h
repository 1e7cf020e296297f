// SPDX-License-Identifier: GPL-3.0-or-later
// Keys as the console delivers them, the way the PC keyboard's BIOS gave them: one byte for a
// key with a character, two (0, then the scan code) for the keys without one. Typed text
// arrives as Unicode and is turned into code page 437 here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvan {

// The keys that are not typed text.
enum class PcKey {
  kEnter,
  kEscape,
  kBackspace,
  kTab,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kHome,
  kUp,
  kPgUp,
  kLeft,
  kRight,
  kEnd,
  kDown,
  kPgDn,
  kIns,
  kDel,
};

enum class PcShift { kNone, kShift, kCtrl, kAlt };

// The bytes of key pressed with shift (Alt taken before Ctrl, Ctrl before Shift, as the BIOS
// did); nothing for a combination the BIOS gave no code.
std::optional<std::string> PcKeyBytes(PcKey key, PcShift shift);

// Ctrl with a letter: its control code, 1 for A to 26 for Z (either case).
std::optional<std::string> ControlLetterBytes(char letter);

// The keys of typed text (UTF-8), one byte each. Letters code page 437 lacks come as their
// nearest (À as A, Œ as O then E, a typographic apostrophe as '); other characters it lacks,
// control characters and malformed UTF-8 give no key.
std::vector<std::string> KeysOfText(std::string_view utf8);

}  // namespace zorvan
