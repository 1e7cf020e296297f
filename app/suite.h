// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/programs.h"

namespace zorvan {

// The seven programs of the suite, under their names.
void RegisterSuite(ProgramRegistry& registry);

}  // namespace zorvan
