// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journal_line.h"

#include <cmath>
#include <limits>
#include <vector>

#include "console/cp437.h"
#include "console/items.h"
#include "console/numbers.h"

namespace zorvan {

namespace {

// Turns entries, readings again and notes into lines of comma-separated items, and turns a line
// back into one of them or a French fault. The writers pass their texts through one quoting
// helper. The parser splits the line, chooses by its first word, checks the number of items, then
// checks the items before it builds the content. Entries and readings again share one check of the
// record. Whether a numbered entry exists is not known here.
constexpr std::string_view kCastWord = "tirage";
constexpr std::string_view kConstructionWord = "construction";
constexpr std::string_view kReadingWord = "lecture";
constexpr std::string_view kNoteWord = "note";
// The record takes eight items: 5 + 8 = 13 for an entry, 2 + 8 = 10 for a reading again.
constexpr std::size_t kEntryItems = 13;    // word, stamp, question, codes, option, record
constexpr std::size_t kReadingItems = 10;  // word, number, record
constexpr std::size_t kNoteItems = 3;      // word, number, text
constexpr std::size_t kLongestText = 200;

// A text as one quoted item: nothing in it may end the item or the line.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) quoted += (c == '"' || c == '\r' || c == '\n') ? ' ' : c;
  return quoted + "\"";
}

bool IsDigitText(std::string_view text) {
  if (text.size() != 6) return false;
  for (const char c : text) {
    if (c != '0' && c != '1') return false;
  }
  return true;
}

bool IsLineString(std::string_view text) {
  if (text.size() != 6) return false;
  for (const char c : text) {
    if (!IsLineCode(c)) return false;
  }
  return true;
}

// Both bounds are allowed: within 0 and 3, the value 3 passes, while 2.5 and 4 give nothing.
std::optional<float> WholeIn(const Item& item, float lowest, float highest) {
  const std::optional<float> value = NumberOfItem(item);
  if (!value || item.text.empty() || !std::isfinite(*value) || *value != std::floor(*value) ||
      *value < lowest || *value > highest) {
    return std::nullopt;
  }
  return value;
}

// An entry's number as the journal writes it: digits only, from 1, within an int.
std::optional<int> EntryNumberOf(const Item& item) {
  const std::string& text = item.text;
  // Ten digits at most keep the sum far inside a long long. The int limit is tested afterwards, so
  // 2147483648, ten digits long, is still refused.
  if (item.quoted || text.empty() || text.size() > 10) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// The content stays in its empty state, which is how ClassifyJournalLine tells a fault from a line
// it can use.
ParsedLine Fault(std::string why) {
  ParsedLine parsed;
  parsed.fault = std::move(why);
  return parsed;
}

// The eight items of a record from items[first]; its codes must be codes.
std::optional<HandoverRecord> RecordOfItems(const std::vector<Item>& items, std::size_t first,
                                            std::string_view codes) {
  HandoverRecord record;
  // The caller has checked the number of items, so items[first + 7] exists: 5 + 7 = 12 is the last
  // of 13, and 2 + 7 = 9 the last of 10.
  record.LineCodes = items[first].text;
  record.MutatedDigits = items[first + 1].text;
  record.PrimaryDigits = items[first + 2].text;
  // The primary digits must be the ones the codes give. The mutated digits are checked for form
  // alone, six characters of 0 or 1.
  if (!IsLineString(record.LineCodes) || record.LineCodes != codes ||
      record.PrimaryDigits != PrimaryDigitsOf(record.LineCodes) ||
      !IsDigitText(record.MutatedDigits)) {
    return std::nullopt;
  }
  const auto method = WholeIn(items[first + 3], 0, 1);
  const auto change = WholeIn(items[first + 4], 0, 19);
  const auto mutable_count = WholeIn(items[first + 5], 0, 6);
  const auto effective = WholeIn(items[first + 6], 0, 7);
  const auto sole = WholeIn(items[first + 7], 0, 1);
  if (!method || !change || !mutable_count || !effective || !sole) return std::nullopt;
  record.MethodFlag = *method;
  record.ChangeNumber = *change;
  record.MutableCount = *mutable_count;
  record.EffectiveLine = *effective;
  record.SoleLineFlag = *sole;
  return record;
}

}  // namespace

HandoverRecord RecordWithEveryLine(const std::string& line_codes) {
  HandoverRecord record;
  record.LineCodes = line_codes;
  record.MutatedDigits = MutatedDigitsOf(line_codes);
  record.PrimaryDigits = PrimaryDigitsOf(line_codes);
  return record;
}

std::string EntryLine(const JournalEntry& entry) {
  const bool cast = entry.kind == EntryKind::kCast;
  std::string line = Quoted(cast ? kCastWord : kConstructionWord);
  line += "," + Quoted(entry.stamp);
  line += "," + Quoted(cast ? entry.question : "");
  line += "," + Quoted(entry.line_codes);
  line += ",";
  // A cast without an option is written as 0 and so reads back as option 0. A construction writes
  // an empty quoted item, and the parser refuses one that is not empty.
  line += cast ? std::to_string(entry.casting_option.value_or(0)) : std::string("\"\"");
  line += "," + RecordText(entry.record);
  return line;
}

std::string ReadingAgainLine(const ReadingAgain& reading) {
  return Quoted(kReadingWord) + "," + std::to_string(reading.number) + "," +
         RecordText(reading.record);
}

std::string NoteLine(const EntryNote& note) {
  // The text is cut before it is quoted. Quoting swaps byte for byte, so what is written stays
  // within the length the parser takes.
  return Quoted(kNoteWord) + "," + std::to_string(note.number) + "," +
         Quoted(note.text.substr(0, kLongestNote));
}

ParsedLine ParseJournalLine(std::string_view line) {
  ItemReader reader(line);
  // Reading stops at 14 items, one more than an entry has: enough for the exact counts below to
  // fail without holding the rest of a long line.
  std::vector<Item> items;
  while (!reader.AtEnd() && items.size() <= kEntryItems) items.push_back(reader.Next());
  if (items.empty()) return Fault("une ligne vide"_cp437);
  const std::string& word = items[0].text;

  if (word == kReadingWord) {
    if (items.size() != kReadingItems) return Fault("une relecture incomplète"_cp437);
    const auto number = EntryNumberOf(items[1]);
    // The record is compared with its own codes here. Whether they are those of the entry read
    // again is checked by JournalReader, which can look the entry up.
    const auto record = RecordOfItems(items, 2, items[2].text);
    if (!number || !record) return Fault("une relecture illisible"_cp437);
    ParsedLine parsed;
    parsed.content = ReadingAgain{*number, *record};
    return parsed;
  }
  if (word == kNoteWord) {
    if (items.size() != kNoteItems) return Fault("une note incomplète"_cp437);
    const auto number = EntryNumberOf(items[1]);
    // The quotes are required even around an empty text, which is a valid note.
    if (!number || !items[2].quoted || items[2].text.size() > kLongestNote ||
        items[2].text.find('"') != std::string::npos) {
      return Fault("une note illisible"_cp437);
    }
    ParsedLine parsed;
    parsed.content = EntryNote{*number, items[2].text};
    return parsed;
  }

  const bool cast = word == kCastWord;
  if (!cast && word != kConstructionWord) return Fault("une ligne étrangère au carnet"_cp437);
  if (items.size() != kEntryItems) return Fault("une entrée incomplète"_cp437);
  JournalEntry entry;
  entry.kind = cast ? EntryKind::kCast : EntryKind::kConstruction;
  entry.stamp = items[1].text;
  entry.question = items[2].text;
  entry.line_codes = items[3].text;
  // A text the journal writes is quoted and holds no quote of its own.
  const auto written = [](const std::string& text) {
    return text.size() <= kLongestText && text.find('"') == std::string::npos;
  };
  if (!written(entry.stamp) || !written(entry.question) || !IsLineString(entry.line_codes)) {
    return Fault("une entrée illisible"_cp437);
  }
  if (cast) {
    const auto option = WholeIn(items[4], 0, 3);
    if (!option) return Fault("une entrée illisible"_cp437);
    entry.casting_option = static_cast<int>(*option);
  } else if (!items[4].text.empty() || !entry.question.empty()) {
    return Fault("une entrée illisible"_cp437);
  }
  // The codes in item 3 must equal those opening the record at item 5, so an entry never carries
  // the record of other codes.
  const auto record = RecordOfItems(items, 5, entry.line_codes);
  if (!record) return Fault("une entrée illisible"_cp437);
  entry.record = *record;
  ParsedLine parsed;
  parsed.content = std::move(entry);
  return parsed;
}

}  // namespace zorvan
