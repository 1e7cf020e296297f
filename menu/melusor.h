// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/console.h"

namespace zorvan {

// MELUSOR: the main menu and the farewell screen.
void RunMelusor(Console& console);

}  // namespace zorvan
