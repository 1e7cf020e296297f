// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>

#include "console/cp437.h"
#include "console/text_helpers.h"
#include "reading/data_lookup.h"
#include "reading/etymology.h"
#include "reading/glyph_codes.h"
#include "reading/key_prompts.h"
#include "reading/screen_parts.h"
#include "reading/screens.h"
#include "screens/running_text.h"

namespace zorvan {

// Finds texts by walking a file from its top to the wanted record, and builds the trigrams'
// graphics screen out of glyphs and such texts. ShowTrigramCharacters fills font slots 1 to 3
// before it draws a trigram glyph, and goes back to text mode at its end. Trigram texts go into
// strings the caller or the screen owns, while a hexagram's name and etymology go into the shared
// state, where the next hexagram's replace them.
void ReadTextRecord(ReadingState& state, std::string_view file_name, float k, std::string& text) {
  DataLookup lookup(state, file_name);
  float count = 0;
  // The test comes before the read, so k = 0 leaves text untouched and k = 3 reads three times,
  // keeping the third. The count moves in whole steps, so only a whole k can stop the loop before
  // the end of the file.
  while (count != k && !lookup.AtEnd()) {
    lookup.Read(text);
    count += 1;
  }
  lookup.Close();
}

namespace {

constexpr std::string_view kTrigramNameFile = "nomentri.Dat";
constexpr std::string_view kTrigramEtymologyFile = "etymtrig.Dat";
constexpr std::string_view kHexagramEtymologyNameFile = "etynomen.Dat";
constexpr std::string_view kHexagramEtymologyFile = "etymhex.Dat";

void DrawGlyph(ReadingState& state, const std::string& letter, std::int16_t x, std::int16_t y,
               int slot) {
  DrawGlyphText(state.console, letter, x, y, 24, 0, state.fonts[slot]);
}

// A trigram's three glyphs: two side by side at y, the third below the first.
void DrawTrigramGlyphs(ReadingState& state, const Trigram& trigram, std::int16_t y) {
  DrawGlyph(state, trigram.letter2, 0, y, 2);
  DrawGlyph(state, trigram.letter1, 50, y, 3);
  // With y = 175 this glyph stands at 220, with y = 35 at 80. The sum is an int, hence the cast
  // back.
  DrawGlyph(state, trigram.letter1, 0, static_cast<std::int16_t>(y + 45), 1);
}

void ShowTrigramTexts(ReadingState& state, const Trigram& trigram) {
  Console& console = state.console;
  std::string name;
  // The string starts empty, so a trigram that was not found (record 0) prints an empty name.
  ReadTextRecord(state, kTrigramNameFile, trigram.text_record, name);
  PrintWrapped(console, name, kTextWidth, 16);
  BlankLines(console, 2);

  std::string etymology;
  ReadTextRecord(state, kTrigramEtymologyFile, trigram.text_record, etymology);
  PrintWrapped(console, "<= " + etymology + ". (graphie antique)", 65, 6);
}

}  // namespace

void ShowTrigramCharacters(ReadingState& state) {
  Console& console = state.console;
  console.SetScreenMode(kGraphicsMode);
  console.ClearScreen();
  console.SetScreenMode(kGraphicsMode);
  DrawScreenFrame(console);
  for (int slot = 1; slot <= 3; ++slot) {
    LoadGlyphFont(console, kTrigramFonts[slot - 1], state.fonts[slot]);
  }

  PrintWrapped(console, "Graphie chinoise et étymologie"_cp437, kTextWidth, 20);
  PrintWrapped(console, Rule(30), kTextWidth, 20);
  BlankLines(console, 1);

  // The lower trigram's glyphs are drawn first, its texts last, from row 14.
  DrawTrigramGlyphs(state, state.lower, 175);
  ShowTrigramTexts(state, state.upper);
  DrawTrigramGlyphs(state, state.upper, 35);
  // The upper texts end on a row that depends on their length, so the lower ones get a fixed
  // start.
  console.Locate(14, 1);
  ShowTrigramTexts(state, state.lower);

  // The prompt draws with slot 6, which the loop above does not load: its font must be there
  // before this screen starts.
  GlyphKeyPrompt(state);
  console.SetScreenMode(kTextMode);
  console.SetColor(std::nullopt, 1);
  console.ClearScreen();
}

void ReadTrigramTexts(ReadingState& state, const Trigram& trigram, std::string& name,
                      std::string& etymology) {
  ReadTextRecord(state, kTrigramNameFile, trigram.text_record, name);
  ReadTextRecord(state, kTrigramEtymologyFile, trigram.text_record, etymology);
}

void ReadHexagramEtymology(ReadingState& state, float n) {
  ReadTextRecord(state, kHexagramEtymologyNameFile, n, state.etymology_name);
  ReadTextRecord(state, kHexagramEtymologyFile, n, state.etymology);
}

void ShowHexagramEtymology(ReadingState& state, float n) {
  ReadTextRecord(state, kHexagramEtymologyNameFile, n, state.etymology_name);
  PrintWrapped(state.console, state.etymology_name + ";(graphie antique) :", kTextWidth, 6);
  ReadTextRecord(state, kHexagramEtymologyFile, n, state.etymology);
  PrintWrapped(state.console, state.etymology, kTextWidth, 6);
}

}  // namespace zorvan
