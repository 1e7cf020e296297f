// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/console.h"

namespace zorvan {

// BASTIK2: a hexagram built line by line, then the number-of-change method.
void RunBastik2(Console& console);

}  // namespace zorvan
