// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/hexagram_texts.h"

#include "console/cp437.h"
#include "console/numbers.h"
#include "console/text_helpers.h"
#include "reading/data_lookup.h"
#include "reading/screen_parts.h"
#include "screens/running_text.h"

namespace zorvan {

namespace {
// Reads a hexagram's texts out of parallel files, where the same record number in each file
// belongs to the same hexagram. ReadRecordAt does the walking for all of them; the Show functions
// print what they read, and the Read functions only leave it in the state. The hexagram's own
// texts are found through HexagramIndex, so LookupHexagram has to run first, while the dictionary
// entry takes its number from the caller.
constexpr std::string_view kNamesFile = "3490.Dat";
constexpr std::string_view kJudgementFile = "JUGMENT1.Dat";
constexpr std::string_view kSecondJudgementFile = "JUGMENT2.Dat";
constexpr std::string_view kImageFile = "IMAGE.Dat";
constexpr std::string_view kDictionaryFile = "TORMA.Dat";
}  // namespace

float ReadRecordAt(ReadingState& state, std::string_view file_name, float k,
                   std::initializer_list<std::string*> items) {
  DataLookup lookup(state, file_name);
  float counter = 1;
  while (!lookup.AtEnd()) {
    for (std::string* item : items) lookup.Read(*item);
    // Leaving before the increment makes the result k itself. In a file of 3 records, k = 3
    // returns 3, but k = 5 reads all three and returns 4, with the third record left in items.
    if (counter == k) break;
    counter += 1;
  }
  lookup.Close();
  return counter;
}

void ShowHexagramTexts(ReadingState& state) {
  Console& console = state.console;

  // The printed number is the record counter reached, not something stored in the file.
  state.number =
      ReadRecordAt(state, kNamesFile, state.HexagramIndex, {&state.first_name, &state.second_name});
  PrintWrapped(console,
               "Hex. N°"_cp437 + NumberToText(state.number) + " «"_cp437 + state.first_name +
                   " »"_cp437 + state.second_name + ", " + "( Page" +
                   NumberToText(state.PageNumber) + " in Varnoth æ Lanvis.)"_cp437,
               70, 5);

  ReadRecordAt(state, kJudgementFile, state.HexagramIndex, {&state.judgement});
  BlankLines(console, 1);
  Say(console, "JUGEMENT : " + state.judgement);

  ReadRecordAt(state, kSecondJudgementFile, state.HexagramIndex, {&state.second_judgement});
  // An empty second judgement is skipped, so it adds no row between the judgement and the image.
  if (!state.second_judgement.empty()) Say(console, state.second_judgement);

  ReadRecordAt(state, kImageFile, state.HexagramIndex, {&state.image});
  BlankLines(console, 1);
  Say(console, "IMAGE : " + state.image);
}

void ReadHexagramTexts(ReadingState& state) {
  state.number =
      ReadRecordAt(state, kNamesFile, state.HexagramIndex, {&state.first_name, &state.second_name});
  ReadRecordAt(state, kJudgementFile, state.HexagramIndex, {&state.judgement});
  ReadRecordAt(state, kSecondJudgementFile, state.HexagramIndex, {&state.second_judgement});
  ReadRecordAt(state, kImageFile, state.HexagramIndex, {&state.image});
}

void ReadDictionaryEntry(ReadingState& state, float n) {
  ReadRecordAt(state, kDictionaryFile, n, {&state.dictionary_entry});
}

void ShowDictionaryEntry(ReadingState& state, float n) {
  ReadDictionaryEntry(state, n);
  BlankLines(state.console, 1);
  PrintWrapped(state.console, "Dictionnaire TORMA : " + state.dictionary_entry, kTextWidth, 6);
}

}  // namespace zorvan
