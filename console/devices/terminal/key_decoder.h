// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard of a terminal: the bytes it sends (escape sequences of xterm, VT220, rxvt, the
// Linux console, tmux and screen; UTF-8 typing) turned into the console's keys: one byte, two
// with the first 0, or a typed character the code page writes as several (œ as "oe"). Pure
// functions, so that tests and fuzzers can feed them any bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvan {

// Whether more bytes may still come to complete a sequence. A lone Esc is only known to be
// Esc once nothing followed it for a moment.
enum class InputEnd { kMoreMayFollow, kNothingFollows };

struct DecodedInput {
  enum class Kind {
    kIncomplete,        // the bytes begin a sequence that is not finished: wait for more
    kKey,               // key holds the console's key
    kInterrupt,         // Ctrl+C
    kSuspend,           // Ctrl+Z
    kIgnored,           // a sequence that is no key (focus, paste marks, unknown keys)
    kDeviceAttributes,  // the terminal's answer to the device attributes query
  };
  Kind kind = Kind::kIncomplete;
  std::string key;
  std::size_t length = 0;       // bytes taken from the front of the input
  std::vector<int> attributes;  // kDeviceAttributes: the numbers of the answer
  bool operator==(const DecodedInput&) const = default;
};

// Decodes the first key (or answer) at the front of bytes. Takes at least one byte unless it
// returns kIncomplete, which it does only with kMoreMayFollow.
DecodedInput DecodeInput(std::string_view bytes, InputEnd end);

struct DecodedRun {
  std::vector<DecodedInput> inputs;
  std::size_t consumed = 0;  // the bytes past it begin an unfinished sequence
};
// Decodes as much of bytes as can be decoded now.
DecodedRun DecodeAll(std::string_view bytes, InputEnd end);

// Scan codes of the keys without a character, the second byte after the 0.
namespace scan {
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59;  // F1-F10: 59-68
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kCentre = 76;  // keypad 5
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
}  // namespace scan

}  // namespace zorvan
