// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>

#include "reading/lumera.h"
#include "reading/screens.h"

namespace zorvan {

// The construction's reading: its title screen shows in the mode and colours the
// construction left.
void RunLumera2(Console& console) {
  auto state = std::make_unique<ReadingState>(console, console.Record());
  LoadStartFonts(console, state->fonts);
  console.ClearScreen();
  RunReading(*state);
}

}  // namespace zorvan
