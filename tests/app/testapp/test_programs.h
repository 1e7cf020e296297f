// SPDX-License-Identifier: GPL-3.0-or-later
// The programs of the test command: TESTPROG draws text, colours and a box, takes keys and a
// typed line, writes a file, sounds, and hands over to itself keeping the record; started
// again with the record it draws in the graphics mode, reads the file back and ends the suite.
// FAILPROG opens a file that is not there.
#pragma once

#include "console/programs.h"

namespace zorvan {

void RegisterTestPrograms(ProgramRegistry& registry);

}  // namespace zorvan
