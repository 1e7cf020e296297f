// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/book.h"

#include <algorithm>

#include "console/cp437.h"
#include "tools/datagen/text_rules.h"

namespace zorvan::datagen {
namespace {

// Lays out the paginated book as code page 437 text. Pages collects blocks of lines and decides
// where pages break; the functions after it build those blocks, and MakeBook runs them in reading
// order. The strings are measured by bytes, so text must be in the one-byte code page before it is
// wrapped, padded or centred. The page where each hexagram begins is noted while its entry is laid
// out, and the contents table, which needs those numbers, therefore comes last.
constexpr int kBodyLines = 57;  // then a blank line, the folio and a blank line
// The indent comes on top of this width: 5 + 70 gives rows of at most 75 columns when the text
// wraps.
constexpr int kTextWidth = 70;
const std::string kIndent = "     ";

using Lines = std::vector<std::string>;

// The pages: blocks of lines that stay together on one page when they fit one.
class Pages {
 public:
  // There is at least one page from the start, so pages_.back() is valid in every method.
  Pages() { pages_.emplace_back(); }

  // A page still empty is used as it is, so asking twice in a row leaves no blank page in the
  // book.
  void NewPage() {
    if (!pages_.back().empty()) pages_.emplace_back();
  }

  // The page the next block lands on when it needs `lines` lines with `space` blank lines before.
  int PageFor(int lines, int space) {
    // This may really open the new page, so it is more than a query. A Block of the same size and
    // space that follows at once then stays on the page returned, which counts from 1.
    Fit(lines, space);
    return static_cast<int>(pages_.size());
  }

  void Block(const Lines& lines, int space = 1) {
    Fit(static_cast<int>(lines.size()), space);
    Lines& page = pages_.back();
    // The blank lines only separate blocks; at the top of a page they are dropped.
    if (!page.empty()) page.insert(page.end(), space, "");
    for (const std::string& line : lines) {
      // Opening a page can move the vector's elements and leave the reference `page` dangling, so
      // the loop asks for pages_.back() each time.
      if (static_cast<int>(pages_.back().size()) == kBodyLines) pages_.emplace_back();
      pages_.back().push_back(line);
    }
  }

  std::string Bytes() const {
    std::string out;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
      // The form feed has no line end of its own: it stands directly before the first line of the
      // new page. Code that splits the bytes into lines must allow for it, as CheckBookLines does.
      if (p > 0) out += '\f';
      Lines page = pages_[p];
      // Short pages are filled with empty lines so that the folio stands at the same height: 57
      // body lines and 3 more make the 60 of kPageLines. The work is done on a copy, so the stored
      // pages keep their true length.
      page.resize(kBodyLines);
      page.push_back("");
      page.push_back(Centred("- " + std::to_string(p + 1) + " -"));
      page.push_back("");
      for (const std::string& line : page) out += line + "\r\n";
    }
    return out;
  }

  static std::string Centred(const std::string& text) {
    // The folio "- 12 -" has 6 bytes, so it gets (76 - 6) / 2 = 35 spaces. Text wider than 76 gets
    // none.
    const int pad = std::max(0, (76 - static_cast<int>(text.size())) / 2);
    return std::string(pad, ' ') + text;
  }

 private:
  void Fit(int lines, int space) {
    const int used = static_cast<int>(pages_.back().size());
    if (used > 0 && used + space + lines > kBodyLines && lines <= kBodyLines) pages_.emplace_back();
  }

  std::vector<Lines> pages_;
};

// The literals here are UTF-8, where an accented letter takes several bytes; converted, each
// character is one byte and size() counts columns.
std::string Cp(const char* utf8) { return Cp437FromUtf8(utf8); }

// A text wrapped as the screens wrap it, each row indented.
Lines Wrapped(const std::string& text, const std::string& indent = kIndent,
              int width = kTextWidth) {
  Lines out;
  const std::string bound = BindPunctuation(text);
  // When WrapRows gives no rows, the whole text goes out as a single row instead of being lost.
  for (const std::string& row : WrapRows(bound, width).value_or(Lines{bound})) {
    out.push_back(indent + row);
  }
  return out;
}

// Enough for the romanized names it is given: besides a to z only the ü is raised, and other
// accented letters stay as they are.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The cast matters where char is signed: there the byte 0x81 is negative and would never equal
    // the constant.
    if (static_cast<unsigned char>(c) == 0x81) c = static_cast<char>(0x9A);  // ü
  }
  return text;
}

