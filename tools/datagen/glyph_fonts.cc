// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/glyph_fonts.h"

#include <algorithm>

#include "tools/datagen/drawn_glyphs.h"
#include "tools/datagen/text_rules.h"

namespace zorvan::datagen {
namespace {

constexpr int kCharacterPixels = 22;  // the em of the Chinese characters
constexpr int kInkBox = 22;           // their ink keeps a margin of one pixel in the cell
constexpr int kCapitalWidth = 22;     // their widest ink, so that touching glyphs do not touch
constexpr int kBaseline = 20;         // the row below the capitals; J and Q reach below it

// Grey levels to two colours: the half-covered pixels of the edges and the covered ones. The
// faintest stay black, which keeps the strokes of a dense character apart.
Ink TwoTone(std::uint8_t edge, std::uint8_t full) {
  return [=](int coverage, int, int) -> std::uint8_t {
    if (coverage < 90) return 0;
    return coverage < 160 ? edge : full;
  };
}

// Grey levels to three colours, for the plain capitals.
Ink Shades(std::uint8_t faint, std::uint8_t half, std::uint8_t full) {
  return [=](int coverage, int, int) -> std::uint8_t {
    if (coverage < 56) return 0;
    if (coverage < 120) return faint;
    if (coverage < 190) return half;
    return full;
  };
}

// Capitals lit from above: the upper rows in `top`, the rest in `body`, the edges in `edge`.
Ink Lit(std::uint8_t edge, std::uint8_t body, std::uint8_t top, int split) {
  return [=](int coverage, int, int y) -> std::uint8_t {
    if (coverage < 64) return 0;
    if (coverage < 140) return edge;
    return y < split ? top : body;
  };
}

GlyphSet Capitals(const OutlineFont& font, int pixels, const Ink& ink) {
  GlyphSet set;
  for (int g = 0; g < kGlyphsPerFont; ++g) {
    const Coverage c = font.RenderNarrowed(U'A' + g, pixels, kCapitalWidth);
    set[g] = PlaceOnBaseline(c, kBaseline, ink);
  }
  return set;
}

GlyphImage Character(const OutlineFont& font, char32_t ch, const Ink& ink) {
  return PlaceCentred(font.RenderFitting(ch, kCharacterPixels, kInkBox, kInkBox), ink);
}

// How many strokes the busiest row of a character crosses: the columns it needs to keep each
// stroke a pixel and a gap apart.
int Crossings(const Coverage& c) {
  int most = 0;
  for (int y = 0; y < c.height; ++y) {
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < c.width; ++x) {
      const bool ink = c.At(x, y) >= 90;
      if (ink && !inside) ++runs;
      inside = ink;
    }
    most = std::max(most, runs);
  }
  return std::max(most, 1);
}

// Two characters side by side, as a two-character name reads. A character drawn by hand
// (大, 小, 既, 未) takes the columns it was drawn in and the other is rendered in the rest: 過
// and 濟 keep twelve or more columns for their strokes. Two rendered characters share the
// width in proportion to the strokes each must show across.
GlyphImage Pair(const OutlineFont& font, const DrawnCharacters& drawn, char32_t first,
                char32_t second, const Ink& ink) {
  constexpr int kGap = 2;
  constexpr int kNarrowest = 8;
  constexpr int kWidths = kInkBox - kGap;
  const auto hand = [&](char32_t ch) { return drawn.find(ch); };
  int a_width = 0;
  if (hand(first) != drawn.end()) {
    a_width = hand(first)->second.width;
  } else if (hand(second) != drawn.end()) {
    a_width = kWidths - hand(second)->second.width;
  } else {
    const int a_strokes = Crossings(font.Render(first, kCharacterPixels));
    const int b_strokes = Crossings(font.Render(second, kCharacterPixels));
    a_width =
        std::clamp((kWidths * a_strokes + (a_strokes + b_strokes) / 2) / (a_strokes + b_strokes),
                   kNarrowest, kWidths - kNarrowest);
  }
  const auto shape = [&](char32_t ch, int width) {
    return hand(ch) != drawn.end() ? hand(ch)->second
                                   : font.RenderNarrowed(ch, kCharacterPixels, width);
  };
  const Coverage a = shape(first, a_width);
  const Coverage b = shape(second, kWidths - a_width);
  Coverage both;
  both.width = a.width + kGap + b.width;
  both.height = std::max(a.height, b.height);
  both.values.assign(static_cast<std::size_t>(both.width) * both.height, 0);
  auto put = [&](const Coverage& c, int left) {
    const int top = (both.height - c.height) / 2;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) both.values[(top + y) * both.width + left + x] = c.At(x, y);
    }
  };
  put(a, 0);
  put(b, a.width + kGap);
  return PlaceCentred(both, ink);
}

}  // namespace

