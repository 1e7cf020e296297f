#include "review/davrin1.h"

namespace zorvan {

// Not built yet: the run ends with the console's message.
void RunDavrin1(Console&) { throw ConsoleError("DAVRIN1: this program is not built yet"); }

}  // namespace zorvan
