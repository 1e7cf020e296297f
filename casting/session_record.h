// SPDX-License-Identifier: GPL-3.0-or-later
// The session record: the last cast, kept in session.dat as one line of three quoted texts,
// its line codes, its stamp and its question.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "journal/entry.h"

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

// A cast of session.dat that the journal lacks (its run stopped between the journal's write and
// session.dat's, or the journal could not take it) is the journal's at the next start of a
// program that reads them, or with the next cast, before anything else is added to it.

// The journal's entry of a cast that session.dat keeps (its method is not kept there: the
// default one).
JournalEntry EntryOfSessionRecord(const SessionRecord& record);

// The cast of session.dat, when the journal lacks it; nothing when session.dat holds no cast,
// the journal holds it, or the journal cannot be read (where it could not be looked for).
std::optional<JournalEntry> SessionCastMissingFromJournal(Console& console);

// Adds the cast of session.dat to the journal when the journal lacks it, as a program that reads
// them starts. A journal that cannot take it now is left as it is; the next start tries again.
void KeepSessionCastInJournal(Console& console);

}  // namespace zorvan
