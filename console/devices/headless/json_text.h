// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of JSON the trace is written with.
#pragma once

#include <string>
#include <string_view>

namespace zorvan {

// A JSON string of UTF-8 text, quoted and escaped.
std::string JsonString(std::string_view utf8);
// A JSON string of code page 437 bytes (screen texts, file names, records).
std::string JsonCp437(std::string_view bytes);
// The same two, added to the end of out.
void AppendJsonString(std::string& out, std::string_view utf8);
void AppendJsonCp437(std::string& out, std::string_view bytes);
// A number in its shortest exact form: 523, 0.5, -1; null when it is not finite.
std::string JsonNumber(double value);

}  // namespace zorvan
