// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/key_prompts.h"

#include <cstdint>

#include "console/text_helpers.h"

namespace zorvan {

void WaitKeyPrompt(ReadingState& state) {
  Console& console = state.console;
  console.Locate(23, 60);
  console.PrintText("=> 1 TOUCHE", End::kNewline);
  // A key pressed while the screen was drawn or its cues played does not dismiss it unseen.
  console.ForgetTypedKeys();
  PollKey(console);  // upper-cased and dropped: any key moves on
  console.ClearScreen();
}

void GlyphKeyPrompt(ReadingState& state) {
  std::int16_t x = 120;
  std::int16_t y = 310;
  DrawGlyphText(state.console, "Pressez une Touche", x, y, 24, 0, state.fonts[6]);
  state.console.ForgetTypedKeys();
  state.console.WaitKeys(1);
}

}  // namespace zorvan
