// SPDX-License-Identifier: GPL-3.0-or-later
// The book LIVRE.TXT, built into the program from the data set, so that a written-out reading
// can carry the pages it cites.
#pragma once

#include <string_view>

namespace zorvan {

// As the data set holds it: code page 437, CR LF, a form feed between pages.
std::string_view BookBytes();

}  // namespace zorvan
