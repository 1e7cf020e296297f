// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437 at the edges: screen texts are code page 437 bytes; the source, the trace, the
// terminal and typed keys speak Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvan {

// The character a code page 437 byte shows on the screen (0-31 and 127 as their symbols).
char32_t Cp437ToUnicode(std::uint8_t byte);
// The byte that shows the character, if code page 437 holds it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

std::string Utf8FromCp437(std::string_view bytes);
// Throws std::invalid_argument naming the first character code page 437 lacks.
std::string Cp437FromUtf8(std::string_view utf8);

// Screen texts are written in the source as UTF-8 literals: "Méthode"_cp437 is the bytes the
// screen shows.
inline std::string operator""_cp437(const char* text, std::size_t length) {
  return Cp437FromUtf8(std::string_view(text, length));
}

}  // namespace zorvan
