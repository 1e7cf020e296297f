// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/console.h"

namespace zorvan {

// DAVRIN1: the stored cast from session.dat turned into a reading.
void RunDavrin1(Console& console);

}  // namespace zorvan
