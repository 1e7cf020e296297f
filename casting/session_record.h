// SPDX-License-Identifier: GPL-3.0-or-later
// The session record: the last cast, kept in session.dat as one line of three quoted texts,
// its line codes, its stamp and its question.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace zorvan {

inline constexpr std::string_view kSessionFile = "session.dat";

struct SessionRecord {
  std::string CastLines;
  std::string CastStamp;
  std::string CastQuestion;
  bool operator==(const SessionRecord&) const = default;
};

// Six line codes from "0", "1", "O", "I".
bool IsCastLineString(std::string_view text);

// The question as it is stored. A field is quoted and nothing inside it is escaped, so a double
// quote would end the question early when the file is read back. Each one becomes a guillemet
// instead, the French quotation mark the screens use: « where a quotation opens (at the start,
// after a blank, an apostrophe or an opening bracket), » elsewhere. One byte stays one byte, so the
// question keeps its length.
std::string StoredQuestion(std::string_view typed);

// Replaces session.dat with the record's one line.
void WriteSessionRecord(Console& console, const SessionRecord& record);

// The record session.dat holds: its first three items, the first of them six line codes.
// Nothing when there is no session.dat, or one that holds no cast or cannot be read.
std::optional<SessionRecord> ReadSessionRecord(Console& console);

}  // namespace zorvan
