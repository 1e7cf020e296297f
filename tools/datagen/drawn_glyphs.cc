// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/drawn_glyphs.h"

#include <cmath>
#include <numbers>

namespace zorvan::datagen {
namespace {

// The colours of the EGA palette used here.
constexpr std::uint8_t kBlue = 1, kGreen = 2, kBrown = 6, kGrey = 7, kLightGreen = 10,
                       kLightCyan = 11, kLightRed = 12, kYellow = 14, kWhite = 15;

double Mod(double a, double m) { return a - m * std::floor(a / m); }

// The pillar that the border pieces share: two gold rails, so that a column of them is one.
void Rails(Painter& p) {
  p.Box(2, 0, 4, 24, kYellow);
  p.Box(20, 0, 22, 24, kYellow);
}

void Cord(Painter& p) { p.Box(11, 0, 13, 24, kBrown); }

// The same band lying down, for the piece at the foot of the screen.
void Band(Painter& p, double x0, double x1) {
  p.Box(x0, 6, x1, 8, kYellow);
  p.Box(x0, 16, x1, 18, kYellow);
  p.Box(x0, 11, x1, 13, kBrown);
}

// The sign of yin and yang, turned by `turn` half-turns, radius r around (12, 12).
void Taiji(Painter& p, double r, int turn, std::uint8_t yang, std::uint8_t yin, std::uint8_t rim) {
  const double s = turn % 2 == 0 ? 1 : -1;
  p.Disc(12, 12, r + 1, rim);
  p.Fill(
      [=](double x, double y) {
        const double dx = s * (x - 12), dy = s * (y - 12);
        if (dx * dx + dy * dy > r * r) return false;
        const double h = r / 2;
        const bool upper = dx * dx + (dy + h) * (dy + h) <= h * h;
        const bool lower = dx * dx + (dy - h) * (dy - h) <= h * h;
        return upper || (dx >= 0 && !lower);
      },
      yang);
  p.Fill(
      [=](double x, double y) {
        const double dx = s * (x - 12), dy = s * (y - 12);
        if (dx * dx + dy * dy > r * r) return false;
        const double h = r / 2;
        const bool upper = dx * dx + (dy + h) * (dy + h) <= h * h;
        const bool lower = dx * dx + (dy - h) * (dy - h) <= h * h;
        return !(upper || (dx >= 0 && !lower));
      },
      yin);
  const double h = r / 2, eye = r / 5.5;
  p.Disc(12, 12 - s * h, eye, yin);
  p.Disc(12, 12 + s * h, eye, yang);
}

}  // namespace

void Painter::Fill(const std::function<bool(double x, double y)>& inside, std::uint8_t colour) {
  shapes_.push_back({inside, colour});
  for (int py = 0; py < kGlyphSize; ++py) {
    for (int px = 0; px < kGlyphSize; ++px) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          if (inside(px + (sx + 0.5) / 4, py + (sy + 0.5) / 4)) ++hits;
        }
      }
      if (hits >= 8) image_.At(px, py) = colour;
    }
  }
}

