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
// The whole text, or nothing when any sequence is malformed.
std::optional<std::u32string> DecodeUtf8(std::string_view utf8);

}  // namespace zorvan
