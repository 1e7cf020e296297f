// SPDX-License-Identifier: GPL-3.0-or-later
#include "casting/session_record.h"

#include <algorithm>

#include "journal/journal.h"

namespace zorvan {

namespace {

// Keeps one cast in session.dat as three text items and carries it into the journal when the
// journal lacks it. A record that reads back whole becomes a journal entry, is looked up in the
// journal, and is added only when the lookup answers that it is not there.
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
    // Judged by the preceding character alone: in dois-je "partir" the first quote follows a space
    // and opens, the second follows r and closes. Each swap is one byte for one, so the length
    // stays.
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
      // A file with fewer than three items counts as no record at all.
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
  // Only the line codes are checked; the stamp and question are taken as read.
  if (!IsCastLineString(items[0])) return std::nullopt;
  return SessionRecord{items[0], items[1], items[2]};
}

void WriteSessionRecord(Console& console, const SessionRecord& record) {
  console.OpenTextFile(kSessionFile, 1, FileMode::kOutput);
  // The order must match items[0] to items[2] in ReadSessionRecord.
  console.WriteText(1, {record.CastLines, record.CastStamp, record.CastQuestion});
  console.CloseFile(1);
  console.CloseFile();
}

JournalEntry EntryOfSessionRecord(const SessionRecord& record) {
  JournalEntry entry;
  entry.kind = EntryKind::kCast;
  entry.stamp = record.CastStamp;
  entry.question = record.CastQuestion;
  entry.line_codes = record.CastLines;
  // The record carries no casting method, so the entry gets 0, the default, whichever method was
  // used.
  entry.casting_option = 0;
  entry.record = RecordWithEveryLine(record.CastLines);
  return entry;
}

std::optional<JournalEntry> SessionCastMissingFromJournal(Console& console) {
  const std::optional<SessionRecord> record = ReadSessionRecord(console);
  if (!record) return std::nullopt;
  JournalEntry entry = EntryOfSessionRecord(*record);
  // A lookup without an answer counts as held, so a doubtful cast is not reported missing.
  if (JournalHoldsCast(console, entry).value_or(true)) return std::nullopt;
  return entry;
}

void KeepSessionCastInJournal(Console& console) {
  if (console.file_keeping() == FileKeeping::kInMemory) return;
  const std::optional<JournalEntry> missing = SessionCastMissingFromJournal(console);
  if (!missing) return;
  try {
    // Not waited for: a journal held now takes the cast at the next start or the next cast.
    AddToJournal(console, {*missing}, Console::LockWaiting::kNone);
  } catch (const ConsoleError&) {
    // Still in session.dat, and looked for again at the next start.
  }
}

}  // namespace zorvan
