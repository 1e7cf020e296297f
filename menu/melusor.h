#pragma once

#include "console/console.h"

namespace zorvan {

// MELUSOR: the main menu and the farewell screen.
void RunMelusor(Console& console);

}  // namespace zorvan
