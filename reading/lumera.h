// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/console.h"

namespace zorvan {

// LUMERA1: the reading of the hexagram that DAVRIN1 hands over.
void RunLumera1(Console& console);
// LUMERA2: the same reading, started by BASTIK2 in the mode and colours it left.
void RunLumera2(Console& console);

}  // namespace zorvan
