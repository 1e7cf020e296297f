// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/console.h"

namespace zorvan {

// VORANDE: the three animated title screens, then the menu.
void RunVorande(Console& console);

}  // namespace zorvan
