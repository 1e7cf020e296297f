// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics mode in half blocks: each terminal cell shows two pixels of a scaled picture,
// the upper one as the colour of "▀", the lower one as the cell's background.
#include <algorithm>
#include <array>

#include "console/cp437.h"
#include "console/devices/terminal/glyph_labels.h"
#include "console/devices/terminal/text_frame.h"
#include "console/render.h"

namespace zorvan {
namespace {

constexpr char32_t kUpperHalf = U'\u2580';

// The largest whole multiple of the screen's 80x25 cells that the terminal holds, centred: each
// text row then falls on the same row of every cell it covers, so the lines of text keep even
// spaces between them.
struct Area {
  int top = 0, left = 0, rows = kTextRows, columns = kTextColumns;
};

// Past this the picture has no more pixels to show: 560x175 cells, a cell for each pixel
// across (nearly) and for each two down.
constexpr int kMostScale = std::min(kPixelWidth / kTextColumns, kPixelHeight / (2 * kTextRows));

Area FitArea(TerminalSize size) {
  const int scale =
      std::clamp(std::min(size.columns / kTextColumns, size.rows / kTextRows), 1, kMostScale);
  Area area;
  area.columns = std::min(kTextColumns * scale, size.columns);
  area.rows = std::min(kTextRows * scale, size.rows);
  area.top = (size.rows - area.rows) / 2;
  area.left = (size.columns - area.columns) / 2;
  return area;
}

// A figure's lines read in half blocks from three times the 80x25 cells up: a yin line's gap
// is then two columns wide.
FigureShown FiguresAt(const Area& area) {
  return area.columns >= 3 * kTextColumns ? FigureShown::kPicture : FigureShown::kSign;
}

// The pixel span [first, last) of part n of count equal parts of length.
std::pair<int, int> Span(int n, int count, int length) {
  const int first = n * length / count;
  const int last = std::max(first + 1, (n + 1) * length / count);
  return {std::min(first, length - 1), std::min(last, length)};
}

std::uint32_t Average(const std::vector<std::uint8_t>& pixels,
                      const std::array<std::uint32_t, 16>& palette, std::pair<int, int> xs,
                      std::pair<int, int> ys) {
  std::uint32_t r = 0, g = 0, b = 0, count = 0;
  for (int y = ys.first; y < ys.second; ++y) {
    for (int x = xs.first; x < xs.second; ++x) {
      const std::uint32_t rgb = palette[pixels[y * kPixelWidth + x] & 15];
      r += (rgb >> 16) & 0xFF;
      g += (rgb >> 8) & 0xFF;
      b += rgb & 0xFF;
      ++count;
    }
  }
  if (count == 0) return 0;
  return ((r / count) << 16) | ((g / count) << 8) | (b / count);
}

// The colour behind a text cell's character: the commonest colour of its pixels other than
// the character's own, or the cell's background when the character fills it.
int BehindText(const std::vector<std::uint8_t>& pixels, int row, int column, int foreground,
               int background) {
  std::array<int, 16> counts{};
  for (int y = (row - 1) * kCellHeight; y < row * kCellHeight; ++y) {
    for (int x = (column - 1) * kCellWidth; x < column * kCellWidth; ++x) {
      ++counts[pixels[y * kPixelWidth + x] & 15];
    }
  }
  if (foreground >= 0) counts[foreground & 15] = 0;
  const auto most = std::ranges::max_element(counts);
  return *most == 0 ? background : static_cast<int>(most - counts.begin());
}

bool IsText(const Cell& cell) { return cell.ch != ' ' && cell.ch != 0 && cell.ch != 255; }

// A run of text on one row: its cells first..last (1-based), with single blanks inside.
struct Run {
  int first, last;
};

std::vector<Run> TextRuns(const Screen& screen, int row) {
  std::vector<Run> runs;
  int column = 1;
  while (column <= kTextColumns) {
    if (!IsText(screen.At(row, column))) {
      ++column;
      continue;
    }
    Run run{column, column};
    while (run.last < kTextColumns) {
      if (IsText(screen.At(row, run.last + 1))) {
        ++run.last;
      } else if (run.last + 2 <= kTextColumns && IsText(screen.At(row, run.last + 2))) {
        run.last += 2;
      } else {
        break;
      }
    }
    runs.push_back(run);
    column = run.last + 1;
  }
  return runs;
}

// Where a text cell lands in the terminal. A run of text starts where its first cell falls in
// the scaled picture and keeps its characters side by side, so that it reads as text.
struct TextPlacer {
  Area area;

