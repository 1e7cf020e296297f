// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/review_list.h"

#include "console/cp437.h"

namespace zorvan {

namespace {

// The extended keys, as ReadKey gives them: a zero byte and the key's code.
const std::string kPageUp("\0I", 2);
// The length 2 is needed: built from the literal alone, the string would end at its leading zero
// byte and come out empty.
const std::string kPageDown("\0Q", 2);
const std::string kLeft("\0K", 2);
const std::string kRight("\0M", 2);

bool HoldsCast(const JournalEntry& entry, const SessionRecord& record) {
  return entry.kind == EntryKind::kCast && entry.line_codes == record.CastLines &&
         entry.stamp == record.CastStamp && entry.question == record.CastQuestion;
}

}  // namespace

ReviewList ReviewListOf(const Journal& journal, const StoredCast& cast) {
  ReviewList list;
  list.entries = journal.entries;
  list.notice = SkippedNotice(journal);
  if (cast.status == StoredCast::Status::kCast) {
    const JournalEntry* last_cast = nullptr;
    for (const JournalEntry& entry : list.entries) {
      if (entry.kind == EntryKind::kCast) last_cast = &entry;
    }
    // Constructions after the last cast do not count here. last_cast points into list.entries, so
    // it must not be used once push_back has run, which may move the elements.
    if (last_cast == nullptr || !HoldsCast(*last_cast, cast.record)) {
      JournalEntry entry;
      entry.kind = EntryKind::kCast;
      entry.stamp = cast.record.CastStamp;
      entry.question = cast.record.CastQuestion;
      entry.line_codes = cast.record.CastLines;
      entry.record = RecordWithEveryLine(entry.line_codes);
      // The entry goes in with number 0, by which RunDavrin1 knows not to add a reading to the
      // journal.
      list.entries.push_back(std::move(entry));
    }
  }
  list.first_shown = list.entries.empty() ? 0 : list.entries.size() - 1;
  // i is compared before it is lowered, so for 3 entries the body sees 2, 1, 0 and is not entered
  // with a wrapped index.
  for (std::size_t i = list.entries.size(); i-- > 0;) {
    if (list.entries[i].kind == EntryKind::kCast) {
      list.first_shown = i;
      break;
    }
  }
  return list;
}

std::string PagingRow(const ReviewList& list, std::size_t shown) {
  const bool cast = list.entries[shown].kind == EntryKind::kCast;
  return (cast ? "Tirage " : "Construction ") + std::to_string(shown + 1) + " sur " +
         std::to_string(list.entries.size()) + " - PgPréc / PgSuiv pour feuilleter"_cp437;
}

// At either end the same index comes back, not nullopt, because PageThrough takes nullopt as the
// sign to leave: with 3 entries, Right at 2 gives 2.
std::optional<std::size_t> PagedIndex(const ReviewList& list, std::size_t shown,
                                      const std::string& key) {
  if (key == kPageUp || key == kLeft) return shown > 0 ? shown - 1 : shown;
  if (key == kPageDown || key == kRight) return shown + 1 < list.entries.size() ? shown + 1 : shown;
  return std::nullopt;
}

}  // namespace zorvan
