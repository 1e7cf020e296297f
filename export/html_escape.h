// SPDX-License-Identifier: GPL-3.0-or-later
// Text put into the sheet's HTML.
#pragma once

#include <string>
#include <string_view>

namespace zorvan {

// &, <, > and " as HTML's references; a zero byte (a blank cell of a screen) as a blank.
std::string EscapedHtml(std::string_view text);

}  // namespace zorvan
