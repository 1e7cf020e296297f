// SPDX-License-Identifier: GPL-3.0-or-later
// Keys as the console delivers them, the way the PC keyboard's BIOS gave them: one byte for a
// key with a character, two (0, then the scan code) for the keys without one. Typed text is
// text_input's.
#pragma once

#include <optional>
#include <string>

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

}  // namespace zorvan
