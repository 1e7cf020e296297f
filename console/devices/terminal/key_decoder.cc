// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/terminal/key_decoder.h"

#include "console/text_input.h"

#include "console/cp437.h"

namespace zorvan {
namespace {

constexpr char kEsc = 0x1B;
// A sequence longer than this is no key any terminal sends: it is dropped, not buffered.
constexpr std::size_t kLongestSequence = 64;

DecodedInput Key(std::string key, std::size_t length) {
  return {DecodedInput::Kind::kKey, std::move(key), length, {}};
}
DecodedInput Extended(std::uint8_t scan_code, std::size_t length) {
  return Key(std::string{'\0', static_cast<char>(scan_code)}, length);
}
DecodedInput Ignored(std::size_t length) { return {DecodedInput::Kind::kIgnored, "", length, {}}; }
DecodedInput Incomplete() { return {}; }
DecodedInput LoneEsc() { return Key(std::string(1, kEsc), 1); }

// The numbers of a parameter text "1;5" (an empty one is 0; sub-parameters after ':' dropped).
std::vector<int> Numbers(std::string_view params) {
  std::vector<int> numbers(1, 0);
  bool in_sub = false;
  for (char c : params) {
    if (c == ';') {
      numbers.push_back(0);
      in_sub = false;
    } else if (c == ':') {
      in_sub = true;
    } else if (!in_sub && c >= '0' && c <= '9' && numbers.back() < 100000) {
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  return numbers;
}

// The VT220 keys ESC [ n ~ (rxvt ends them with $, ^ or @ when Shift or Ctrl is held).
std::optional<std::uint8_t> TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return scan::kHome;
    case 2:
      return scan::kIns;
    case 3:
      return scan::kDel;
    case 4:
    case 8:
      return scan::kEnd;
    case 5:
      return scan::kPgUp;
    case 6:
      return scan::kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return static_cast<std::uint8_t>(scan::kF1 + (n - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return static_cast<std::uint8_t>(scan::kF1 + 5 + (n - 17));
    case 23:
      return scan::kF11;
    case 24:
      return scan::kF12;
    default:
      return std::nullopt;
  }
}

// The final letter shared by CSI and SS3 forms: arrows, Home, End, F1-F4, keypad 5.
std::optional<std::uint8_t> LetterKey(char final) {
  switch (final) {
    case 'A':
    case 'a':
      return scan::kUp;  // rxvt sends lower case with Shift or Ctrl
    case 'B':
    case 'b':
      return scan::kDown;
    case 'C':
    case 'c':
      return scan::kRight;
    case 'D':
    case 'd':
      return scan::kLeft;
    case 'H':
      return scan::kHome;
    case 'F':
      return scan::kEnd;
    case 'E':
    case 'G':
      return scan::kCentre;
    case 'P':
      return scan::kF1;
    case 'Q':
      return static_cast<std::uint8_t>(scan::kF1 + 1);
    case 'R':
      return static_cast<std::uint8_t>(scan::kF1 + 2);
    case 'S':
      return static_cast<std::uint8_t>(scan::kF1 + 3);
    default:
      return std::nullopt;
  }
}

// ESC [ ...: parameters, intermediates and a final byte.
DecodedInput DecodeCsi(std::string_view bytes, InputEnd end) {
  const bool more = end == InputEnd::kMoreMayFollow;
  std::size_t i = 2;
  if (i >= bytes.size()) return more ? Incomplete() : LoneEsc();
  if (bytes[i] == '[') {  // the Linux console's F1-F5: ESC [ [ A to E
    if (i + 1 >= bytes.size()) return more ? Incomplete() : LoneEsc();
    const char letter = bytes[i + 1];
    if (letter >= 'A' && letter <= 'E') {
      return Extended(static_cast<std::uint8_t>(scan::kF1 + (letter - 'A')), 4);
    }
    return Ignored(i + 1);
  }
  char marker = 0;
  if (bytes[i] >= '<' && bytes[i] <= '?') marker = bytes[i++];
  const std::size_t params_at = i;
  while (i < bytes.size() &&
         ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';' || bytes[i] == ':')) {
    if (i >= kLongestSequence) return Ignored(i);
    ++i;
  }
  const std::string_view params = bytes.substr(params_at, i - params_at);
  bool intermediates = false;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F && bytes[i] != '$') {
    if (i >= kLongestSequence) return Ignored(i);
    intermediates = true;
    ++i;
  }
  if (i >= bytes.size()) return more ? Incomplete() : LoneEsc();
  const char final = bytes[i];
  const bool is_final = (final >= 0x40 && final <= 0x7E) || final == '$';
  if (!is_final) return Ignored(i);  // a control byte broke the sequence: it is read next
  const std::size_t length = i + 1;
  if (intermediates) return Ignored(length);
  const std::vector<int> numbers = Numbers(params);
  if (marker == '?' && final == 'c') {
    return {DecodedInput::Kind::kDeviceAttributes, "", length, numbers};
  }
  if (marker != 0) return Ignored(length);
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    if (const auto code = TildeKey(numbers[0])) return Extended(*code, length);
    return Ignored(length);
  }
  if (final == 'Z') return Extended(scan::kShiftTab, length);
  // CSI R with a row and a column is a cursor report, not F3.
  if (final == 'R' && numbers.size() > 1 && numbers[0] != 1) return Ignored(length);
  if (const auto code = LetterKey(final)) return Extended(*code, length);
  return Ignored(length);
}

// ESC O x: the application cursor keys, F1-F4 of xterm and the application keypad.
DecodedInput DecodeSs3(std::string_view bytes, InputEnd end) {
  std::size_t i = 2;
  // Old xterms put a modifier digit before the letter: ESC O 5 P.
  while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9' && i < 4) ++i;
  if (i >= bytes.size()) return end == InputEnd::kMoreMayFollow ? Incomplete() : LoneEsc();
  const char final = bytes[i];
  const std::size_t length = i + 1;
  if (final == 'M') return Key("\r", length);  // keypad Enter
  if (final >= 'j' && final <= 'y') {          // keypad * + , - . / 0-9
    return Key(std::string(1, "*+,-./0123456789"[final - 'j']), length);
  }
  if (final == 'X') return Key("=", length);
  if (const auto code = LetterKey(final)) return Extended(*code, length);
  if (final < 0x20 || final == 0x7F) return Ignored(i);
  return Ignored(length);
}

// A UTF-8 character from its first byte on.
DecodedInput DecodeUtf8(std::string_view bytes, InputEnd end) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t size = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return Ignored(1);
  }
  for (std::size_t i = 1; i < size; ++i) {
    if (i >= bytes.size()) return end == InputEnd::kMoreMayFollow ? Incomplete() : Ignored(i);
    const auto next = static_cast<unsigned char>(bytes[i]);
    const unsigned char min = i == 1 ? low : 0x80;
    const unsigned char max = i == 1 ? high : 0xBF;
    if (next < min || next > max) return Ignored(i);
  }
  // Typed text maps as in every console: œ is "oe", ’ is ', a capital the code page lacks
  // its plain letter; a character without a mapping is no key.
  std::string typed = Cp437OfTypedText(bytes.substr(0, size));
  if (!typed.empty()) return Key(std::move(typed), size);
  return Ignored(size);
}

}  // namespace

