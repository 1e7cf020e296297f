// SPDX-License-Identifier: GPL-3.0-or-later
#include "casting/session_record.h"

#include <algorithm>

namespace zorvan {

namespace {

constexpr char kDoubleQuote = '"';
constexpr char kOpeningGuillemet = '\xAE';  // « in code page 437
constexpr char kClosingGuillemet = '\xAF';  // » in code page 437

bool OpensQuotation(char before) {
  return before == ' ' || before == '(' || before == '[' || before == '{' || before == '\'';
}

}  // namespace

bool IsCastLineString(std::string_view text) {
  return text.size() == 6 && std::ranges::all_of(text, [](char c) {
           return c == '0' || c == '1' || c == 'O' || c == 'I';
         });
}

std::string StoredQuestion(std::string_view typed) {
  std::string stored(typed);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] != kDoubleQuote) continue;
    const bool opening = i == 0 || OpensQuotation(stored[i - 1]);
    stored[i] = opening ? kOpeningGuillemet : kClosingGuillemet;
  }
  return stored;
}

std::optional<SessionRecord> ReadSessionRecord(Console& console) {
  constexpr int kNumber = 1;
  if (!console.FileExists(kSessionFile)) return std::nullopt;
  std::string items[3];
  try {
    console.OpenTextFile(kSessionFile, kNumber, FileMode::kInput);
    for (std::string& item : items) {
      if (console.AtEndOfFile(kNumber)) {
        console.CloseFile(kNumber);
        return std::nullopt;
      }
      console.ReadItem(kNumber, item);
    }
  } catch (const ConsoleError&) {
    console.CloseFile(kNumber);
    return std::nullopt;
  }
  console.CloseFile(kNumber);
  if (!IsCastLineString(items[0])) return std::nullopt;
  return SessionRecord{items[0], items[1], items[2]};
}

void WriteSessionRecord(Console& console, const SessionRecord& record) {
  console.OpenTextFile(kSessionFile, 1, FileMode::kOutput);
  console.WriteText(1, {record.CastLines, record.CastStamp, record.CastQuestion});
  console.CloseFile(1);
  console.CloseFile();
}

}  // namespace zorvan
