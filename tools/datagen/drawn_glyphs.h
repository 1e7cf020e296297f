// SPDX-License-Identifier: GPL-3.0-or-later
// The glyphs the generator draws itself: the line figures of the trigrams and hexagrams and the
// ornaments of the title and menu screens.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/datagen/glyph_image.h"

namespace zorvan::datagen {

// One shape of a drawing: where it covers, in the cell's continuous coordinates, and its colour.
struct Shape {
  std::function<bool(double x, double y)> inside;
  std::uint8_t colour;
};

// Fills a glyph shape by shape: a pixel takes the colour of the last shape that covers at least
// half of it (sampled 4 x 4). Coordinates are continuous, the cell spans 0 to 24 both ways. The
// shapes are kept too, so that the same drawing can be made at other sizes (the icon).
class Painter {
 public:
  void Fill(const std::function<bool(double x, double y)>& inside, std::uint8_t colour);
  void Disc(double cx, double cy, double r, std::uint8_t colour);
  void Ring(double cx, double cy, double inner, double outer, std::uint8_t colour);
  void Box(double x0, double y0, double x1, double y1, std::uint8_t colour);
  GlyphImage& Image() { return image_; }
  const std::vector<Shape>& Shapes() const { return shapes_; }

 private:
  GlyphImage image_;
  std::vector<Shape> shapes_;
};

// The colours of a line figure: the bar and its lower edge.
struct BarColours {
  std::uint8_t face;
  std::uint8_t edge;
};

// Three lines of a trigram (bits of `value`, the bottom line most significant), top line
// first, in bands of 8 rows: stacking two cells makes six evenly spaced lines.
GlyphImage TrigramFigure(int value, BarColours colours);

// The ornaments, for the letters that the intro and the menu draw: A B C D E F G J K L V W X
// Y Z. Other letters give an empty glyph.
GlyphImage Ornament(char letter);
// The same ornament as the shapes it is drawn from.
Painter OrnamentDrawing(char letter);

}  // namespace zorvan::datagen
