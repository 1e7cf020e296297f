// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 text broken into lines for a terminal of 80 columns, the wide characters of Chinese
// counted as two columns.
#pragma once

#include <string>
#include <string_view>

namespace zorvan {

// The columns a terminal gives the text: two for an East Asian wide character, one for another.
std::size_t ColumnsOf(std::string_view utf8);

// The text broken at blanks into lines of at most width columns, each started by indent (the
// first by first_indent), each ended by LF. A word longer than a line is cut.
std::string WrapColumns(std::string_view text, std::size_t width, std::string_view first_indent,
                        std::string_view indent);

}  // namespace zorvan
