// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/reading_facts.h"

#include <memory>

#include "reading/digits.h"
#include "reading/etymology.h"
#include "reading/hexagram_lookup.h"
#include "reading/hexagram_texts.h"
#include "reading/mutable_lines.h"
#include "reading/reading_state.h"
#include "reading/reading_texts.h"
#include "reading/trigram_lookup.h"

namespace zorvan {

namespace {

// As the title screen finds the trigram of lines bottom_line to bottom_line + 2, and the
// trigrams' character screen reads its texts.
TrigramFacts GatherTrigram(ReadingState& state, Trigram& trigram, int bottom_line) {
  // Gathers a whole reading into one structure by running the screens' lookups on a private state
  // and copying the results out after each step. The trigrams come first, because their partners
  // make up the Earlier-Heaven hexagram. The line texts are read right after the primary hexagram,
  // while HexagramIndex still points to it; the later hexagrams move it. The etymologies and
  // dictionary entries come last and are found by each hexagram's printed number.
  TrigramFacts facts;
  trigram.value =
      static_cast<float>(BinaryValue(Characters(state.record.PrimaryDigits, bottom_line, 3)));
  facts.value = trigram.value;
  const TrigramRecord found = LookupTrigram(state, trigram.value);
  facts.number = found.number;
  // Leaving here keeps text_record and partner at 0, so the trigram's texts stay empty and its
  // partner counts as "000" in the Earlier-Heaven hexagram.
  if (!found.found) return facts;
  facts.found = true;
  facts.name = found.name;
  const TrigramGlyphs glyphs = TrigramGlyphLetters(trigram.value);
  trigram.letter1 = glyphs.letter1;
  trigram.letter2 = glyphs.letter2;
  trigram.text_record = glyphs.text_record;
  facts.glyph_letter = glyphs.letter1;
  trigram.partner = FindPartnerTrigram(state, trigram.value);
  return facts;
}

// The hexagram of the digits: its lookup, its texts, and what its character screen reads.
HexagramFacts GatherHexagram(ReadingState& state, const std::string& digits) {
  HexagramFacts facts;
  facts.digits = digits;
  // The lookup must come before the texts, since it sets the HexagramIndex they are read at.
  LookupHexagram(state, BinaryValue(digits));
  ReadHexagramTexts(state);
  facts.number = state.number;
  facts.page = state.PageNumber;
  facts.first_name = state.first_name;
  facts.second_name = state.second_name;
  facts.judgement = state.judgement;
  facts.second_judgement = state.second_judgement;
  facts.image = state.image;
  return facts;
}

void GatherCharacterTexts(ReadingState& state, HexagramFacts& facts) {
  // The number kept in facts is used because state.number has moved on to the last hexagram
  // gathered.
  ReadHexagramEtymology(state, facts.number);
  facts.etymology_name = state.etymology_name;
  facts.etymology = state.etymology;
  ReadDictionaryEntry(state, facts.number);
  facts.dictionary_entry = state.dictionary_entry;
}

}  // namespace

ReadingFacts GatherReadingFacts(Console& console, const HandoverRecord& record) {
  auto state = std::make_unique<ReadingState>(console, record);
  ReadingFacts facts;
  facts.record = record;
  facts.upper = GatherTrigram(*state, state->upper, 4);
  facts.lower = GatherTrigram(*state, state->lower, 1);
  ReadTrigramTexts(*state, state->upper, facts.upper.name_text, facts.upper.etymology);
  ReadTrigramTexts(*state, state->lower, facts.lower.name_text, facts.lower.etymology);

  facts.primary = GatherHexagram(*state, record.PrimaryDigits);
  for (int p = 1; p <= 6; ++p) {
    LineFacts& line = facts.lines[p - 1];
    line.code = CharacterAt(record.LineCodes, p);
    line.mutable_line = IsMutableCode(line.code);
    line.effective = line.mutable_line && IsLineEffective(record, static_cast<float>(p));
    // EffectiveLineText makes the same two tests itself, so a line that is fixed or without effect
    // gets an empty text. An effective line gets one too when its file ends before the hexagram's
    // record.
    line.text = EffectiveLineText(*state, p);
  }
  facts.earlier_heaven =
      GatherHexagram(*state, EarlierHeavenDigits(state->lower.partner, state->upper.partner));
  facts.nuclear = GatherHexagram(*state, NuclearDigits(record.PrimaryDigits));
  facts.second = GatherHexagram(*state, record.MutatedDigits);

  facts.lines_change = record.PrimaryDigits != record.MutatedDigits;
  facts.use_of_nines_or_sixes = UseOfNinesOrSixes(record);
  // The explanation is wanted only when the method was applied and yet both digit texts are equal;
  // otherwise the rows stay empty.
  if (!facts.lines_change && record.MethodFlag == 1) {
    facts.no_effective_line_rows = NoEffectiveLineRows(record);
  }
  for (HexagramFacts* hexagram :
       {&facts.primary, &facts.nuclear, &facts.earlier_heaven, &facts.second}) {
    GatherCharacterTexts(*state, *hexagram);
  }
  return facts;
}

}  // namespace zorvan