DecodedInput DecodeInput(std::string_view bytes, InputEnd end) {
  if (bytes.empty()) return Incomplete();
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == kEsc) {
    if (bytes.size() == 1) return end == InputEnd::kMoreMayFollow ? Incomplete() : LoneEsc();
    if (bytes[1] == '[') return DecodeCsi(bytes, end);
    if (bytes[1] == 'O') return DecodeSs3(bytes, end);
    return LoneEsc();  // Esc, or Alt held with the next key: the next byte is read next
  }
  switch (first) {
    case 3:
      return {DecodedInput::Kind::kInterrupt, "", 1, {}};
    case 26:
      return {DecodedInput::Kind::kSuspend, "", 1, {}};
    case 8:
    case 0x7F:
      return Key("\b", 1);  // Backspace, whichever byte the terminal sends
    case '\n':
    case '\r':
      return Key("\r", 1);
    case 0:
      return Extended(3, 1);  // Ctrl+@
    default:
      break;
  }
  if (first < 0x80) return Key(std::string(1, static_cast<char>(first)), 1);
  return DecodeUtf8(bytes, end);
}

DecodedRun DecodeAll(std::string_view bytes, InputEnd end) {
  DecodedRun run;
  while (run.consumed < bytes.size()) {
    DecodedInput input = DecodeInput(bytes.substr(run.consumed), end);
    if (input.kind == DecodedInput::Kind::kIncomplete) break;
    run.consumed += input.length;
    run.inputs.push_back(std::move(input));
  }
  return run;
}

}  // namespace zorvan
