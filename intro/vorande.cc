#include "intro/vorande.h"

namespace zorvan {

// Not built yet: the run ends with the console's message.
void RunVorande(Console&) { throw ConsoleError("VORANDE: this program is not built yet"); }

}  // namespace zorvan
