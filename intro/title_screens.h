// SPDX-License-Identifier: GPL-3.0-or-later
// The three title screens of VORANDE.
#pragma once

#include "console/console.h"
#include "console/glyph_font.h"

namespace zorvan {

// The suite's name.
void ShowFirstTitle(Console& console, const FontSlots& fonts);
// "MARBELINE DU TEMPS", revealed letter by letter.
void ShowSecondTitle(Console& console, const FontSlots& fonts);
// "ALCHIMIE DES" over "VARIOSTELLINE"; the screen is left standing for the menu.
void ShowThirdTitle(Console& console, const FontSlots& fonts);

}  // namespace zorvan
