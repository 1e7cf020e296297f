// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/suite.h"

#include "casting/palvin1.h"
#include "construction/bastik2.h"
#include "intro/vorande.h"
#include "menu/melusor.h"
#include "reading/lumera.h"
#include "review/davrin1.h"

namespace zorvan {

// Pairs each program's name with the function that runs it, in the registry the caller passes in.
void RegisterSuite(ProgramRegistry& registry) {
  registry.Add("VORANDE", RunVorande);
  registry.Add("MELUSOR", RunMelusor);
  registry.Add("PALVIN1", RunPalvin1);
  registry.Add("DAVRIN1", RunDavrin1);
  registry.Add("BASTIK2", RunBastik2);
  // LUMERA1 and LUMERA2 have separate entry functions, though one header serves both.
  registry.Add("LUMERA1", RunLumera1);
  registry.Add("LUMERA2", RunLumera2);
}

}  // namespace zorvan
