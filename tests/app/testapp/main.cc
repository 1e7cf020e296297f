// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command.h"
#include "tests/app/testapp/test_programs.h"

// Registers the test programs, then runs the command and returns its status.
int main(int argc, char** argv) {
  zorvan::ProgramRegistry registry;
  zorvan::RegisterTestPrograms(registry);
  return zorvan::RunZorvanCommand(argc, argv, registry);
}
