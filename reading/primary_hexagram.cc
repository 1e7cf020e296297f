// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/hexagram_lookup.h"
#include "reading/hexagram_texts.h"
#include "reading/key_prompts.h"
#include "reading/screen_parts.h"
#include "reading/screens.h"

namespace zorvan {

// Shows the current hexagram as the primary one. It does no lookup itself, so RunReading must have
// looked up primary_value before calling it.
void ShowPrimaryHexagram(ReadingState& state) {
  state.console.Locate(1, 1);
  PrintScreenHeading(state, HeadingKind::kDiagnostic);
  ShowHexagramTexts(state);
  DrawHexagramFigure(state, state.record.PrimaryDigits);
  WaitKeyPrompt(state);
}

}  // namespace zorvan
