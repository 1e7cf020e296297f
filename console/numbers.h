// SPDX-License-Identifier: GPL-3.0-or-later
// The console's number format and its two conversions.
#pragma once

#include <string>
#include <string_view>

namespace zorvan {

// A blank (a minus sign if negative), then the digits: no decimal point for whole values,
// at most seven significant digits otherwise (" 12", "-3", " .5").
std::string NumberToText(float x);
// The leading number of the text (blanks before it skipped), 0 if there is none.
float TextToNumber(std::string_view text);

}  // namespace zorvan
