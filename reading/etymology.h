// SPDX-License-Identifier: GPL-3.0-or-later
// The etymology files: one text a record, the names and etymologies of the eight trigrams
// ("nomentri.Dat", "etymtrig.Dat", record t + 1 for value t) and of the 64 hexagrams
// ("etynomen.Dat", "etymhex.Dat", record n for number n).
#pragma once

#include <string>
#include <string_view>

#include "reading/reading_state.h"

namespace zorvan {

// Reads the first k records of the file into text, which keeps the last one read: record k,
// or the file's last when it holds fewer. Record 0 reads nothing.
void ReadTextRecord(ReadingState& state, std::string_view file_name, float k, std::string& text);

// The name (with ";(graphie antique) :") and the etymology of hexagram n, at the cursor.
void ShowHexagramEtymology(ReadingState& state, float n);

// The name text and the etymology of a trigram, and the name and the etymology of hexagram n,
// read as the screens read them, without a screen.
void ReadTrigramTexts(ReadingState& state, const Trigram& trigram, std::string& name,
                      std::string& etymology);
void ReadHexagramEtymology(ReadingState& state, float n);

// The character glyph of hexagram n at (70, 170), in place of the upper figure glyph, then the
// key prompt. Loads the three character fonts.
void DrawHexagramCharacter(ReadingState& state, float n);

}  // namespace zorvan