std::string Rule(int length, unsigned char ch) { return "  " + std::string(length, ch); }

// Both forms are 9 columns wide, 3 + 3 + 3 for the broken one, so what follows a bar lines up.
std::string Bar(bool yang) { return yang ? std::string(9, '\xDF') : "\xDF\xDF\xDF   \xDF\xDF\xDF"; }

void FrontMatter(const TrigramSet& trigrams, Pages& pages) {
  Lines title(18, "");
  for (const char* line : {"ZORVAN", "", "LE LIVRE DES MUTATIONS", "(Yi Jing)", "", "", "",
                           "Les soixante-quatre hexagrammes", "jugements, images, traits,",
                           "caractères et graphies antiques", "", "", "",
                           "Édition de l'ensemble de données du Zorvan"}) {
    // An empty line stays empty; centring it would give 38 trailing spaces.
    title.push_back(line[0] ? Pages::Centred(Cp(line)) : "");
  }
  pages.Block(title, 0);
  pages.NewPage();

  pages.Block({"  AVERTISSEMENT", Rule(13, 0xC4)}, 0);
  for (const char* paragraph : {
           "Ce livre est l'édition propre à l'ensemble de données du Zorvan : les soixante-quatre "
           "hexagrammes du Livre des Mutations dans l'ordre reçu, chacun avec son jugement, un "
           "court commentaire, son image, les textes de ses six traits, une entrée de "
           "dictionnaire pour le caractère qui le nomme et l'histoire de sa graphie.",
           "Les textes français sont les nôtres, traduits du texte chinois classique, qui est "
           "du domaine public. Les numéros de page que cite le Zorvan renvoient à ce livre.",
           "Les noms chinois sont écrits en Hanyu Pinyin, sans les marques des tons.",
           "Un hexagramme se lit de bas en haut : le trait 1 est en bas, le trait 6 en haut. Un "
           "trait plein est yang (un neuf quand il est mutable), un trait brisé est yin (un six "
           "quand il est mutable). Les traits 1 à 3 forment le trigramme du bas, les traits 4 à "
           "6 celui du haut.",
       }) {
    pages.Block(Wrapped(Cp(paragraph), "  ", 74));
  }

  Lines table = {
      "  LES HUIT TRIGRAMMES", Rule(19, 0xC4), "",
      Cp("  N°  Nom                 Traits  Ciel postérieur  Ciel antérieur  Partenaire"),
      Cp("                          du bas")};
  // Pointers are sorted so that the set itself keeps its order: by_value must stay indexed by
  // value for the lookups below.
  std::vector<const Trigram*> order;
  for (const Trigram& t : trigrams.by_value) order.push_back(&t);
  std::sort(order.begin(), order.end(),
            [](const Trigram* a, const Trigram* b) { return a->number < b->number; });
  for (const Trigram* t : order) {
    std::string row = "  " + std::to_string(t->number) + "   " + t->Title().substr(1);
    // Each resize pads the row to the column where the next heading starts (26, 34, 51, 67); it
    // would also cut a text that runs past it. Change the headings and these numbers together.
    row.resize(26, ' ');
    // The highest bit is printed first and the heading reads from the bottom, so bit 2 is the
    // lowest line: value 6 prints as 110.
    for (int bit = 2; bit >= 0; --bit) row += ((t->value >> bit) & 1) ? "1" : "0";
    row.resize(34, ' ');
    row += kPlaces[t->later_heaven];
    row.resize(51, ' ');
    row += kPlaces[t->earlier_heaven];
    row.resize(67, ' ');
    row += trigrams.by_value[trigrams.Partner(t->value)].romanized;
    table.push_back(row);
  }
  table.push_back(Cp("  (1 : trait plein, yang ; 0 : trait brisé, yin)"));
  pages.Block(table, 2);
  pages.Block(Wrapped(Cp("Le partenaire du Ciel antérieur d'un trigramme est le trigramme qui, "
                         "dans la disposition du Ciel antérieur, occupe la place que ce "
                         "trigramme tient dans celle du Ciel postérieur."),
                      "  ", 74));
}

