// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>

#include "reading/lumera.h"
#include "reading/screens.h"

namespace zorvan {

// Prepares a run in text mode: state, fonts, mode, colour and a cleared screen must precede
// RunReading, which never returns.
void RunLumera1(Console& console) {
  auto state = std::make_unique<ReadingState>(console, console.Record());
  LoadStartFonts(console, state->fonts);
  console.SetScreenMode(kTextMode);
  console.SetColor(std::nullopt, 1);
  console.ClearScreen();
  RunReading(*state);
}

}  // namespace zorvan