void Painter::Disc(double cx, double cy, double r, std::uint8_t colour) {
  Fill([=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
       colour);
}

void Painter::Ring(double cx, double cy, double inner, double outer, std::uint8_t colour) {
  Fill(
      [=](double x, double y) {
        const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= outer * outer && d >= inner * inner;
      },
      colour);
}

void Painter::Box(double x0, double y0, double x1, double y1, std::uint8_t colour) {
  Fill([=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, colour);
}

GlyphImage TrigramFigure(int value, BarColours colours) {
  Painter p;
  for (int row = 0; row < 3; ++row) {
    // Row 0 is the top line, the last of the three.
    const bool yang = (value >> row) & 1;
    const int top = 1 + 8 * row;
    p.Box(1, top, 23, top + 5, colours.face);
    p.Box(1, top + 4, 23, top + 5, colours.edge);
    if (!yang) p.Box(10, top, 14, top + 5, 0);
  }
  return p.Image();
}

GlyphImage Ornament(char letter) { return OrnamentDrawing(letter).Image(); }

Painter OrnamentDrawing(char letter) {
  Painter p;
  switch (letter) {
    case 'A':  // the moon, left of the turning sign
      p.Fill(
          [](double x, double y) {
            const bool in = (x - 11) * (x - 11) + (y - 12) * (y - 12) <= 9.5 * 9.5;
            const bool out = (x - 15.5) * (x - 15.5) + (y - 10) * (y - 10) <= 8.5 * 8.5;
            return in && !out;
          },
          kLightCyan);
      p.Fill(
          [](double x, double y) {
            const bool in = (x - 11) * (x - 11) + (y - 12) * (y - 12) <= 9.5 * 9.5;
            const bool out = (x - 14) * (x - 14) + (y - 10.5) * (y - 10.5) <= 9.2 * 9.2;
            return in && !out;
          },
          kWhite);
      break;
    case 'B':  // the sun, right of it
      for (int k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4;
        p.Fill(
            [=](double x, double y) {
              const double dx = x - 12, dy = y - 12;
              const double along = dx * std::cos(a) + dy * std::sin(a);
              const double across = -dx * std::sin(a) + dy * std::cos(a);
              return along >= 7.5 && along <= 11.5 && std::abs(across) <= 1.6 - along * 0.08;
            },
            kLightRed);
      }
      p.Disc(12, 12, 6.5, kYellow);
      p.Ring(12, 12, 5, 6.5, kBrown);
      break;
    case 'C':  // the eight trigrams round the sign, for the farewell
      p.Fill(
          [](double x, double y) {
            const double dx = std::abs(x - 12), dy = std::abs(y - 12);
            const double octagon = std::max({dx, dy, (dx + dy) / std::numbers::sqrt2});
            return octagon <= 11.8 && octagon >= 9.6;
          },
          kYellow);
      Taiji(p, 7, 0, kWhite, kBlue, kGrey);
      break;
    case 'D':  // column pieces that stack: rising stripes
      Rails(p);
      p.Fill([](double x, double y) { return x >= 4 && x < 20 && Mod(x + y, 8) < 3; }, kLightRed);
      break;
    case 'E':  // falling stripes
      Rails(p);
      p.Fill([](double x, double y) { return x >= 4 && x < 20 && Mod(x - y, 8) < 3; }, kLightRed);
      break;
    case 'F':  // the square earth, below the sign
      p.Box(2, 2, 22, 22, kYellow);
      p.Box(5, 5, 19, 19, 0);
      p.Box(8, 8, 16, 16, kBrown);
      p.Box(10, 10, 14, 14, kYellow);
      break;
    case 'G':  // the round heaven, above it: a disc of jade with its hole
      p.Ring(12, 12, 4, 11, kLightGreen);
      p.Ring(12, 12, 4, 5.5, kGreen);
      p.Ring(12, 12, 9.5, 11, kGreen);
      break;
    case 'J':  // the plain length of the column
      Rails(p);
      Cord(p);
      break;
    case 'K':  // a ring on the cord
      Rails(p);
      Cord(p);
      p.Disc(12, 12, 8, 0);
      p.Ring(12, 12, 5, 8, kYellow);
      p.Disc(12, 12, 3, kLightRed);
      break;
    case 'L':  // a lozenge on the cord
      Rails(p);
      Cord(p);
      p.Fill([](double x, double y) { return std::abs(x - 12) + std::abs(y - 12) <= 8.5; },
             kLightRed);
      p.Fill([](double x, double y) { return std::abs(x - 12) + std::abs(y - 12) <= 4.5; },
             kYellow);
      break;
    case 'V':  // the turning sign, two frames half a turn apart
    case 'W':
      Taiji(p, 10.5, letter == 'V' ? 0 : 1, kWhite, kBlue, kGrey);
      break;
    case 'X':  // the band at the foot: its left end, curled
      Band(p, 12, 24);
      p.Disc(9, 12, 8.5, 0);
      p.Ring(9, 12, 5.5, 8.5, kYellow);
      p.Disc(9, 12, 3, kLightRed);
      break;
    case 'Y':  // its middle, with a lozenge
      Band(p, 0, 24);
      p.Fill([](double x, double y) { return std::abs(x - 12) + std::abs(y - 12) <= 10.5; }, 0);
      p.Fill([](double x, double y) { return std::abs(x - 12) + std::abs(y - 12) <= 9.5; },
             kLightRed);
      p.Disc(12, 12, 4, kYellow);
      break;
    case 'Z':  // its right end
      Band(p, 0, 12);
      p.Disc(15, 12, 8.5, 0);
      p.Ring(15, 12, 5.5, 8.5, kYellow);
      p.Disc(15, 12, 3, kLightRed);
      break;
    default:
      break;
  }
  return p;
}

}  // namespace zorvan::datagen
