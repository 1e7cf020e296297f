// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 at the edges of the console: the trace, the terminal, typed keys and the data sources.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorvan {

void AppendUtf8(std::string& out, char32_t ch);
std::string EncodeUtf8(std::u32string_view text);

// How many bytes the sequence that starts with lead holds (1 to 4), 0 for no lead byte.
int Utf8SequenceLength(unsigned char lead);

// The character whose sequence starts at utf8[pos], pos moved past it; nothing, and pos
// unchanged, for a malformed, truncated or overlong sequence or a surrogate.
std::optional<char32_t> DecodeUtf8At(std::string_view utf8, std::size_t& pos);
// An invisible character that steers how the text around it is shown or joined: the bidi
// marks, embeddings, overrides and isolates (U+200E, U+200F, U+061C, U+202A to U+202E,
// U+2066 to U+2069), the zero-width space, joiners and non-joiners (U+200B to U+200D, U+2060,
// U+FEFF), the invisible operators (U+2061 to U+2064), the deprecated format controls (U+206A
// to U+206F), the soft hyphen, the Mongolian vowel separator and the interlinear annotation
// marks (U+FFF9 to U+FFFB). None belongs in the suite's texts, whose scripts (Latin, Chinese,
// the figures' signs) never need one.
bool IsFormatCharacter(char32_t ch);

// The whole text, or nothing when any sequence is malformed.
std::optional<std::u32string> DecodeUtf8(std::string_view utf8);

}  // namespace zorvan
