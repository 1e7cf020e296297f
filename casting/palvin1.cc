#include "casting/palvin1.h"

namespace zorvan {

// Not built yet: the run ends with the console's message.
void RunPalvin1(Console&) { throw ConsoleError("PALVIN1: this program is not built yet"); }

}  // namespace zorvan
