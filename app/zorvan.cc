// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command.h"
#include "app/suite.h"

// Fills the registry first, then exits with the status the command returns.
int main(int argc, char** argv) {
  zorvan::ProgramRegistry registry;
  zorvan::RegisterSuite(registry);
  return zorvan::RunZorvanCommand(argc, argv, registry);
}
