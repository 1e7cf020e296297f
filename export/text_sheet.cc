// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "export/sheet.h"
#include "export/text_wrap.h"

namespace zorvan {

namespace {

// Two columns under the 80 that the text document promises as its limit.
constexpr std::size_t kWidth = 78;

// The indent is repeated on every line, which is how a note keeps its "  | " margin. The result
// ends with a line end, so paragraphs can be appended one after the other.
std::string Para(std::string_view text, std::string_view indent = "") {
  return WrapColumns(text, kWidth, indent, indent);
}

// Both bars take nine columns, so whatever follows them lines up from row to row.
std::string Bar(char digit) { return digit == '1' ? "▀▀▀▀▀▀▀▀▀" : "▀▀▀   ▀▀▀"; }

// As the reading's screen draws it, line 6 on top: "Tr. 6 ▀▀▀▀▀▀▀▀▀", with the mutable lines'
// marks when marks are given.
std::string Figure(const std::string& lines, const std::array<SheetLine, 6>* marks,
                   std::string_view indent) {
  std::string text;
  // The digits run from the bottom line up while the text is written from the top down, hence the
  // count from 6 to 1.
  for (int p = 6; p >= 1; --p) {
    // A line that the string is too short to hold is drawn as '0'.
    char digit = p <= static_cast<int>(lines.size()) ? lines[p - 1] : '0';
    // A mutable line keeps the bar of its own code, as the marked figure draws it.
    if (marks != nullptr && (*marks)[p - 1].mutable_line) {
      digit = (*marks)[p - 1].code == 'I' ? '1' : '0';
    }
    text += std::string(indent) + "Tr. " + std::to_string(p) + " " + Bar(digit);
    if (marks != nullptr && (*marks)[p - 1].mutable_line) {
      // A line that takes effect shows its bar and then the opposite one: code 'I' gives the full
      // bar, the arrow and the broken bar. A mutable line without effect keeps a single bar.
      text += (*marks)[p - 1].effective ? "   →  " + Bar(digit == '1' ? '0' : '1') + " ( Mutation )"
                                        : " ( Trait immuable )";
    }
    text += "\n";
  }
  return text;
}

// Gives "損  41. Sun, La diminution", or the same from the number on when no character was found.
std::string Names(const SheetHexagram& hexagram) {
  std::string names;
  if (!hexagram.character.empty()) names += hexagram.character + "  ";
  return names + std::to_string(hexagram.number) + ". " + hexagram.romanized + ", " +
         hexagram.french;
}

std::string Trigram(const SheetTrigram& trigram, const std::string& where) {
  if (trigram.name.empty()) return where + " (trigramme inconnu)";
  return where + " " + (trigram.character.empty() ? "" : trigram.character + " ") + trigram.name +
         " (n° " + std::to_string(trigram.number) + ")";
}

// The rule is measured in columns and not in bytes: "損" takes three bytes but two columns, and
// gets two dashes.
std::string Heading(const std::string& title) {
  return "\n" + title + "\n" + std::string(ColumnsOf(title), '-') + "\n";
}

std::string Sheet(const ReadingSheet& sheet, const SheetAppendix* appendix) {
  const Consultation& c = sheet.consultation;
  std::string text;
  const std::string question = QuestionOf(c);
  text += Para(question);
  // A long question is wrapped by Para, so its underline stops at the width of the paragraph.
  text += std::string(std::min<std::size_t>(ColumnsOf(question), kWidth), '=') + "\n";
  if (!c.note.empty()) text += Para(c.note, "  | ");
  std::string about = c.kind;
  // An entry number of 0 or less means there is no notebook number to show.
  if (c.entry_number > 0) about += " n° " + std::to_string(c.entry_number) + " du carnet";
  text += Para(about);
  if (!c.stamp.empty()) text += Para(c.stamp);
  if (!c.method.empty()) text += Para(c.method);

  const SheetHexagram& primary = sheet.primary;
  text += Heading(Names(primary));
  // Only the primary figure is given the marks, because sheet.lines describes its lines; the other
  // figures pass nullptr.
  text += Figure(primary.lines, &sheet.lines, "    ");
  text +=
      "\n" + Para(Trigram(sheet.upper, "En haut") + " ; " + Trigram(sheet.lower, "en bas") + ".");
  text += "\n" + Para("JUGEMENT : " + primary.judgement);
  if (!primary.commentary.empty()) text += Para(primary.commentary);
  text += Para("IMAGE : " + primary.image);

  text += Heading("Les traits mutables");
  for (const SheetLine* line : sheet.EffectiveLines()) {
    text += Para(line->heading + " : " + line->text);
  }
  for (const std::string& row : sheet.use_of_nines_or_sixes) text += Para(row);
  if (!sheet.lines_change) text += Para("Aucun trait mutable ne change.");
  if (!sheet.no_effective_line.empty()) text += Para(sheet.no_effective_line);

  // The second hexagram is told only when lines change; the list of characters and the page
  // references below follow the same flag.
  if (sheet.lines_change) {
    const SheetHexagram& second = sheet.second;
    text += Heading("Il devient : " + Names(second));
    text += Figure(second.lines, nullptr, "    ");
    text += "\n" + Para("JUGEMENT : " + second.judgement);
    text += Para("IMAGE : " + second.image);
  }

  // The first entry spells out the pair's type and the second takes it from there. The pairs hold
  // pointers, so no hexagram is copied.
  for (const auto& [title, hexagram] :
       {std::pair<std::string, const SheetHexagram*>{"Ciel antérieur", &sheet.earlier_heaven},
        {"Hexagramme nucléaire", &sheet.nuclear}}) {
    text += Heading(title + " : " + Names(*hexagram));
    text += Figure(hexagram->lines, nullptr, "    ");
  }

  text += Heading("Les caractères");
  std::vector<const SheetHexagram*> named = {&primary};
  if (sheet.lines_change) named.push_back(&sheet.second);
  for (const SheetHexagram* hexagram : named) {
    text += Para(hexagram->character + " " + hexagram->character_words + ", " +
                 hexagram->etymology_name + " : " + hexagram->etymology);
  }
  for (const SheetTrigram* trigram : {&sheet.upper, &sheet.lower}) {
    // A figure of one trigram doubled tells its character once.
    if (trigram->name.empty() ||
        (trigram == &sheet.lower && sheet.lower.name == sheet.upper.name)) {
      continue;
    }
    // A missing character leaves a blank in front, which the wrapping drops.
    text += Para(trigram->character + " " + trigram->name + " : " + trigram->etymology);
  }
  std::string pages = sheet.book_title + " : premier hexagramme p. " + std::to_string(primary.page);
  if (sheet.lines_change) pages += ", second p. " + std::to_string(sheet.second.page);
  pages += ", ciel antérieur p. " + std::to_string(sheet.earlier_heaven.page) + ", nucléaire p. " +
           std::to_string(sheet.nuclear.page) + ".";
  text += "\n" + Para(pages);
  if (appendix != nullptr) text += appendix->text(sheet);
  // The command is added without Para, which would break it at the record's blanks and put line
  // ends inside the quotes.
  text += "\nPour le programme :\n" + ProgramLine(c) + "\n";
  return text;
}

// Only the line ends are control bytes: any other (none is expected) becomes a blank.
std::string WithoutControls(std::string text) {
  for (char& c : text) {
    // Bytes from 0x80 up belong to UTF-8 characters and must pass; the unsigned value keeps them
    // out of the first test.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n') || byte == 0x7F) c = ' ';
  }
  return text;
}

}  // namespace

std::string TextSheets(const SheetDocument& document, const SheetAppendix* appendix) {
  bool with_screens = false;
  for (const ReadingSheet& sheet : document.sheets) with_screens |= !sheet.screens.empty();
  // With no screens in any sheet the appendix is dropped here, so Sheet has only the pointer to
  // test.
  if (!with_screens) appendix = nullptr;
  std::string text;
  if (document.book) {
    text += "ZORVAN : le carnet des consultations\n\n";
    text += Para(std::to_string(document.sheets.size()) +
                 (document.sheets.size() == 1 ? " consultation" : " consultations") +
                 ", de la plus récente à la plus ancienne.");
    text += "\n";
    for (const ReadingSheet& sheet : document.sheets) {
      const Consultation& c = sheet.consultation;
      const std::string number = std::to_string(c.entry_number);
      // The number is set flush right so that the entries line up: "7" gets four blanks before it,
      // "1234" one, and with the two after it both make the seven columns of the later lines'
      // indent. The cap at 4 keeps the unsigned subtraction from wrapping round for longer
      // numbers.
      text += WrapColumns(
          c.stamp + " : " + (c.question.empty() ? c.kind : c.question), kWidth,
          std::string(5 - std::min<std::size_t>(number.size(), 4), ' ') + number + "  ", "       ");
    }
  }
  for (std::size_t i = 0; i < document.sheets.size(); ++i) {
    // In a book the rule also stands before the first sheet, to part it from the table of
    // contents; otherwise it stands only between sheets.
    if (document.book || i > 0) text += "\n\n" + std::string(kWidth, '=') + "\n";
    text += Sheet(document.sheets[i], appendix);
  }
  // The clean-up comes last, so it also covers the appendix and the program line.
  return WithoutControls(std::move(text));
}

}  // namespace zorvan
