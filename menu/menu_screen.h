// The menu screen of MELUSOR and the choice read from the keyboard.
#pragma once

#include <string>

#include "console/console.h"

namespace zorvan {

// The whole menu on a blue text screen, whatever mode the previous program left.
void ShowMenuScreen(Console& console);

// Polls for one key and returns it upper-cased.
std::string ReadMenuKey(Console& console);

}  // namespace zorvan
