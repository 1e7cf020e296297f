// SPDX-License-Identifier: GPL-3.0-or-later
// The menu screen of MELUSOR.
#pragma once

#include "console/console.h"

namespace zorvan {

// The whole menu on a blue text screen, whatever mode the previous program left.
void ShowMenuScreen(Console& console);

}  // namespace zorvan
