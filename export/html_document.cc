// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <cstdint>

#include "console/cp437.h"
#include "console/png/png.h"
#include "console/render.h"
#include "export/appendix.h"
#include "export/base64.h"
#include "export/html_escape.h"
#include "export/screen_notes.h"

namespace zorvan {

namespace {

// Builds the HTML appendix of a sheet: the screens of its reading, then the cited pages of the
// book. AppendixHtml goes through the screens in order and sends graphics screens to a PNG held
// inside the page, and the others to coloured text. The colour classes that text uses are defined
// by AppendixStyle, so the style must stand in the same page. Text from screens, notes and book
// pages is escaped on its way into the markup.
std::string Escaped(std::string_view text) { return EscapedHtml(text); }

// Six hexadecimal digits, highest first: the shifts 20, 16, 12, 8, 4 and 0 turn 0x00AA55 into
// "#00aa55".
std::string Hex(std::uint32_t rgb) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex = "#";
  for (int shift = 20; shift >= 0; shift -= 4) hex += kDigits[(rgb >> shift) & 0xF];
  return hex;
}

std::string StyleSheet() {
  std::string css = R"(
section.appendix { font-family: "DejaVu Sans", sans-serif; }
section.appendix > h2 { font-size: 1.2em; }
section.screen { margin: 1.5em 0; }
section.screen h3, section.book h3 { font-size: 1em; margin: 0 0 .4em; }
pre.ega { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; font-size: 15px;
  line-height: 1.2; margin: 0; padding: 0; display: inline-block; white-space: pre;
  font-variant-ligatures: none; }
pre.ega span { display: inline; }
.graphic { display: flex; flex-wrap: wrap; gap: 1em; align-items: flex-start; }
.graphic img { width: 640px; max-width: 100%; height: auto; image-rendering: pixelated;
  border: 1px solid #888; }
.graphic .beside { flex: 1 1 24em; min-width: 18em; }
.characters { list-style: none; padding: 0; margin: 0; }
.characters li { margin: .3em 0; }
.glyph { font-size: 2em; vertical-align: middle; margin-right: .3em; }
section.book article { margin: 1em 0; }
section.book pre { font-family: "DejaVu Sans Mono", monospace; font-size: 12px; white-space: pre;
  margin: 0; }
@media print {
  section.appendix { break-before: page; }
  section.screen { margin: 0; break-after: page; break-inside: avoid; }
  pre.ega { font-size: 10.6pt; }
  .graphic { display: block; }
  .graphic img { width: 100%; }
  .glyph { font-size: 1.6em; }
  section.book { break-before: page; }
  section.book article { break-inside: avoid; margin: 0; }
  section.book article + article { break-before: page; }
  section.book h3 { break-after: avoid; }
  section.book pre { font-size: 8pt; line-height: 1.15; }
  pre { break-inside: avoid; }
}
)";
  // The classes are named by colour number so that TextScreen can form them straight from a cell's
  // attribute. The low four bits give f0 to f15, the next three b0 to b7; attribute 0x1E becomes
  // "f14 b1".
  for (int i = 0; i < 16; ++i) {
    css += ".f" + std::to_string(i) + "{color:" + Hex(EgaColour(i)) + "}";
  }
  css += "\n";
  for (int i = 0; i < 8; ++i) {
    css += ".b" + std::to_string(i) + "{background:" + Hex(EgaColour(i)) + "}";
  }
  return css + "\n";
}

// The cells of a text screen, a span for each run of one attribute.
std::string TextScreen(const Screen& screen) {
  // The screen's own background under the rows, so that no gap shows between them.
  std::array<int, 8> backgrounds{};
  // The mask drops the top bit, which marks blinking, so the index stays between 0 and 7.
  for (const Cell& cell : screen.cells) ++backgrounds[(cell.attr >> 4) & 0x07];
  // When two backgrounds cover equally many cells, max_element returns the first, so the lower
  // colour number wins.
  const auto most = std::ranges::max_element(backgrounds) - backgrounds.begin();
  std::string html = "<pre class=\"ega b" + std::to_string(most) + "\">";
  for (int r = 1; r <= kTextRows; ++r) {
    int c = 1;
    while (c <= kTextColumns) {
      // The attribute is read from the cell at c, so the loop below takes at least that cell and c
      // moves on. A row of one colour gives a single span; a change of attribute starts another.
      const std::uint8_t attr = screen.At(r, c).attr;
      std::string bytes;
      for (; c <= kTextColumns && screen.At(r, c).attr == attr; ++c) {
        const std::uint8_t ch = screen.At(r, c).ch;
        // A zero byte is a blank cell. It becomes a space before the conversion, so that the
        // columns after it keep their place.
        bytes += static_cast<char>(ch == 0 ? ' ' : ch);
      }
      // Blinking text is shown steady, as the suite shows it without blinking.
      html += "<span class=\"f" + std::to_string(attr & 0x0F) + " b" +
              std::to_string((attr >> 4) & 0x07) + "\">" + Escaped(Utf8FromCp437(bytes)) +
              "</span>";
    }
    // The line end goes between rows and not after the last, so the block gains no empty row at
    // its foot.
    if (r < kTextRows) html += "\n";
  }
  return html + "</pre>\n";
}

std::string PngDataUri(const Screen& screen) {
  std::array<std::uint32_t, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = EgaColour(i);
  RenderOptions options;
  // A still picture can show one phase of the blinking; this picks the one with blink_on set.
  options.blink_on = true;
  const std::vector<std::uint8_t> png =
      EncodeIndexedPng(kPixelWidth, kPixelHeight, RenderIndices(screen, options), palette);
  return "data:image/png;base64," + Base64(png);
}

// The picture once; its cells' text, and what its glyphs stand for, are the picture's
// alternative text, and the glyphs are told beside it as characters.
std::string GraphicsScreen(const Screen& screen, std::size_t number,
                           const std::vector<CharacterNote>& notes) {
  // The alternative text takes one line for each row that is not empty, then one for each note, so
  // a reader without the picture still gets its content.
  std::string alt = "Écran graphique " + std::to_string(number) + " :";
  for (const std::string& row : TrimmedRowsOf(screen)) {
    if (!row.empty()) alt += "\n" + row;
  }
  for (const CharacterNote& note : notes) {
    alt += (note.figure ? "\nfigure " : "\ncaractère ") + note.character + " " + note.words;
  }
  // The alternative text comes from the screen and may hold quotes. Escaping turns them into
  // references, so they cannot end the attribute early.
  std::string html = "<div class=\"graphic\"><img src=\"" + PngDataUri(screen) +
                     "\" width=\"640\" height=\"350\" alt=\"" + Escaped(alt) + "\">\n";
  if (!notes.empty()) {
    html += "<ul class=\"characters\">\n";
    for (const CharacterNote& note : notes) {
      // Figures carry no language. Characters are marked as Chinese and their words as pinyin,
      // which lets the browser choose fonts and a voice for them.
      html += note.figure ? "<li><span class=\"glyph figure\">" + Escaped(note.character) +
                                "</span> " + Escaped(note.words) + "</li>\n"
                          : "<li><span class=\"glyph hanzi\" lang=\"zh-Hant\">" +
                                Escaped(note.character) + "</span> <span lang=\"zh-Latn-pinyin\">" +
                                Escaped(note.words) + "</span></li>\n";
    }
    html += "</ul>\n";
  }
  return html + "</div>\n";
}

}  // namespace

