// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/sheet.h"

#include <cmath>

#include "console/cp437.h"
#include "reading/glyph_codes.h"
#include "reading/reading_texts.h"

namespace zorvan {

namespace {

// Blanks taken off both ends and runs of blanks (the non-breaking ones of the data set
// included) made one.
std::string Plain(const std::string& cp437) {
  // The loop may go byte by byte because no byte of a multi-byte UTF-8 character equals a blank.
  std::string utf8 = Utf8FromCp437(cp437);
  std::string out;
  bool blank = false;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const bool is_blank = utf8[i] == ' ';
    if (is_blank) {
      // A run of blanks is only remembered here. The next other byte writes one blank for it, so
      // blanks at the start (nothing written yet) and at the end (nothing follows) vanish: "  a
      // b " gives "a b".
      blank = !out.empty();
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += utf8[i];
  }
  return out;
}

// The facts hold their numbers as floats. Rounding to the nearest keeps a value just under 41 at
// 41, where a plain cast would give 40.
int Whole(float x) { return static_cast<int>(std::lround(x)); }

// Keeps the length and order of the digits. Whatever is not '1' becomes '0', so the sheet's lines
// hold those two characters only.
std::string Digits(const std::string& digits) {
  std::string lines;
  for (const char c : digits) lines += c == '1' ? '1' : '0';
  return lines;
}

SheetHexagram OfHexagram(const HexagramFacts& facts, CharacterTables& characters) {
  SheetHexagram hexagram;
  hexagram.lines = Digits(facts.digits);
  hexagram.number = Whole(facts.number);
  hexagram.page = Whole(facts.page);
  hexagram.romanized = Plain(facts.first_name);
  hexagram.french = Plain(facts.second_name);
  hexagram.judgement = Plain(facts.judgement);
  hexagram.commentary = Plain(facts.second_judgement);
  hexagram.image = Plain(facts.image);
  hexagram.dictionary_entry = Plain(facts.dictionary_entry);
  hexagram.etymology_name = Plain(facts.etymology_name);
  hexagram.etymology = Plain(facts.etymology);
  // The glyph is looked up only for a number that passes this test; otherwise the character and
  // its words stay empty.
  if (IsHexagramNumber(facts.number)) {
    const GlyphChoice glyph = HexagramCharacterGlyph(facts.number);
    // Slots count from 1 and the font table from 0. An entry of another kind, such as a figure, is
    // refused, so the character field never holds one.
    if (const auto entry = characters.Glyph(kHexagramCharacterFonts[glyph.slot - 1], glyph.text);
        entry && entry->kind == GlyphKind::kCharacter) {
      hexagram.character = entry->text;
      hexagram.character_words = entry->words;
    }
  }
  return hexagram;
}

// bottom_line is the place, counted from 1, of the trigram's lowest line in the hexagram: 1 takes
// digits 1 to 3, 4 takes digits 4 to 6. The start is held to the string's length because substr
// throws beyond it; a short record then gives fewer lines.
SheetTrigram OfTrigram(const TrigramFacts& facts, const std::string& primary_digits,
                       int bottom_line, CharacterTables& characters) {
  SheetTrigram trigram;
  trigram.lines = Digits(primary_digits.substr(
      std::min<std::size_t>(primary_digits.size(), static_cast<std::size_t>(bottom_line - 1)), 3));
  // The lines come from the record, so they are filled in even here. The name left empty is what
  // tells the writers that the trigram is unknown.
  if (!facts.found) return trigram;
  trigram.name = Plain(facts.name);
  trigram.number = Whole(facts.number);
  trigram.etymology = Plain(facts.etymology);
  if (const auto entry = characters.Glyph(kTrigramFonts[0], facts.glyph_letter);
      entry && entry->kind == GlyphKind::kCharacter) {
    trigram.character = entry->text;
  }
  return trigram;
}

}  // namespace

// A line is chosen by its heading, which MakeSheet fills only when the line's text has a " = ",
// and not by its effective flag. The pointers lead into this sheet's own array, so they must not
// outlive the sheet.
std::vector<const SheetLine*> ReadingSheet::EffectiveLines() const {
  std::vector<const SheetLine*> effective;
  for (const SheetLine& line : lines) {
    if (!line.heading.empty()) effective.push_back(&line);
  }
  return effective;
}

ReadingSheet MakeSheet(const Consultation& consultation, const ReadingFacts& facts,
                       CharacterTables& characters) {
  ReadingSheet sheet;
  sheet.consultation = consultation;
  sheet.primary = OfHexagram(facts.primary, characters);
  sheet.second = OfHexagram(facts.second, characters);
  sheet.earlier_heaven = OfHexagram(facts.earlier_heaven, characters);
  sheet.nuclear = OfHexagram(facts.nuclear, characters);
  sheet.upper = OfTrigram(facts.upper, facts.record.PrimaryDigits, 4, characters);
  sheet.lower = OfTrigram(facts.lower, facts.record.PrimaryDigits, 1, characters);
  for (int p = 1; p <= 6; ++p) {
    const LineFacts& from = facts.lines[p - 1];
    SheetLine& line = sheet.lines[p - 1];
    line.position = p;
    line.code = from.code;
    line.mutable_line = from.mutable_line;
    line.effective = from.effective;
    // "Un Yang mutable (un NEUF) en  3 = words ": the heading before the first " = ".
    const std::string& text = from.text;
    const std::size_t equals = text.find(" = ");
    // Without the separator both heading and text stay empty, and EffectiveLines passes the line
    // over. Only the first " = " divides: a later one stays in the words.
    if (equals == std::string::npos) continue;
    line.heading = Plain(text.substr(0, equals));
    line.text = Plain(text.substr(equals + 3));
  }
  sheet.lines_change = facts.lines_change;
  for (const std::string& row : facts.use_of_nines_or_sixes) {
    sheet.use_of_nines_or_sixes.push_back(Plain(row));
  }
  std::string why;
  // The blank after each row keeps its last word apart from the next row's first; Plain then
  // removes the doubled ones.
  for (const std::string& row : facts.no_effective_line_rows) why += row + " ";
  why = Plain(why);
  // The screen's rows put the number between blanks: " 9 ," reads "9,".
  for (std::size_t at; (at = why.find(" ,")) != std::string::npos;) why.erase(at, 1);
  sheet.no_effective_line = why;
  sheet.book_title = Utf8FromCp437(BookTitle());
  return sheet;
}

// The kind is compared as the exact word the consultation carries; one that is neither of these
// two falls through to the last title.
std::string QuestionOf(const Consultation& consultation) {
  if (!consultation.question.empty()) return consultation.question;
  if (consultation.kind == "Tirage") return "(sans question)";
  if (consultation.kind == "Construction") return "Construction d'un hexagramme";
  return "Lecture d'un enregistrement donné";
}

std::string ProgramLine(const Consultation& consultation) {
  // Quoted for a shell: a quote of the record's own, should one be there, closes, escapes and
  // opens again.
  std::string record;
  // Inside single quotes a shell takes no escapes, so a quote in the record must be written
  // outside them: a'b becomes a'\''b.
  for (const char c : RecordText(consultation.record))
    record += c == '\'' ? "'\\''" : std::string(1, c);
  return "zorvan --record='" + record + "' " + consultation.program;
}

}  // namespace zorvan