  int RowOf(int row) const {
    return area.top + std::min(area.rows - 1, (2 * (row - 1) + 1) * area.rows / (2 * kTextRows));
  }
  int ScaledColumn(int column) const {
    return area.left + (column - 1) * area.columns / kTextColumns;
  }
  // The column of the cell, or of the place just after a run (where the typing cursor stands).
  int ColumnOf(int column, const std::vector<Run>& runs) const {
    for (const Run& run : runs) {
      if (column >= run.first && column <= run.last + 1) {
        return std::min(area.left + area.columns - 1, ScaledColumn(run.first) + column - run.first);
      }
    }
    return ScaledColumn(column);
  }
};

// The glyph labels centred where their glyphs stand, on the row of their middle, over the
// picture but never over the screen's text: a label that would cover a character of it is
// left out, as is one wider than the area.
void PlaceGlyphLabels(const Screen& screen, FigureShown figures, const Area& area,
                      const std::array<std::uint32_t, 16>& palette, const TextPlacer& placer,
                      TermFrame& frame) {
  for (const GlyphLabel& label : GlyphLabels(screen, figures)) {
    // A wide label (Chinese characters) takes two columns a character.
    const int width = static_cast<int>(label.text.size()) * (label.wide ? 2 : 1);
    if (width > area.columns) continue;
    const int centre = area.left + label.centre_x * area.columns / kPixelWidth;
    const int start = std::clamp(centre - width / 2, area.left, area.left + area.columns - width);
    const int row = placer.RowOf(label.row);
    bool free = true;
    for (int i = 0; i < width; ++i) {
      const char32_t ch = frame.At(row, start + i).ch;
      free = free && (ch == U' ' || ch == kUpperHalf);
    }
    if (!free) continue;
    for (int i = 0; i < width; ++i) {
      TermCell& cell = frame.At(row, start + i);
      cell.ch = label.wide ? (i % 2 == 0 ? label.text[i / 2] : kWideTail) : label.text[i];
      cell.foreground = TermColour::Rgb(palette[label.foreground & 15]);
      cell.background = TermColour::Rgb(palette[label.background & 15]);
      cell.blink = false;
    }
  }
}

}  // namespace

TermFrame ComposeBlockFrame(const Screen& screen, const std::vector<std::uint8_t>& pixels,
                            TerminalSize size) {
  const Area area = FitArea(size);
  TermFrame frame(size, {area.top, area.left, area.rows, area.columns});
  if (pixels.size() != static_cast<std::size_t>(kPixelWidth) * kPixelHeight) return frame;
  std::array<std::uint32_t, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = EgaColour(i);

  // The text is shown as text: the picture beneath it loses the characters' pixels, so that
  // scaled up they leave no trace beside the words.
  std::array<int, kTextRows * kTextColumns> behind{};
  std::vector<std::uint8_t> picture = pixels;
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      if (!IsText(cell)) continue;
      const int foreground = cell.attr & 15;
      const int colour = BehindText(pixels, row, column, foreground, (cell.attr >> 4) & 7);
      behind[(row - 1) * kTextColumns + (column - 1)] = colour;
      for (int y = (row - 1) * kCellHeight; y < row * kCellHeight; ++y) {
        for (int x = (column - 1) * kCellWidth; x < column * kCellWidth; ++x) {
          std::uint8_t& pixel = picture[y * kPixelWidth + x];
          if (pixel == foreground) pixel = static_cast<std::uint8_t>(colour);
        }
      }
    }
  }

  // The letters and characters of the glyph fonts are shown as text too; the figures as well
  // while the picture is too small for their lines (yin's gap) to show; the ornaments stay.
  const FigureShown figures = FiguresAt(area);
  EraseLabelledGlyphs(screen, figures, picture);

  for (int row = 0; row < area.rows; ++row) {
    const auto upper = Span(2 * row, 2 * area.rows, kPixelHeight);
    const auto lower = Span(2 * row + 1, 2 * area.rows, kPixelHeight);
    for (int column = 0; column < area.columns; ++column) {
      const auto xs = Span(column, area.columns, kPixelWidth);
      const std::uint32_t top = Average(picture, palette, xs, upper);
      const std::uint32_t bottom = Average(picture, palette, xs, lower);
      TermCell& cell = frame.At(area.top + row, area.left + column);
      cell.background = TermColour::Rgb(bottom);
      if (top != bottom) {
        cell.ch = kUpperHalf;
        cell.foreground = TermColour::Rgb(top);
      }
    }
  }

  const TextPlacer placer{area};
  for (int row = 1; row <= kTextRows; ++row) {
    const std::vector<Run> runs = TextRuns(screen, row);
    for (const Run& run : runs) {
      for (int column = run.first; column <= run.last; ++column) {
        const Cell& cell = screen.At(row, column);
        const int foreground = cell.attr & 15;
        const int background = IsText(cell)
                                   ? behind[(row - 1) * kTextColumns + (column - 1)]
                                   : BehindText(pixels, row, column, -1, (cell.attr >> 4) & 7);
        TermCell& shown = frame.At(placer.RowOf(row), placer.ColumnOf(column, runs));
        const char32_t ch = Cp437ToUnicode(cell.ch);
        shown.ch = ch == 0 || !IsText(cell) ? U' ' : ch;
        shown.foreground = TermColour::Rgb(palette[foreground]);
        shown.background = TermColour::Rgb(palette[background]);
        shown.blink = false;
      }
    }
    if (screen.typing && row == std::clamp(screen.row, 1, kTextRows)) {
      frame.cursor_row = placer.RowOf(row);
      frame.cursor_column = placer.ColumnOf(std::clamp(screen.column, 1, kTextColumns), runs);
    }
  }
  PlaceGlyphLabels(screen, figures, area, palette, placer, frame);
  return frame;
}

}  // namespace zorvan
