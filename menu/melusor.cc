#include "menu/melusor.h"

namespace zorvan {

// Not built yet: the run ends with the console's message.
void RunMelusor(Console&) { throw ConsoleError("MELUSOR: this program is not built yet"); }

}  // namespace zorvan
