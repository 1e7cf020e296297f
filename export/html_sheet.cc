// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "export/html_escape.h"
#include "export/sheet.h"

namespace zorvan {

namespace {

// Lays out the sheets of consultations as one HTML page that needs no other file. HtmlSheets
// writes the head, a table of contents when the document is a book, then one article for each
// sheet. Sheet puts together an article from the smaller builders: Figure draws a hexagram as SVG,
// while Names, Trigram and Texts write its words. They return pieces of markup that are joined as
// they are, so escaping is done once, where a text first enters. An appendix, when given, adds its
// own style to the head and its own part to each article.
std::string E(std::string_view text) { return EscapedHtml(text); }

// The rules depend on the class names and the order of elements written below: the three columns
// of a contents row, for instance, are its number, date and link. On screen, the browser may put
// off laying out sheets that are out of view. In print, a sheet that follows another sheet or the
// contents starts on a new page.
constexpr const char* kStyle = R"(
:root { color-scheme: light; }
@page { size: A4; margin: 12mm 14mm; }
body { font-family: "EB Garamond", "Linux Libertine O", "DejaVu Serif", "Liberation Serif", serif;
  font-size: 10.5pt; line-height: 1.27; color: #000; background: #fff; margin: 1.5em auto;
  max-width: 46em; padding: 0 1em; }
[lang|="zh"], .hanzi { font-family: "Noto Serif CJK TC", "Noto Serif CJK SC", "Noto Sans CJK TC",
  "AR PL UMing TW", "WenQuanYi Zen Hei", serif; }
h1 { font-size: 1.45em; line-height: 1.2; margin: 0 0 .2em; font-weight: 600; }
h2 { font-size: 1.15em; margin: .9em 0 .25em; font-weight: 600; }
h3 { font-size: 1em; margin: .5em 0 .15em; font-weight: 600; }
p { margin: .2em 0; }
.about { margin: 0; color: #000; }
.note { margin: .4em 0 0; padding-left: .8em; border-left: 2px solid #000; white-space: pre-wrap; }
.hexagram { display: grid; grid-template-columns: auto 1fr; column-gap: 1.2em; align-items: start; }
.hexagram .texts { min-width: 0; }
.figure { display: block; }
.names .character { font-size: 1.9em; line-height: 1; margin-right: .25em; vertical-align: -.1em; }
.label { font-variant: small-caps; font-weight: 600; letter-spacing: .03em; }
.commentary { font-style: italic; }
.commentary .mark { font-style: normal; font-variant: small-caps; }
.lines p.line { margin: .3em 0; }
.lines .position { font-weight: 600; }
.derived { display: grid; grid-template-columns: 1fr 1fr; column-gap: 1.2em; }
.derived > div { display: grid; grid-template-columns: auto 1fr; column-gap: .8em; align-items: center; }
.etymology p { margin: .15em 0 .35em; }
.etymology .character { font-size: 1.4em; margin-right: .2em; }
.pages, .record { font-size: .9em; }
.record { margin-top: .8em; border-top: 1px solid #000; padding-top: .2em;
  font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; font-size: 7.5pt;
  overflow-wrap: anywhere; }
nav.toc ol { list-style: none; padding: 0; margin: 0; }
nav.toc li { margin: .12em 0; display: grid; grid-template-columns: 3.2em 10.5em 1fr; column-gap: .6em; }
nav.toc a { color: #000; text-decoration: none; }
nav.toc .number { text-align: right; }
@media screen {
  article.sheet { content-visibility: auto; contain-intrinsic-size: auto 1400px; }
}
@media print {
  body { margin: 0; max-width: none; padding: 0; }
  article.sheet + article.sheet, nav.toc + article.sheet { break-before: page; }
  h2, h3 { break-after: avoid; }
  .hexagram, .lines p.line, .derived, .etymology p { break-inside: avoid; }
}
)";

// The figure: six bars, line 6 on top; beside each mutable line of a primary figure its
// mark as the reading's screen gives it: the arrow to the bar it becomes and "( Mutation )"
// when it takes effect, "( Trait immuable )" when not.
std::string Figure(const std::string& lines, const std::array<SheetLine, 6>* marks, double scale) {
  // Without marks the figure is the bars alone, 90 units wide. With marks, 34 units are kept on
  // the left for "Tr. 6" and the like, and the width grows to 300 for what stands on the right.
  const bool marked = marks != nullptr;
  const int bar_x = marked ? 34 : 0;
  const int bar_w = 90;
  const int row_h = 16;
  const int bar_h = 10;
  const int width = marked ? 300 : bar_w;
  // Six rows of 16 less the gap of 6 under the last bar give 90 units.
  const int height = 6 * row_h - (row_h - bar_h);
  std::string label = "de bas en haut :";
  for (const char c : lines) label += c == '1' ? " yang" : " yin";
  // The scale changes the width and height but not the viewBox, so the coordinates below hold at
  // any size. At 0.35 a plain figure of 90 units is shown 31 pixels wide, the fraction being cut
  // off.
  std::string svg = "<svg class=\"figure\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                    std::to_string(width) + " " + std::to_string(height) + "\" width=\"" +
                    std::to_string(static_cast<int>(width * scale)) + "\" height=\"" +
                    std::to_string(static_cast<int>(height * scale)) +
                    "\" role=\"img\" aria-label=\"" + E(label) + "\">";
  // Every bar in one path, a rectangle each: a book of a thousand sheets stays light.
  std::string path;
  // Adds one line of the figure to the path: a whole rectangle for '1', two shorter ones for any
  // other digit. After the starting point the moves are relative: right, down, back left, then
  // closed.
  auto bar = [&](char digit, int x, int y, int w, int h) {
    const std::string down = "v" + std::to_string(h) + "h-";
    if (digit == '1') {
      path += "M" + std::to_string(x) + " " + std::to_string(y) + "h" + std::to_string(w) + down +
              std::to_string(w) + "z";
      return;
    }
    // A broken bar has two halves of four tenths each: for a width of 90 they are 36 wide and
    // start at x and x + 54, which leaves a gap of 18.
    const int half = w * 4 / 10;
    for (const int from : {x, x + w - half}) {
      path += "M" + std::to_string(from) + " " + std::to_string(y) + "h" + std::to_string(half) +
              down + std::to_string(half) + "z";
    }
  };
  std::string texts;
  // The words go in unescaped, so callers must pass text without markup characters; the calls
  // below pass fixed words and line numbers.
  auto text = [&](int x, int y, const std::string& words) {
    texts += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\">" + words +
             "</text>";
  };
  for (int p = 6; p >= 1; --p) {
    const int y = (6 - p) * row_h;
    // A position beyond the end of the string is drawn as a broken bar, so a short or empty string
    // still gives six bars.
    char digit = p <= static_cast<int>(lines.size()) ? lines[p - 1] : '0';
    // A mutable line keeps the bar of its own code, as the marked figure draws it.
    if (marks != nullptr && (*marks)[p - 1].mutable_line) {
      // Code 'I' is drawn whole and the other codes broken, whatever digit the string holds for
      // this line.
      digit = (*marks)[p - 1].code == 'I' ? '1' : '0';
    }
    bar(digit, bar_x, y, bar_w, bar_h);
    if (!marked) continue;
    const int text_y = y + bar_h - 1;
    text(0, text_y, "Tr. " + std::to_string(p));
    const SheetLine& line = (*marks)[p - 1];
    // A line that is not mutable keeps its bar and label and has nothing on its right.
    if (!line.mutable_line) continue;
    if (line.effective) {
      text(bar_x + bar_w + 6, text_y, "→");
      // The bar it becomes has the opposite digit. It starts at x = 148, is 45 wide and ends at
      // 193, before the words at 200; being 4 lower in height and moved down by 2, it stays
      // centred on its row.
      bar(digit == '1' ? '0' : '1', bar_x + bar_w + 24, y + 2, 45, bar_h - 4);
      text(bar_x + bar_w + 76, text_y, "( Mutation )");
    } else {
      text(bar_x + bar_w + 6, text_y, "( Trait immuable )");
    }
  }
  svg += "<path d=\"" + path + "\"/>";
  // The texts are collected apart because they cannot stand inside the path. A plain figure has
  // none and gets no group.
  if (!texts.empty()) svg += "<g font-size=\"11\">" + texts + "</g>";
  return svg + "</svg>";
}

// The tag both opens and closes the element and sets the rank of the names: h2 for the primary
// hexagram, h3 for the second, p for the derived ones. An empty character leaves out its span.
std::string Names(const SheetHexagram& hexagram, const char* tag) {
  std::string html = std::string("<") + tag + " class=\"names\">";
  if (!hexagram.character.empty()) {
    html +=
        "<span class=\"character hanzi\" lang=\"zh-Hant\">" + E(hexagram.character) + "</span> ";
  }
  html += "<span class=\"number\">" + std::to_string(hexagram.number) +
          "</span>. <span class=\"romanized\" lang=\"zh-Latn-pinyin\">" + E(hexagram.romanized) +
          "</span>, <span class=\"french\">" + E(hexagram.french) + "</span>";
  return html + "</" + tag + ">\n";
}

std::string Trigram(const SheetTrigram& trigram, const char* where) {
  std::string html = std::string("<span class=\"trigram\">") + where + " ";
  // A trigram without a name ends here, so neither its character nor its number is shown.
  if (trigram.name.empty()) return html + "(trigramme inconnu)</span>";
  if (!trigram.character.empty()) {
    html += "<span class=\"hanzi\" lang=\"zh-Hant\">" + E(trigram.character) + "</span> ";
  }
  return html + E(trigram.name) + " (n° " + std::to_string(trigram.number) + ")</span>";
}

std::string Texts(const SheetHexagram& hexagram, bool with_commentary) {
  std::string html = "<p class=\"judgement\"><span class=\"label\">Jugement :</span> " +
                     E(hexagram.judgement) + "</p>\n";
  if (with_commentary && !hexagram.commentary.empty()) {
    // The editors' own words carry their mark from the data set.
    std::string commentary = hexagram.commentary;
    std::string mark;
    // The mark is what comes before the first ": ", if that lies within the first 20 bytes: "Note:
    // texte" splits into "Note: " and "texte". A later colon is taken as part of the sentence; the
    // whole text then stays commentary and the mark is empty.
    if (const std::size_t colon = commentary.find(": "); colon != std::string::npos && colon < 20) {
      mark = commentary.substr(0, colon + 2);
      commentary.erase(0, colon + 2);
    }
    html += "<p class=\"commentary\"><span class=\"mark\">" + E(mark) + "</span>" + E(commentary) +
            "</p>\n";
  }
  return html + "<p class=\"image\"><span class=\"label\">Image :</span> " + E(hexagram.image) +
         "</p>\n";
}

// Builds one article from top to bottom. The flag lines_change decides in several places whether
// the second hexagram appears: its section, its character and its page number must come and go
// together.
std::string Sheet(const ReadingSheet& sheet, const SheetAppendix* appendix) {
  const Consultation& c = sheet.consultation;
  // TableOfContents links to this same form of id, so the two must change together. A consultation
  // from outside the journal has number 0 and becomes "consultation-0".
  const std::string id = "consultation-" + std::to_string(c.entry_number);
  std::string html = "<article class=\"sheet\" id=\"" + id + "\">\n<header>\n";
  html += "<h1 class=\"question\">" + E(QuestionOf(c)) + "</h1>\n";
  if (!c.note.empty()) html += "<p class=\"note\">" + E(c.note) + "</p>\n";
  std::string about = c.kind;
  // Entry number 0 means the consultation is not from the journal, so its kind stands alone.
  if (c.entry_number > 0) about += " n° " + std::to_string(c.entry_number) + " du carnet";
  html += "<p class=\"about\">" + E(about) + "</p>\n";
  if (!c.stamp.empty()) html += "<p class=\"stamp\">" + E(c.stamp) + "</p>\n";
  if (!c.method.empty()) html += "<p class=\"method\">" + E(c.method) + "</p>\n";
  html += "</header>\n";

  const SheetHexagram& primary = sheet.primary;
  // The primary figure alone is given the marks of its lines; the second and the derived ones pass
  // nullptr.
  html += "<section class=\"hexagram primary\">\n<div>" + Figure(primary.lines, &sheet.lines, 1.0) +
          "</div>\n<div class=\"texts\">\n" + Names(primary, "h2");
  html += "<p class=\"trigrams\">" + Trigram(sheet.upper, "En haut") + " ; " +
          Trigram(sheet.lower, "en bas") + ".</p>\n";
  html += Texts(primary, true) + "</div>\n</section>\n";

  html += "<section class=\"lines\">\n<h2>Les traits mutables</h2>\n";
  // The texts of the lines that take effect are printed here. A mutable line without effect is
  // seen in the figure alone, as "( Trait immuable )".
  const std::vector<const SheetLine*> effective = sheet.EffectiveLines();
  for (const SheetLine* line : effective) {
    html += "<p class=\"line\" data-position=\"" + std::to_string(line->position) +
            "\"><span class=\"position\">" + E(line->heading) + " :</span> <span class=\"text\">" +
            E(line->text) + "</span></p>\n";
  }
  for (const std::string& row : sheet.use_of_nines_or_sixes) {
    html += "<p class=\"use\">" + E(row) + "</p>\n";
  }
  if (!sheet.lines_change) html += "<p class=\"none\">Aucun trait mutable ne change.</p>\n";
  if (!sheet.no_effective_line.empty()) {
    html += "<p class=\"why\">" + E(sheet.no_effective_line) + "</p>\n";
  }
  html += "</section>\n";

  // Without a changing line there is no second hexagram to tell, and the section is left out.
  if (sheet.lines_change) {
    const SheetHexagram& second = sheet.second;
    html += "<section class=\"hexagram second\">\n<div>" + Figure(second.lines, nullptr, 0.7) +
            "</div>\n<div class=\"texts\">\n<h2>Il devient</h2>\n" + Names(second, "h3") +
            Texts(second, false) + "</div>\n</section>\n";
  }

  html += "<section class=\"derived\">\n";
  // The two derived hexagrams share one layout. Their titles are fixed words and go in unescaped.
  for (const auto& [title, hexagram] :
       {std::pair<const char*, const SheetHexagram*>{"Ciel antérieur", &sheet.earlier_heaven},
        {"Hexagramme nucléaire", &sheet.nuclear}}) {
    html += "<div class=\"derived-hexagram\">" + Figure(hexagram->lines, nullptr, 0.35) +
            "<div><h3>" + title + "</h3>" + Names(*hexagram, "p") + "</div></div>\n";
  }
  html += "</section>\n";

  html += "<section class=\"etymology\">\n<h2>Les caractères</h2>\n";
  // Pointers are kept so that the long texts are not copied; the sheet outlives this list.
  std::vector<const SheetHexagram*> named = {&primary};
  if (sheet.lines_change) named.push_back(&sheet.second);
  for (const SheetHexagram* hexagram : named) {
    html += "<p><span class=\"character hanzi\" lang=\"zh-Hant\">" + E(hexagram->character) +
            "</span> <b>" + E(hexagram->character_words) + "</b>, " + E(hexagram->etymology_name) +
            " : " + E(hexagram->etymology) + "</p>\n";
  }
  // The address tells the lower trigram from the upper, so that a doubled one is dropped on the
  // second pass and not on the first. A trigram without a name is passed over.
  for (const SheetTrigram* trigram : {&sheet.upper, &sheet.lower}) {
    // A figure of one trigram doubled tells its character once.
    if (trigram->name.empty() ||
        (trigram == &sheet.lower && sheet.lower.name == sheet.upper.name)) {
      continue;
    }
    html += "<p><span class=\"character hanzi\" lang=\"zh-Hant\">" + E(trigram->character) +
            "</span> <b>" + E(trigram->name) + "</b> : " + E(trigram->etymology) + "</p>\n";
  }
  html += "</section>\n";

  html += "<p class=\"pages\">" + E(sheet.book_title) + " : premier hexagramme p. " +
          std::to_string(primary.page);
  if (sheet.lines_change) html += ", second p. " + std::to_string(sheet.second.page);
  html += ", ciel antérieur p. " + std::to_string(sheet.earlier_heaven.page) + ", nucléaire p. " +
          std::to_string(sheet.nuclear.page) + ".</p>\n";
  // The appendix returns finished markup, which must not be escaped again. It receives this
  // article's id to build its own anchors from.
  if (appendix != nullptr) html += appendix->html(sheet, id);
  html += "<p class=\"record\">Pour le programme : " + E(ProgramLine(c)) + "</p>\n";
  return html + "</article>\n";
}

std::string TableOfContents(const SheetDocument& document) {
  std::string html = "<nav class=\"toc\">\n<h1>ZORVAN : le carnet des consultations</h1>\n";
  html += "<p>" + std::to_string(document.sheets.size()) +
          (document.sheets.size() == 1 ? " consultation" : " consultations") +
          ", de la plus récente à la plus ancienne.</p>\n<ol>\n";
  // The rows follow the order of the sheets. The sentence above promises the newest first, so the
  // sheets must already come in that order.
  for (const ReadingSheet& sheet : document.sheets) {
    const Consultation& c = sheet.consultation;
    // An entry without a question is listed under its kind, so the link has words to click on.
    html += "<li><span class=\"number\">" + std::to_string(c.entry_number) +
            "</span><span class=\"date\">" + E(c.stamp) + "</span><a href=\"#consultation-" +
            std::to_string(c.entry_number) + "\">" + E(c.question.empty() ? c.kind : c.question) +
            "</a></li>\n";
  }
  return html + "</ol>\n</nav>\n";
}

}  // namespace

std::string HtmlSheets(const SheetDocument& document, const SheetAppendix* appendix) {
  bool with_screens = false;
  // One sheet with screens is enough to keep the appendix, and it is then called for the sheets
  // without screens too. When none has any, dropping it here removes both its style and its parts.
  for (const ReadingSheet& sheet : document.sheets) with_screens |= !sheet.screens.empty();
  if (!with_screens) appendix = nullptr;
  std::string title = "ZORVAN : ";
  // A book takes the general title, even if it holds a single sheet. Otherwise the first sheet
  // gives its question, or its kind when there is none, followed by the stamp if it has one.
  if (document.book) {
    title += "le carnet des consultations";
  } else if (!document.sheets.empty()) {
    const Consultation& c = document.sheets.front().consultation;
    title += c.question.empty() ? c.kind : c.question;
    if (!c.stamp.empty()) title += ", " + c.stamp;
  }
  std::string html = "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n";
  html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  // The title holds the person's own words and is escaped; the style is fixed text and must go in
  // as it stands, since references are not decoded inside a style element.
  html += "<title>" + E(title) + "</title>\n<style>" + std::string(kStyle);
  if (appendix != nullptr) html += appendix->html_style();
  html += "</style>\n</head>\n<body>\n";
  if (document.book) html += TableOfContents(document);
  for (const ReadingSheet& sheet : document.sheets) html += Sheet(sheet, appendix);
  return html + "</body>\n</html>\n";
}

}  // namespace zorvan