std::string AppendixStyle() { return StyleSheet(); }

// The id is the prefix for the anchors inside, which keeps them distinct when many sheets share a
// page: "consultation-3" gives "consultation-3-ecran-1". It goes in unescaped, so it must be plain
// attribute text.
std::string AppendixHtml(const std::vector<Screen>& screens, const std::vector<BookPage>& pages,
                         const std::string& id) {
  std::string html = "<section class=\"appendix\" id=\"" + id + "-ecrans\">\n";
  html += "<h2>Les écrans de la lecture</h2>\n";
  const std::size_t count = screens.size();
  // The notes are worked out for all the screens in one call and then read by the same index as
  // the screens.
  const std::vector<std::vector<CharacterNote>> characters = CharactersOfScreens(screens);
  for (std::size_t i = 0; i < count; ++i) {
    const Screen& screen = screens[i];
    const bool graphics = screen.mode == kGraphicsMode;
    html += "<section class=\"screen" + std::string(graphics ? " graphics" : " text") + "\" id=\"" +
            id + "-ecran-" + std::to_string(i + 1) + "\">\n<h3>Écran " + std::to_string(i + 1) +
            " sur " + std::to_string(count) + (graphics ? " (graphique)" : "") + "</h3>\n";
    // Screen numbers shown start at 1 while the index starts at 0, hence i + 1.
    html += graphics ? GraphicsScreen(screen, i + 1, characters[i]) : TextScreen(screen);
    html += "</section>\n";
  }
  if (!pages.empty()) {
    html += "<section class=\"book\">\n<h3>Le Livre : les pages citées</h3>\n";
    for (const BookPage& page : pages) {
      std::string rows;
      // The rows are joined first and escaped together; the pre element keeps their line ends and
      // spacing.
      for (const std::string& row : page.rows) rows += row + "\n";
      html += "<article class=\"book-page\" id=\"" + id + "-page-" + std::to_string(page.number) +
              "\"><h3>Page " + std::to_string(page.number) + "</h3>\n<pre>" + Escaped(rows) +
              "</pre></article>\n";
    }
    html += "</section>\n";
  }
  return html + "</section>\n";
}

}  // namespace zorvan
