// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/glyph_codes.h"

namespace zorvan {

// Works out font slots and letters from a hexagram number by arithmetic alone, with no table and
// no state.
bool IsHexagramNumber(float n) {
  // The range is tested before the cast, so the conversion to int cannot overflow.
  return n >= 1 && n <= 64 && n == static_cast<float>(static_cast<int>(n));
}

std::string GlyphTextOfCodes(std::initializer_list<float> codes) {
  std::string text;
  for (float code : codes) {
    text += code >= 65 && code <= 90 ? static_cast<char>(code) : ' ';
  }
  return text;
}

GlyphChoice HexagramFigureGlyphs(float n) {
  // The starting values serve 53 to 64: 53 gives 65 and 66, "AB"; 64 gives 87 and 88, "WX". A
  // number such as 0 also lands here and gives two blanks.
  int slot = 5;
  float code = 2 * n - 41;
  if (n >= 1 && n <= 13) {
    slot = 1;
    code = 2 * n + 63;
  } else if (n >= 14 && n <= 26) {
    slot = 2;
    code = 2 * n + 37;
  } else if (n >= 27 && n <= 39) {
    slot = 3;
    code = 2 * n + 11;
  } else if (n >= 40 && n <= 52) {
    slot = 4;
    code = 2 * n - 15;
  }
  return {slot, code, GlyphTextOfCodes({code, code + 1})};
}

GlyphChoice HexagramCharacterGlyph(float n) {
  int slot = 3;
  // Again the last font's case: 53 gives 65, "A", and 64 gives 76, "L".
  float code = n + 12;
  if (n >= 1 && n <= 26) {
    slot = 1;
    code = n + 64;
  } else if (n >= 27 && n <= 52) {
    slot = 2;
    code = n + 38;
  }
  return {slot, code, GlyphTextOfCodes({code})};
}

}  // namespace zorvan
