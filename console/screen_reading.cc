// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/screen_reading.h"

#include <algorithm>

#include "console/cp437.h"

namespace zorvan {
namespace {

const std::string kBlock(1, '\xDF');  // ▀ in code page 437
const std::string kYangBar =
    kBlock + kBlock + kBlock + kBlock + kBlock + kBlock + kBlock + kBlock + kBlock;
const std::string kYinBar = kBlock + kBlock + kBlock + "   " + kBlock + kBlock + kBlock;

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The first bar in row from pos: where it starts and whether it is yang.
struct Bar {
  std::size_t at = std::string::npos;
  bool yang = false;
};

Bar FindBar(const std::string& row, std::size_t pos) {
  const std::size_t yang = row.find(kYangBar, pos);
  const std::size_t yin = row.find(kYinBar, pos);
  if (yang == std::string::npos && yin == std::string::npos) return {};
  if (yin == std::string::npos || (yang != std::string::npos && yang < yin)) return {yang, true};
  return {yin, false};
}

bool IsNumber(const std::string& text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Removes mark from text when it is there; tells whether it was.
bool Take(std::string& text, const std::string& mark) {
  const std::size_t at = text.find(mark);
  if (at == std::string::npos) return false;
  text.erase(at, mark.size());
  return true;
}

struct Piece {
  int column = 0;  // from 1
  std::string text;
};

std::string GlyphSaid(const GlyphText& g) {
  switch (g.kind) {
    case GlyphKind::kLetter:
      return g.text;
    case GlyphKind::kCharacter:
      return g.words.empty() ? g.text : g.text + " (" + g.words + ")";
    case GlyphKind::kFigure:
      return g.words.empty() ? g.text : g.text + " " + g.words;
  }
  return g.text;
}

// The glyphs of one row as pieces: letters drawn edge to edge make one word, a glyph's width
// left empty between two letters a blank.
std::vector<Piece> GlyphPieces(const std::vector<const GlyphText*>& glyphs) {
  std::vector<Piece> pieces;
  const GlyphText* last = nullptr;
  for (const GlyphText* g : glyphs) {
    const bool joins = last != nullptr && last->kind == GlyphKind::kLetter &&
                       g->kind == GlyphKind::kLetter && last->y == g->y &&
                       g->x >= last->x + last->width && g->x <= last->x + 2 * last->width;
    if (joins) {
      if (g->x > last->x + last->width) pieces.back().text += ' ';
      pieces.back().text += g->text;
    } else {
      pieces.push_back({g->x / kCellWidth + 1, GlyphSaid(*g)});
    }
    last = g;
  }
  return pieces;
}

bool IsDrawing(unsigned char c) { return c >= 0xB0 && c <= 0xDF; }

// Rules and frames drawn with the box characters say nothing: a run of two or more of them is
// left out, with the pointer (► ◄) that may end it, and the brackets around the Enter key
// drawn as (◄──┘) after its name.
std::string WithoutDrawing(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i;
    while (end < text.size() && IsDrawing(static_cast<unsigned char>(text[end]))) ++end;
    if (end - i >= 2) {
      if (end < text.size() && (text[end] == '\x10' || text[end] == '\x11')) ++end;
      const bool enter_key = !out.empty() && out.back() == '\x11' && text[end - 1] == '\xD9';
      if (!out.empty() && out.back() == '\x11') out.pop_back();
      if (enter_key && out.ends_with('(') && end < text.size() && text[end] == ')') {
        out.pop_back();
        ++end;
      }
      i = end;
      continue;
    }
    out += text[i++];
  }
  return out;
}

// The sides of a frame (║ │) at the ends of a piece say nothing either.
std::string WithoutFrameSides(std::string text) {
  auto side = [](char c) { return c == '\xBA' || c == '\xB3'; };
  while (!text.empty() && (side(text.front()) || text.front() == ' ')) text.erase(0, 1);
  while (!text.empty() && (side(text.back()) || text.back() == ' ')) text.pop_back();
  return text;
}

// The text cells of a row as pieces, broken where three blanks or more stand between words.
std::vector<Piece> TextPieces(const std::string& row) {
  std::vector<Piece> pieces;
  std::size_t pos = 0;
  while ((pos = row.find_first_not_of(' ', pos)) != std::string::npos) {
    std::size_t end = row.find("   ", pos);
    if (end == std::string::npos) end = row.size();
    pieces.push_back({static_cast<int>(pos) + 1, Trim(row.substr(pos, end - pos))});
    pos = end;
  }
  return pieces;
}

bool Blinks(const Screen& screen, int row) {
  for (int column = 1; column <= kTextColumns; ++column) {
    const Cell& cell = screen.At(row, column);
    if (cell.ch != ' ' && cell.ch != 0 && cell.ch != 255 && (cell.attr & 0x80) != 0) return true;
  }
  return false;
}

}  // namespace

std::string BarsInWords(const std::string& cp437_row) {
  const Bar bar = FindBar(cp437_row, 0);
  if (bar.at == std::string::npos) return cp437_row;
  std::string before = Trim(cp437_row.substr(0, bar.at));
  std::string after = cp437_row.substr(bar.at + kYangBar.size());
  std::string said;
  if (before.starts_with("Tr.")) before = Trim(before.substr(3));
  if (IsNumber(before)) {
    said = "Trait " + before + " : ";
  } else if (!before.empty()) {
    said = before + " ";
  }
  said += bar.yang ? "yang" : "yin";
  const Bar second = FindBar(after, 0);
  if (second.at != std::string::npos && Take(after, " ( Mutation )")) {
    after.erase(second.at, kYangBar.size());
    Take(after, "\x1A");  // the arrow → between the two bars
    said += ", mutable, en mutation";
  } else if (Take(after, " ( Trait immuable )")) {
    said += ", mutable, immuable";
  }
  after = Trim(after);
  if (!after.empty()) said += " " + BarsInWords(after);
  return said;
}

std::array<std::string, kTextRows> ReadingRows(const Screen& screen) {
  std::array<std::vector<const GlyphText*>, kTextRows> glyph_rows;
  for (const GlyphText& g : screen.glyphs) {
    if (g.kind == GlyphKind::kFigure && g.words.empty()) continue;  // the rest of a figure
    const int row = g.y / kCellHeight;
    if (g.y >= 0 && row < kTextRows && g.x >= 0 && g.x < kPixelWidth) {
      glyph_rows[row].push_back(&g);
    }
  }
  std::array<std::string, kTextRows> rows;
  for (int row = 1; row <= kTextRows; ++row) {
    std::string cp437;
    for (int column = 1; column <= kTextColumns; ++column) {
      const std::uint8_t ch = screen.At(row, column).ch;
      cp437 += static_cast<char>(ch == 0 || ch == 255 ? ' ' : ch);
    }
    auto& glyphs = glyph_rows[row - 1];
    std::ranges::stable_sort(glyphs, [](const GlyphText* a, const GlyphText* b) {
      return a->y != b->y ? a->y < b->y : a->x < b->x;
    });
    std::vector<Piece> pieces;
    // A figure's row is its line in words, wherever its number and bar stand.
    if (FindBar(cp437, 0).at != std::string::npos) cp437 = BarsInWords(cp437);
    for (Piece& p : TextPieces(cp437)) {
      std::string text = Trim(WithoutFrameSides(WithoutDrawing(p.text)));
      if (!text.empty()) pieces.push_back({p.column, std::move(text)});
    }
    if (!glyphs.empty()) {
      // Pieces in reading order: a row's text is in code page 437 until here.
      for (Piece& p : pieces) p.text = Utf8FromCp437(p.text);
      for (Piece& p : GlyphPieces(glyphs)) pieces.push_back(std::move(p));
      std::ranges::stable_sort(pieces, {}, &Piece::column);
    } else {
      for (Piece& p : pieces) p.text = Utf8FromCp437(p.text);
    }
    std::string said;
    for (const Piece& p : pieces) said += (said.empty() ? "" : "  ") + p.text;
    if (!said.empty() && Blinks(screen, row)) said = "(clignotant) " + said;
    rows[row - 1] = said;
  }
  return rows;
}

std::vector<std::string> ScreenNarrator::NewLines(const Screen& screen) {
  const auto rows = ReadingRows(screen);
  int kept = 0;
  int before = 0;
  for (int r = 0; r < kTextRows; ++r) {
    if (last_[r].empty()) continue;
    ++before;
    if (rows[r] == last_[r]) ++kept;
  }
  const bool whole = screen.mode != last_mode_ || before == 0 || kept * 2 < before;
  std::vector<std::string> lines;
  // Every screen starts with an empty line, which sets it apart from what was said before.
  if (whole) lines.push_back("");
  // A whole screen is read from the top; the rows that changed on a screen that stands, in
  // the order they were written (a result before the question written after it).
  std::array<int, kTextRows> order{};
  for (int r = 0; r < kTextRows; ++r) order[r] = r;
  if (!whole) {
    std::ranges::stable_sort(order, {}, [&](int r) { return screen.row_written[r]; });
  }
  for (const int r : order) {
    if (rows[r].empty() || (!whole && rows[r] == last_[r])) continue;
    lines.push_back(rows[r]);
  }
  if (lines.size() == 1 && whole) lines.clear();
  last_ = rows;
  last_mode_ = screen.mode;
  return lines;
}

}  // namespace zorvan