Lines HexagramHead(const Hexagram& h, const Figure& f, const TrigramSet& trigrams) {
  Lines lines = {Rule(70, 0xCD),
                 "  " + std::to_string(h.number) + ".  " + Upper(h.romanized) + ", " + h.french,
                 Rule(70, 0xCD), ""};
  for (int k = 6; k >= 1; --k) {
    std::string row = "        " + Bar(f.Yang(k)) + "   " + std::to_string(k);
    if (k == 6) row += "      en haut : " + trigrams.by_value[f.upper].Title().substr(1);
    if (k == 3) row += "      en bas : " + trigrams.by_value[f.lower].Title().substr(1);
    lines.push_back(row);
  }
  return lines;
}

// Heading and body become one block, so a section that fits on a page is never parted from its
// heading.
Lines Section(const char* heading, const Lines& body) {
  Lines lines = {"  " + Cp(heading)};
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

void HexagramEntry(const Hexagram& h, const Figure& f, const TrigramSet& trigrams,
                   const ProperNames& names, Pages& pages, int& page) {
  const Lines head = HexagramHead(h, f, trigrams);
  page = pages.PageFor(static_cast<int>(head.size()), 3);
  pages.Block(head, 3);
  pages.Block(Section("Le jugement", Wrapped(h.judgement)));
  if (!h.commentary.empty()) pages.Block(Section("Commentaire", Wrapped(h.commentary)));
  pages.Block(Section("L'image", Wrapped(h.image)));
  Lines traits;
  for (int k = 1; k <= 6; ++k) {
    // k counts the lines from 1 at the bottom, while BookLine counts from 0. The six lines are
    // wrapped one by one, so each starts on a row of its own.
    const Lines rows = Wrapped(BookLineLead(f.Yang(k), k) + names.AfterColon(h.BookLine(k - 1)));
    traits.insert(traits.end(), rows.begin(), rows.end());
  }
  pages.Block(Section("Les traits", traits));
  if (!h.use.empty()) {
    pages.Block(Section(h.number == 1 ? "L'usage des neuf" : "L'usage des six", Wrapped(h.use)));
  }
  Lines character = Wrapped(Cp("Dictionnaire : ") + h.dictionary);
  for (const std::string& row : Wrapped(Cp("Graphie antique : ") + h.etymology_name)) {
    character.push_back(row);
  }
  for (const std::string& row : Wrapped(h.etymology)) character.push_back(row);
  pages.Block(Section("Le caractère", character));
}

void Contents(const std::vector<Hexagram>& hexagrams, const std::array<int, kHexagramCount>& at,
              Pages& pages) {
  pages.NewPage();
  pages.Block({"  TABLE DES HEXAGRAMMES", Rule(21, 0xC4), ""}, 0);
  for (const Hexagram& h : hexagrams) {
    std::string row = (h.number < 10 ? "   " : "  ") + std::to_string(h.number) + "  " +
                      h.romanized + ", " + h.french + " ";
    const std::string page = " " + std::to_string(at[h.number - 1]);
    // The dots fill the row so that it ends at column 66 with its number: " 12" takes 3, leaving
    // 63. The max keeps a long name from being cut.
    row.resize(std::max<std::size_t>(row.size(), 66 - page.size()), '.');
    // One block for each row lets the table run on to the next page between any two rows.
    pages.Block({row + page}, 0);
  }
}

}  // namespace

Book MakeBook(const TrigramSet& trigrams, const std::array<Figure, kHexagramCount>& figures,
              const std::vector<Hexagram>& hexagrams, const ProperNames& names) {
  Pages pages;
  FrontMatter(trigrams, pages);
  pages.NewPage();
  Book book;
  for (const Hexagram& h : hexagrams) {
    HexagramEntry(h, figures[h.number - 1], trigrams, names, pages, book.pages[h.number - 1]);
  }
  // Only now are all the page numbers known. A hexagram absent from the list would leave its entry
  // in book.pages at 0.
  Contents(hexagrams, book.pages, pages);
  book.bytes = pages.Bytes();
  return book;
}

}  // namespace zorvan::datagen
