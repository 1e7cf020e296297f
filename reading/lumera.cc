#include "reading/lumera.h"

namespace zorvan {

// Not built yet: the run ends with the console's message.
void RunLumera1(Console&) { throw ConsoleError("LUMERA1: this program is not built yet"); }
void RunLumera2(Console&) { throw ConsoleError("LUMERA2: this program is not built yet"); }

}  // namespace zorvan
