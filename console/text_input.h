// SPDX-License-Identifier: GPL-3.0-or-later
// Typed text as the programs read it: whatever a device receives as Unicode (a window's text
// events, a terminal's UTF-8, a browser's key events, a line read from a pipe) becomes code
// page 437 bytes by this one mapping, so that every console reads the same question alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvan {

// The code page 437 bytes of typed text (UTF-8). Letters code page 437 lacks come as their
// nearest, as French typists wrote them on it (À as A, Œ as OE, œ as oe, a typographic
// apostrophe as ', a blank that does not break as a blank); other characters it lacks,
// control characters and malformed UTF-8 give nothing.
std::string Cp437OfTypedText(std::string_view utf8);

// The same text as keys, one byte each.
std::vector<std::string> KeysOfText(std::string_view utf8);

}  // namespace zorvan
