// SPDX-License-Identifier: GPL-3.0-or-later
// The screen model: 80x25 cells of a code page 437 byte and an attribute byte, the cursor,
// the colours, and the 640x350 plane of 4-bit colour indices of the graphics mode. It is
// plain data that every device reads; the console's calls change it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvan {

inline constexpr int kTextRows = 25;
inline constexpr int kTextColumns = 80;
inline constexpr int kPixelWidth = 640;
inline constexpr int kPixelHeight = 350;
inline constexpr int kCellWidth = 8;    // pixels of one text cell in the graphics mode
inline constexpr int kCellHeight = 14;  // 25 rows of 14 fill the 350 lines

inline constexpr int kTextMode = 0;
inline constexpr int kGraphicsMode = 9;

// Attribute byte: bits 0-3 foreground, 4-6 background, 7 blink.
inline constexpr std::uint8_t AttributeOf(int foreground, int background) {
  return static_cast<std::uint8_t>((foreground >= 16 ? 0x80 : 0) | ((background & 7) << 4) |
                                   (foreground & 15));
}

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// What a glyph drawn on the graphics screen stands for, when its font has a table of texts.
enum class GlyphKind {
  kLetter,     // a capital of a title or prompt font
  kCharacter,  // a Chinese character
  kFigure,     // a trigram or hexagram figure
};

struct GlyphText {
  int x = 0;  // the glyph's top-left pixel
  int y = 0;
  int width = 0;
  int height = 0;
  GlyphKind kind = GlyphKind::kLetter;
  std::string text;   // UTF-8: "A", "乾", "☰", "䷀"
  std::string words;  // UTF-8, for a reader: "A", "Qian", "trigramme Qian, le Ciel, ..."
  bool operator==(const GlyphText&) const = default;
};

// How the cells with the blink bit show: blinking as on the EGA, or steady and bright for the
// people whom blinking hinders.
enum class Blink { kBlinking, kSteady };

// The foreground a blinking cell shows steady: its colour made bright.
inline constexpr int SteadyForeground(int foreground) { return (foreground & 15) | 8; }

struct Screen {
  int mode = kTextMode;
  std::array<Cell, kTextRows * kTextColumns> cells{};
  // Colour indices 0-15, row-major; meaningful in the graphics mode only.
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kPixelWidth * kPixelHeight, 0);
  // The glyph texts standing on the graphics screen, in the order they were drawn; a glyph
  // drawn over another replaces it, as its pixels do.
  std::vector<GlyphText> glyphs;
  int row = 1;  // cursor, counted from 1
  int column = 1;
  int foreground = 7;  // 0-31; 16 and above blink
  int background = 0;  // 0-7
  Blink blink = Blink::kBlinking;
  // True while InputLine or InputItem waits for typing: devices show the cursor then.
  bool typing = false;
  // Moves on at every change, so a device repaints only when something changed.
  std::uint64_t version = 0;
  // The version at which each row's cells or glyphs were last written: what changed on a
  // screen can be told in the order it was written.
  std::array<std::uint64_t, kTextRows> row_written{};

  Cell& At(int r, int c) { return cells[(r - 1) * kTextColumns + (c - 1)]; }
  const Cell& At(int r, int c) const { return cells[(r - 1) * kTextColumns + (c - 1)]; }
  std::uint8_t& Pixel(int x, int y) { return pixels[y * kPixelWidth + x]; }
  std::uint8_t Pixel(int x, int y) const { return pixels[y * kPixelWidth + x]; }
};

}  // namespace zorvan
