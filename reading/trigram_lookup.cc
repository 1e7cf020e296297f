// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/trigram_lookup.h"

#include "console/numbers.h"
#include "reading/data_lookup.h"

namespace zorvan {

namespace {
// Answers questions about trigrams by reading the trigram file from the top at each call, with
// nothing kept in between. LookupTrigram matches a record's value, FindPartnerTrigram its partner
// key, and both count the records as they go. The glyph letters are computed from the value alone,
// without the file.
constexpr std::string_view kTrigramFile = "6200.dat";

struct TrigramFileRecord {
  float value = 0;
  std::string name;
  float partner_key = 0;
};

// The reads follow the order of the fields in the file; swapping two would misread the records.
void ReadTrigramRecord(DataLookup& lookup, TrigramFileRecord& record) {
  lookup.Read(record.value);
  lookup.Read(record.name);
  lookup.Read(record.partner_key);
}

bool IsTrigramValue(float x) {
  // The range is tested first, so the cast to int only meets values it can hold: 2.5 becomes 2,
  // differs, and is refused.
  return x >= 0 && x <= 7 && x == static_cast<float>(static_cast<int>(x));
}

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}
}  // namespace

TrigramRecord LookupTrigram(ReadingState& state, float t) {
  DataLookup lookup(state, kTrigramFile);
  TrigramRecord found;
  TrigramFileRecord record;
  while (!lookup.AtEnd()) {
    found.position += 1;
    ReadTrigramRecord(lookup, record);
    if (record.value == t) {
      found.found = true;
      found.name = record.name;
      break;
    }
  }
  lookup.Close();
  // A match in the third record gives 9 - 3 = 6. Without a match, position and number still
  // describe the last record read, so a caller has to look at found.
  found.number = 9 - found.position;
  return found;
}

float FindPartnerTrigram(ReadingState& state, float t) {
  DataLookup lookup(state, kTrigramFile);
  TrigramFileRecord record;
  float position = 0;
  do {
    position += 1;
    ReadTrigramRecord(lookup, record);
  } while (record.partner_key != t);
  lookup.Close();
  if (!IsTrigramValue(record.value)) {
    // Its three digits would be no trigram: the Earlier-Heaven hexagram could not be built.
    throw ConsoleError(
        ConsoleErrorCode::kTrigramRecord,
        {"\"" + std::string(kTrigramFile) + "\"", WithoutBlanks(NumberToText(position)),
         WithoutBlanks(NumberToText(t)), WithoutBlanks(NumberToText(record.value))});
  }
  return record.value;
}

TrigramGlyphs TrigramGlyphLetters(float t) {
  const int value = static_cast<int>(t);
  return {std::string(1, static_cast<char>(65 + value)),
          std::string(1, static_cast<char>(77 + value)), t + 1};
}

}  // namespace zorvan
