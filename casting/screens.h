// SPDX-License-Identifier: GPL-3.0-or-later
// The casting's screens, in the order a cast meets them.
#pragma once

#include <string>
#include <vector>

#include "casting/casting_state.h"
#include "console/console.h"

namespace zorvan {

// Before anything else, when the folder cannot keep the cast: what stands in the way and the
// choice of casting without keeping (true, on "C") or leaving (false, on "Q" or Esc).
bool ShowUnkeptNotice(Console& console, const WriteFault& fault);
// The stamp in the title, the default method and the offer of the three others; true when the
// user asks for another method ("O").
bool ShowOpeningScreen(Console& console, CastingState& state);
// The four methods; takes only the keys 0 to 3 and sets state.CastingOption.
void ShowSelectionScreen(Console& console, CastingState& state);
// The method chosen, then the key wait.
void ShowConfirmationScreen(Console& console, const CastingState& state);
// The question typed over the bar, asked again while it is longer than 70 characters.
void AskQuestion(Console& console, CastingState& state);
// The title of the casting and the call for six keys.
void ShowCastingScreen(Console& console);
// "ALEA JACTA EST !" over the rows the casting used, then the key wait; above the title, the
// rows that tell the journal could not keep the cast, when it could not.
void ShowClosingScreen(Console& console, const std::vector<std::string>& journal_fault);

}  // namespace zorvan
