// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437 as the tests see it, written apart from the console's own table so that what a
// test expects is never built by the code under test: the 256 characters the screen shows, and
// UTF-8 read and written by hand.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace zorvan::testing {

// Bytes 1 to 255 as the screen shows them, sixteen a line; byte 0 shows a blank cell (U+0000).
inline constexpr std::string_view kCp437Shown =
    "☺☻♥♦♣♠•◘○◙♂♀♪♫☼"  // 01-0F
    "►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?"
    "@ABCDEFGHIJKLMNO"
    "PQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmno"
    "pqrstuvwxyz{|}~⌂"
    "ÇüéâäàåçêëèïîìÄÅ"
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    "áíóúñÑªº¿⌐¬½¼¡«»"
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩"
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

// The character at utf8[pos], pos moved past it; nothing, and pos unchanged, for a malformed,
// truncated or overlong sequence or a surrogate.
inline std::optional<char32_t> NextUtf8Char(std::string_view utf8, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(utf8[pos]);
  std::size_t extra = 0;
  char32_t ch = lead;
  if (lead >= 0xF5 || (lead >= 0x80 && lead < 0xC2)) return std::nullopt;
  if (lead >= 0xF0) {
    extra = 3;
    ch = lead & 0x07U;
  } else if (lead >= 0xE0) {
    extra = 2;
    ch = lead & 0x0FU;
  } else if (lead >= 0xC2) {
    extra = 1;
    ch = lead & 0x1FU;
  }
  if (pos + extra >= utf8.size()) return std::nullopt;
  for (std::size_t i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(utf8[pos + i]);
    if ((next & 0xC0U) != 0x80U) return std::nullopt;
    ch = (ch << 6U) | (next & 0x3FU);
  }
  constexpr std::array<char32_t, 4> kLeast = {0, 0x80, 0x800, 0x10000};
  if (ch < kLeast[extra] || ch > 0x10FFFF || (ch >= 0xD800 && ch < 0xE000)) return std::nullopt;
  pos += extra + 1;
  return ch;
}

// The whole text as characters, or nothing when any sequence is malformed.
inline std::optional<std::u32string> DecodedUtf8(std::string_view utf8) {
  std::u32string text;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto ch = NextUtf8Char(utf8, pos);
    if (!ch) return std::nullopt;
    text += *ch;
  }
  return text;
}

// The whole text as characters; throws std::invalid_argument on malformed UTF-8.
inline std::u32string Utf8Chars(std::string_view utf8) {
  auto text = DecodedUtf8(utf8);
  if (!text) throw std::invalid_argument("malformed UTF-8 in \"" + std::string(utf8) + "\"");
  return *std::move(text);
}

inline std::string Utf8Text(std::u32string_view text) {
  std::string out;
  for (const char32_t ch : text) {
    if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (ch < 0x800) {
      out += static_cast<char>(0xC0U | (ch >> 6U));
      out += static_cast<char>(0x80U | (ch & 0x3FU));
    } else if (ch < 0x10000) {
      out += static_cast<char>(0xE0U | (ch >> 12U));
      out += static_cast<char>(0x80U | ((ch >> 6U) & 0x3FU));
      out += static_cast<char>(0x80U | (ch & 0x3FU));
    } else {
      out += static_cast<char>(0xF0U | (ch >> 18U));
      out += static_cast<char>(0x80U | ((ch >> 12U) & 0x3FU));
      out += static_cast<char>(0x80U | ((ch >> 6U) & 0x3FU));
      out += static_cast<char>(0x80U | (ch & 0x3FU));
    }
  }
  return out;
}

// What each byte shows.
inline const std::u32string& Cp437Table() {
  static const std::u32string table = U'\0' + Utf8Chars(kCp437Shown);
  return table;
}

inline char32_t Cp437Char(std::uint8_t byte) { return Cp437Table()[byte]; }

// The byte that shows ch; the control characters (0-31 and 127) stand for their own bytes, so
// "\r\n" in a text keeps its bytes.
inline std::optional<std::uint8_t> Cp437Byte(char32_t ch) {
  if (ch < 0x20 || ch == 0x7F) return static_cast<std::uint8_t>(ch);
  const auto at = Cp437Table().find(ch);
  if (at == std::u32string::npos) return std::nullopt;
  return static_cast<std::uint8_t>(at);
}

// The code page 437 bytes of a UTF-8 text; throws std::invalid_argument for a character the
// code page lacks.
inline std::string Cp437Of(std::string_view utf8) {
  std::string bytes;
  for (const char32_t ch : Utf8Chars(utf8)) {
    const auto byte = Cp437Byte(ch);
    if (!byte) throw std::invalid_argument("code page 437 lacks " + Utf8Text({&ch, 1}));
    bytes += static_cast<char>(*byte);
  }
  return bytes;
}

// Code page 437 bytes as the UTF-8 of what they show.
inline std::string Utf8Of(std::string_view bytes) {
  std::u32string text;
  for (const char byte : bytes) text += Cp437Char(static_cast<std::uint8_t>(byte));
  return Utf8Text(text);
}

// "écrit"_dos: the bytes the screen shows for a text written in UTF-8.
inline std::string operator""_dos(const char* text, std::size_t length) {
  return Cp437Of(std::string_view(text, length));
}

}  // namespace zorvan::testing
