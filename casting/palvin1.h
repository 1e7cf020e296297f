// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/console.h"

namespace zorvan {

// PALVIN1: the casting of a hexagram after the question.
void RunPalvin1(Console& console);

}  // namespace zorvan