OutlineFonts OutlineFonts::Open(const std::vector<std::filesystem::path>& dirs) {
  OutlineFonts fonts;
  fonts.serif_cjk = OutlineFont::Open(dirs, "NotoSerifCJK-Regular.ttc", "Noto Serif CJK TC");
  fonts.brush_cjk = OutlineFont::Open(dirs, "LXGWWenKai-Bold.ttf", "");
  fonts.title = OutlineFont::Open(dirs, "DejaVuSerif-Bold.ttf", "");
  fonts.classic = OutlineFont::Open(dirs, "EBGaramond12-Bold.otf", "");
  fonts.plain = OutlineFont::Open(dirs, "DejaVuSans-Bold.ttf", "");
  return fonts;
}

std::vector<std::string> OutlineFonts::Descriptions() const {
  return {serif_cjk->Description(), brush_cjk->Description(), title->Description(),
          classic->Description(), plain->Description()};
}

void CheckDrawable(const OutlineFonts& fonts, char32_t ch, bool brush_too, const std::string& where,
                   Problems& problems) {
  const std::string shown = EncodeUtf8(std::u32string(1, ch));
  if (!fonts.serif_cjk->Has(ch)) {
    problems.Add(where + ": " + fonts.serif_cjk->Description() + " has no glyph for " + shown);
  }
  if (brush_too && !fonts.brush_cjk->Has(ch)) {
    problems.Add(where + ": " + fonts.brush_cjk->Description() + " has no glyph for " + shown);
  }
}

std::map<std::string, GlyphSet> MakeGlyphFonts(const OutlineFonts& fonts,
                                               const std::array<Figure, kHexagramCount>& figures,
                                               const TrigramSet& trigrams,
                                               const std::vector<Hexagram>& hexagrams,
                                               const DrawnCharacters& drawn) {
  std::map<std::string, GlyphSet> out;

  GlyphSet& ornaments = out["HZ000.FNT"];
  for (int g = 0; g < kGlyphsPerFont; ++g) ornaments[g] = Ornament(static_cast<char>('A' + g));
  for (int t = 0; t < kTrigramCount; ++t) ornaments['M' - 'A' + t] = TrigramFigure(t, {11, 3});

  // The ems give the three faces capitals of about the same height.
  out["TF001.FNT"] = Capitals(*fonts.title, 24, Lit(6, 14, 15, 7));
  out["TF002.FNT"] = Capitals(*fonts.classic, 26, Lit(3, 11, 15, 7));
  out["TF003.FNT"] = Capitals(*fonts.plain, 24, Shades(8, 7, 15));

  // Thirteen hexagrams a font, the upper half of hexagram n over its lower half.
  static constexpr std::array<const char*, 5> kFigureFonts = {
      "HEX01-13.FNT", "HEX14-26.FNT", "HEX27-39.FNT", "HEX40-52.FNT", "HEX53-64.FNT"};
  for (int n = 1; n <= kHexagramCount; ++n) {
    GlyphSet& set = out[kFigureFonts[(n - 1) / 13]];
    const int first = 2 * ((n - 1) % 13);
    set[first] = TrigramFigure(figures[n - 1].upper, {14, 6});
    set[first + 1] = TrigramFigure(figures[n - 1].lower, {14, 6});
  }
  if (!out.contains("HEX53-64.FNT")) out["HEX53-64.FNT"] = GlyphSet{};

  GlyphSet& printed = out["jl000.fnt"];
  GlyphSet& brushed = out["jl001.fnt"];
  for (const Trigram& t : trigrams.by_value) {
    printed[t.value] = Character(*fonts.serif_cjk, t.character, TwoTone(7, 15));
    brushed[t.value] = Character(*fonts.brush_cjk, t.character, TwoTone(4, 12));
  }

  static constexpr std::array<const char*, 3> kCharacterFonts = {"JL002.FNT", "JL003.FNT",
                                                                 "JL004.FNT"};
  for (const char* name : kCharacterFonts) out[name] = GlyphSet{};
  for (const Hexagram& h : hexagrams) {
    out[kCharacterFonts[(h.number - 1) / 26]][(h.number - 1) % 26] =
        h.characters.size() == 2
            ? Pair(*fonts.serif_cjk, drawn, h.characters[0], h.characters[1], TwoTone(6, 14))
            : Character(*fonts.serif_cjk, h.characters[0], TwoTone(6, 14));
  }
  return out;
}

}  // namespace zorvan::datagen
