// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <cstdint>

#include "console/cp437.h"
#include "console/png/png.h"
#include "console/render.h"
#include "export/base64.h"
#include "export/document.h"
#include "export/screen_notes.h"

namespace zorvan {

namespace {

// Lays a reading out as one HTML page with its styles and images inside it. HtmlDocument writes
// the heading, then each screen in order, then the cited pages; a screen in graphics mode becomes
// a PNG with its text beside it, any other becomes coloured text. The colours of both come from
// EgaColour. The page is built by joining strings, so text from the consultation, the screens and
// the book passes through Escaped, which also replaces the double quote because the alt text
// stands inside quotes.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Takes six hex digits from the highest down, so leading zeros stay: 0x0000AA gives "#0000aa".
// Bits above the lowest 24 are ignored.
std::string Hex(std::uint32_t rgb) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex = "#";
  for (int shift = 20; shift >= 0; shift -= 4) hex += kDigits[(rgb >> shift) & 0xF];
  return hex;
}

// Joins the fixed rules with colour classes generated from the palette, f0 to f15 for text and b0
// to b7 for backgrounds. TextScreen builds the same class names from each cell's attribute, so the
// two must change together.
std::string StyleSheet() {
  std::string css = R"(
:root { color-scheme: light; }
body { font-family: "DejaVu Sans", sans-serif; margin: 1.5em; color: #000; background: #fff; }
header h1 { font-size: 1.4em; margin: 0 0 .4em; }
header p { margin: .15em 0; }
.question { font-size: 1.15em; font-weight: bold; }
.record { font-family: "DejaVu Sans Mono", monospace; font-size: .9em; }
section.screen { margin: 1.5em 0; }
section.screen h2, section.book h2 { font-size: 1em; margin: 0 0 .4em; }
pre.ega { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; font-size: 15px;
  line-height: 1.2; margin: 0; padding: 0; display: inline-block; white-space: pre;
  font-variant-ligatures: none; }
pre.ega span { display: inline; }
.graphic { display: flex; flex-wrap: wrap; gap: 1em; align-items: flex-start; }
.graphic img { width: 640px; max-width: 100%; height: auto; image-rendering: pixelated;
  border: 1px solid #888; }
.graphic .beside { flex: 1 1 24em; min-width: 18em; }
.graphic pre.cells { font-family: "DejaVu Sans Mono", monospace; font-size: 12px;
  white-space: pre-wrap; margin: 0 0 .6em; }
.characters { list-style: none; padding: 0; margin: 0; }
.characters li { margin: .3em 0; }
.glyph { font-size: 2em; vertical-align: middle; margin-right: .3em; }
section.book article { margin: 1em 0; }
section.book pre { font-family: "DejaVu Sans Mono", monospace; font-size: 12px; white-space: pre;
  margin: 0; }
@page { size: A4; margin: 12mm; }
@media print {
  body { margin: 0; }
  header { break-after: page; }
  section.screen { margin: 0; break-after: page; break-inside: avoid; }
  pre.ega { font-size: 10.6pt; }
  .graphic { display: block; }
  .graphic img { width: 100%; }
  .graphic pre.cells { font-size: 8pt; }
  .glyph { font-size: 1.6em; }
  section.book { break-before: page; }
  section.book article { break-inside: avoid; margin: 0; }
  section.book article + article { break-before: page; }
  section.book h2 { break-after: avoid; }
  section.book pre { font-size: 8pt; line-height: 1.15; }
  pre { break-inside: avoid; }
}
)";
  for (int i = 0; i < 16; ++i) {
    css += ".f" + std::to_string(i) + "{color:" + Hex(EgaColour(i)) + "}";
  }
  css += "\n";
  // Eight are enough, since TextScreen takes three bits of the attribute for the background but
  // four for the text: 0x1E gives f14 and b1.
  for (int i = 0; i < 8; ++i) {
    css += ".b" + std::to_string(i) + "{background:" + Hex(EgaColour(i)) + "}";
  }
  return css + "\n";
}

// The cells of a text screen, a span for each run of one attribute.
std::string TextScreen(const Screen& screen) {
  // The screen's own background under the rows, so that no gap shows between them.
  std::array<int, 8> backgrounds{};
  for (const Cell& cell : screen.cells) ++backgrounds[(cell.attr >> 4) & 0x07];
  // The commonest background wins; on a tie max_element gives the first, so the lower colour
  // number is taken.
  const auto most = std::ranges::max_element(backgrounds) - backgrounds.begin();
  std::string html = "<pre class=\"ega b" + std::to_string(most) + "\">";
  for (int r = 1; r <= kTextRows; ++r) {
    int c = 1;
    // Rows and columns count from 1. The inner loop always takes at least the cell whose attribute
    // it has just read, so the outer one moves on, and a run never crosses into the next row.
    while (c <= kTextColumns) {
      const std::uint8_t attr = screen.At(r, c).attr;
      std::string bytes;
      for (; c <= kTextColumns && screen.At(r, c).attr == attr; ++c) {
        const std::uint8_t ch = screen.At(r, c).ch;
        // A cell holding zero is written as a blank, which keeps its column without putting a NUL
        // in the page.
        bytes += static_cast<char>(ch == 0 ? ' ' : ch);
      }
      // Blinking text is shown steady, as the suite shows it without blinking.
      html += "<span class=\"f" + std::to_string(attr & 0x0F) + " b" +
              std::to_string((attr >> 4) & 0x07) + "\">" + Escaped(Utf8FromCp437(bytes)) +
              "</span>";
    }
    // No line end follows the last row, as the closing tag comes directly after it.
    if (r < kTextRows) html += "\n";
  }
  return html + "</pre>\n";
}

// The image travels inside its own address, so the page needs no second file. Base64 uses only
// letters, digits, "+", "/" and "=", none of which needs escaping in the attribute.
std::string PngDataUri(const Screen& screen) {
  std::array<std::uint32_t, 16> palette{};
  // The picture is stored as colour indices, so each colour must sit at its own number in the
  // palette.
  for (int i = 0; i < 16; ++i) palette[i] = EgaColour(i);
  RenderOptions options;
  options.blink_on = true;
  const std::vector<std::uint8_t> png =
      EncodeIndexedPng(kPixelWidth, kPixelHeight, RenderIndices(screen, options), palette);
  return "data:image/png;base64," + Base64(png);
}

// Puts the picture on the left and, beside it, the screen's text and a list of its characters,
// which is left out when there are no notes.
std::string GraphicsScreen(const Screen& screen, std::size_t number,
                           const std::vector<CharacterNote>& notes) {
  const std::vector<std::string> rows = TrimmedRowsOf(screen);
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  // The alt text names the screen and then each note in turn, as in "Écran graphique 3, caractère"
  // with the character and its words. It is gathered raw and escaped once, when it goes into the
  // tag.
  std::string alt = "Écran graphique " + std::to_string(number);
  for (const CharacterNote& note : notes) {
    alt += (note.figure ? ", figure " : ", caractère ") + note.character + " " + note.words;
  }
  std::string html = "<div class=\"graphic\"><img src=\"" + PngDataUri(screen) +
                     "\" width=\"640\" height=\"350\" alt=\"" + Escaped(alt) + "\">\n";
  html += "<div class=\"beside\"><pre class=\"cells\">" + Escaped(text) + "</pre>\n";
  if (!notes.empty()) {
    html += "<ul class=\"characters\">\n";
    for (const CharacterNote& note : notes) {
      // The language marks let a browser choose a Chinese font for the character and treat its
      // words as pinyin; a figure is in neither language and gets no mark.
      html += note.figure ? "<li><span class=\"glyph figure\">" + Escaped(note.character) +
                                "</span> " + Escaped(note.words) + "</li>\n"
                          : "<li><span class=\"glyph hanzi\" lang=\"zh-Hant\">" +
                                Escaped(note.character) + "</span> <span lang=\"zh-Latn-pinyin\">" +
                                Escaped(note.words) + "</span></li>\n";
    }
    html += "</ul>\n";
  }
  return html + "</div></div>\n";
}

}  // namespace

std::string HtmlDocument(const ReadingDocument& document) {
  const Consultation& consultation = document.consultation;
  const std::vector<std::string> heading = HeadingLines(consultation);
  std::string title = "ZORVAN : " + consultation.kind;
  if (!consultation.stamp.empty()) title += ", " + consultation.stamp;
  std::string html = "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n";
  html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  html += "<title>" + Escaped(title) + "</title>\n<style>" + StyleSheet() + "</style>\n";
  html += "</head>\n<body>\n<header>\n<h1>ZORVAN : une consultation du Livre des Mutations</h1>\n";
  for (const std::string& line : heading) {
    // The prefixes are those HeadingLines writes. If the wording changes there and not here, the
    // line still appears but loses its style.
    const bool question = line.starts_with("Question : ");
    const bool record = line.starts_with("Enregistrement ");
    html += std::string("<p") +
            (question ? " class=\"question\""
             : record ? " class=\"record\""
                      : "") +
            ">" + Escaped(line) + "</p>\n";
  }
  html += "</header>\n<main>\n";
  const std::size_t count = document.screens.size();
  // Worked out for all the screens together and then read by screen index, so the result must hold
  // one list for each screen, text screens included.
  const std::vector<std::vector<CharacterNote>> characters = CharactersOfScreens(document.screens);
  for (std::size_t i = 0; i < count; ++i) {
    const Screen& screen = document.screens[i];
    const bool graphics = screen.mode == kGraphicsMode;
    // The number counts from 1 in both the id and the title, so the first of twelve is "ecran-1"
    // and "Écran 1 sur 12".
    html += "<section class=\"screen" + std::string(graphics ? " graphics" : " text") +
            "\" id=\"ecran-" + std::to_string(i + 1) + "\">\n<h2>Écran " + std::to_string(i + 1) +
            " sur " + std::to_string(count) + (graphics ? " (graphique)" : "") + "</h2>\n";
    html += graphics ? GraphicsScreen(screen, i + 1, characters[i]) : TextScreen(screen);
    html += "</section>\n";
  }
  html += "</main>\n";
  // Without cited pages the whole section is dropped; its print rule starts a new sheet, which
  // would otherwise carry only the title.
  if (!document.pages.empty()) {
    html += "<section class=\"book\">\n<h2>Le Livre : les pages citées</h2>\n";
    for (const BookPage& page : document.pages) {
      std::string rows;
      // Rows are joined raw and escaped together below; the pre element keeps their line ends and
      // spacing.
      for (const std::string& row : page.rows) rows += row + "\n";
      html += "<article id=\"page-" + std::to_string(page.number) + "\"><h3>Page " +
              std::to_string(page.number) + "</h3>\n<pre>" + Escaped(rows) + "</pre></article>\n";
    }
    html += "</section>\n";
  }
  return html + "</body>\n</html>\n";
}

}  // namespace zorvan
