// SPDX-License-Identifier: GPL-3.0-or-later
#include "intro/title_frame.h"

#include "intro/paced_glyphs.h"

namespace zorvan {

namespace {

// Draws a fixed frame of ornaments, then alternates two signs in its middle until a key is read or
// the cycle limit is reached.
constexpr float kMostCycles = 50;
constexpr int kDrawingsPerSign = 10;

}  // namespace

void DrawTitleFrame(Console& console, const GlyphFont& ornaments) {
  DrawPacedGlyphs(console, "a", 200, 135, 24, 0, ornaments);
  DrawPacedGlyphs(console, "b", 420, 135, 24, 0, ornaments);
  // The edge columns step down by 24 with dx 0: fourteen glyphs, the last at y 312.
  DrawPacedGlyphs(console, "ejljkjljkjljkd", 0, 0, 0, 24, ornaments);
  DrawPacedGlyphs(console, "djljkjljkjljke", 616, 0, 0, 24, ornaments);
  DrawPacedGlyphs(console, "G", 310, 70, 24, 0, ornaments);
  DrawPacedGlyphs(console, "xyz", 280, 305, 24, 0, ornaments);
  DrawPacedGlyphs(console, "F", 310, 205, 24, 0, ornaments);
}

void RunTitleAnimation(Console& console, const GlyphFont& ornaments) {
  float cycles = 0;
  for (;;) {
    cycles = cycles + 1;
    DrawPacedGlyphs(console, "V", 310, 135, 24, 0, ornaments, kDrawingsPerSign);
    DrawPacedGlyphs(console, "W", 310, 135, 24, 0, ornaments, kDrawingsPerSign);
    const std::string key = console.ReadKey();
    // The key is looked at once per cycle, after twenty drawings. Counting by ones keeps the float
    // exact, so the equality is met at 50.
    if (!key.empty() || cycles == kMostCycles) return;
  }
}

}  // namespace zorvan
