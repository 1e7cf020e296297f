// SPDX-License-Identifier: GPL-3.0-or-later
// The farewell screen that ends the suite.
#pragma once

#include "console/console.h"
#include "console/glyph_font.h"

namespace zorvan {

// The ornaments of the graphics screen from the font of slot 1, "FIN...Presser 1 Touche", one
// key, and the end of the suite.
[[noreturn]] void ShowFarewell(Console& console, const FontSlots& fonts);

}  // namespace zorvan
