// SPDX-License-Identifier: GPL-3.0-or-later
// The `zorvan` command: its options, the choice of console and the first program.
#pragma once

#include "console/programs.h"

namespace zorvan {

// Parses the options, makes the console and runs the suite from the first program. Returns the
// exit status: 0 at the end, 1 for bad options, 2 after a console error, 3 when the key script
// ran out.
int RunZorvanCommand(int argc, char** argv, const ProgramRegistry& registry);

}  // namespace zorvan
