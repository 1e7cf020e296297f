// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/terminal/glyph_labels.h"

#include <algorithm>
#include <array>

#include "console/utf8.h"

namespace zorvan {
namespace {

// Whether the glyph's picture gives way to text; the lower half of a hexagram figure (no words
// of its own) gives way with the figure but bears no label.
bool Erased(const GlyphText& g, FigureShown figures) {
  return g.kind != GlyphKind::kFigure || figures == FigureShown::kSign;
}
bool Labelled(const GlyphText& g, FigureShown figures) {
  return Erased(g, figures) && !g.text.empty() &&
         !(g.kind == GlyphKind::kFigure && g.words.empty());
}

// The commonest colour of the glyph's box (its ground), and the commonest other one (its ink).
std::pair<int, int> GroundAndInk(const Screen& screen, const GlyphText& g) {
  // One count for each of the 16 colour indices. The loops clip the box to the screen, so a glyph
  // partly outside it reads no pixel out of range.
  std::array<int, 16> counts{};
  for (int y = std::max(g.y, 0); y < std::min(g.y + g.height, kPixelHeight); ++y) {
    for (int x = std::max(g.x, 0); x < std::min(g.x + g.width, kPixelWidth); ++x) {
      ++counts[screen.Pixel(x, y) & 15];
    }
  }
  // On a tie the lower colour index wins, as max_element returns the first of equals.
  const int ground = static_cast<int>(std::ranges::max_element(counts) - counts.begin());
  // With the ground's count cleared, the same search finds the runner-up; a box of one colour has
  // none, and its ink falls back to 15.
  counts[ground] = 0;
  const auto ink = std::ranges::max_element(counts);
  return {ground, *ink == 0 ? 15 : static_cast<int>(ink - counts.begin())};
}

// The lower half of a hexagram figure whose upper half was drawn over (by the hexagram's
// character, on the character screens): in the window the figure still shows under the
// character; a terminal that writes the sign shows it beside the character, on its row.
bool IsUncoveredLowerHalf(const Screen& screen, const GlyphText& g) {
  if (g.kind != GlyphKind::kFigure || !g.words.empty() || g.text.empty()) return false;
  return std::ranges::none_of(screen.glyphs, [&](const GlyphText& other) {
    return other.kind == GlyphKind::kFigure && !other.words.empty() && other.x == g.x &&
           other.y + other.height == g.y;
  });
}

// The glyph standing right above g, in g's columns: the character drawn over the figure.
const GlyphText* GlyphAbove(const Screen& screen, const GlyphText& g) {
  for (const GlyphText& other : screen.glyphs) {
    if (&other != &g && other.x == g.x && other.y + other.height == g.y) return &other;
  }
  return nullptr;
}

bool HasLowerHalf(const Screen& screen, const GlyphText& g) {
  return std::ranges::any_of(screen.glyphs, [&](const GlyphText& other) {
    return other.kind == GlyphKind::kFigure && other.words.empty() && other.x == g.x &&
           other.y == g.y + g.height;
  });
}

}  // namespace

std::vector<GlyphLabel> GlyphLabels(const Screen& screen, FigureShown figures) {
  std::vector<const GlyphText*> glyphs;
  for (const GlyphText& g : screen.glyphs) {
    if (Labelled(g, figures)) glyphs.push_back(&g);
  }
  std::ranges::stable_sort(glyphs, [](const GlyphText* a, const GlyphText* b) {
    return a->y != b->y ? a->y < b->y : a->x < b->x;
  });
  std::vector<GlyphLabel> labels;
  const GlyphText* last = nullptr;
  int first_x = 0;
  for (const GlyphText* g : glyphs) {
    const std::u32string text = DecodeUtf8(g->text).value_or(U"?");
    const bool joins = last != nullptr && last->kind == GlyphKind::kLetter &&
                       g->kind == GlyphKind::kLetter && last->y == g->y &&
                       g->x >= last->x + last->width && g->x <= last->x + 2 * last->width;
    if (joins) {
      GlyphLabel& label = labels.back();
      if (g->x > last->x + last->width) label.text += U' ';
      label.text += text;
      label.centre_x = (first_x + g->x + g->width) / 2;
    } else {
      const auto [ground, ink] = GroundAndInk(screen, *g);
      GlyphLabel label;
      // A hexagram figure's sign stands in the middle of its two halves.
      const int height =
          g->kind == GlyphKind::kFigure && HasLowerHalf(screen, *g) ? 2 * g->height : g->height;
      label.row = std::clamp((g->y + height / 2) / kCellHeight + 1, 1, kTextRows);
      label.centre_x = g->x + g->width / 2;
      label.text = text;
      label.wide = g->kind == GlyphKind::kCharacter;
      label.foreground = ink;
      label.background = ground;
      labels.push_back(label);
      first_x = g->x;
    }
    last = g;
  }
  if (figures == FigureShown::kSign) {
    for (const GlyphText& g : screen.glyphs) {
      if (!IsUncoveredLowerHalf(screen, g)) continue;
      const auto [ground, ink] = GroundAndInk(screen, g);
      GlyphLabel label;
      label.text = DecodeUtf8(g.text).value_or(U"?");
      label.foreground = ink;
      label.background = ground;
      if (const GlyphText* above = GlyphAbove(screen, g)) {
        // Beside the character, a blank apart.
        label.row = std::clamp((above->y + above->height / 2) / kCellHeight + 1, 1, kTextRows);
        label.centre_x = above->x + above->width + kCellWidth + kCellWidth / 2;
      } else {
        label.row = std::clamp((g.y + g.height / 2) / kCellHeight + 1, 1, kTextRows);
        label.centre_x = g.x + g.width / 2;
      }
      labels.push_back(label);
    }
  }
  return labels;
}

void EraseLabelledGlyphs(const Screen& screen, FigureShown figures,
                         std::vector<std::uint8_t>& picture) {
  for (const GlyphText& g : screen.glyphs) {
    // Erased rather than Labelled, so that the lower half of a figure goes too.
    if (!Erased(g, figures)) continue;
    // Taken from the screen, not from the picture being filled, so boxes already erased don't
    // affect the colour.
    const int ground = GroundAndInk(screen, g).first;
    for (int y = std::max(g.y, 0); y < std::min(g.y + g.height, kPixelHeight); ++y) {
      for (int x = std::max(g.x, 0); x < std::min(g.x + g.width, kPixelWidth); ++x) {
        // The picture is indexed row by row with one byte a pixel, and must already hold
        // kPixelWidth * kPixelHeight of them.
        picture[y * kPixelWidth + x] = static_cast<std::uint8_t>(ground);
      }
    }
  }
}

}  // namespace zorvan
