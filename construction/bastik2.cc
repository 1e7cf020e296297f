#include "construction/bastik2.h"

namespace zorvan {

// Not built yet: the run ends with the console's message.
void RunBastik2(Console&) { throw ConsoleError("BASTIK2: this program is not built yet"); }

}  // namespace zorvan
