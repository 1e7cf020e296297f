// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/review_list.h"

#include "console/cp437.h"
#include "journal/question_words.h"

namespace zorvan {

namespace {

// The extended keys, as ReadKey gives them: a zero byte and the key's code.
const std::string kPageUp("\0I", 2);
const std::string kPageDown("\0Q", 2);
const std::string kLeft("\0K", 2);
const std::string kRight("\0M", 2);
const std::string kHome("\0G", 2);
const std::string kEnd("\0O", 2);

// Lines, stamp and question must all agree. One difference makes the cast of session.dat count as
// absent from the journal, and the list then shows it as an entry of its own.
bool HoldsCast(const JournalEntry& entry, const SessionRecord& record) {
  return entry.kind == EntryKind::kCast && entry.line_codes == record.CastLines &&
         entry.stamp == record.CastStamp && entry.question == record.CastQuestion;
}

}  // namespace

ReviewList::ReviewList(JournalReader& journal, const StoredCast& cast)
    : journal_(journal), journal_count_(static_cast<std::size_t>(journal.count())) {
  notice_ = SkippedNotice(journal.Summary());
  std::optional<JournalEntry> last_cast;
  // The journal numbers its entries from 1, and 0 stands for no cast. If the entry cannot be given
  // back, last_cast stays empty and the cast of session.dat is added.
  if (journal.last_cast() > 0) last_cast = journal.Entry(journal.last_cast());
  if (cast.status == StoredCast::Status::kCast &&
      (!last_cast || !HoldsCast(*last_cast, cast.record))) {
    JournalEntry entry;
    entry.kind = EntryKind::kCast;
    entry.stamp = cast.record.CastStamp;
    entry.question = cast.record.CastQuestion;
    entry.line_codes = cast.record.CastLines;
    entry.record = RecordWithEveryLine(entry.line_codes);
    from_session_ = std::move(entry);
  }
  // from_session_ must be settled by now, as size() counts it. Five journal entries and a session
  // cast start at index 5; without that cast, a last cast numbered 3 starts at index 2. With no
  // cast at all, the newest entry comes first.
  if (from_session_ || journal.last_cast() == 0) {
    first_shown_ = empty() ? 0 : size() - 1;
  } else {
    first_shown_ = static_cast<std::size_t>(journal.last_cast() - 1);
  }
}

// Index 0 is journal entry 1, and the session cast comes right after the last journal entry.
std::optional<JournalEntry> ReviewList::At(std::size_t i) const {
  if (i < journal_count_) return journal_.Entry(static_cast<int>(i) + 1);
  if (i == journal_count_ && from_session_) return from_session_;
  return std::nullopt;
}

std::vector<std::uint64_t> ReviewList::Matching(std::string_view words) const {
  // Rounds up to whole words: 64 consultations need one, 65 need two.
  std::vector<std::uint64_t> bits((size() + 63) / 64, 0);
  const auto add = [&](std::size_t i) { bits[i / 64] |= std::uint64_t{1} << (i % 64); };
  journal_.Matching(words, [&](int n) { add(static_cast<std::size_t>(n) - 1); });
  // The journal's search does not cover the session cast, so its question is tested here.
  if (from_session_ && HoldsEveryWord(from_session_->question, QuestionWords(words))) {
    add(journal_count_);
  }
  return bits;
}

bool ReviewList::Holds(std::size_t i, const std::vector<std::string>& words) const {
  const std::optional<JournalEntry> entry = At(i);
  // An entry that cannot be fetched counts as not holding the words.
  return entry && HoldsEveryWord(entry->question, words);
}

std::string PagingRow(const ReviewList& list, std::size_t shown, EntryKind kind) {
  const bool cast = kind == EntryKind::kCast;
  return (cast ? "Tirage " : "Construction ") + std::to_string(shown + 1) + " sur " +
         std::to_string(list.size()) + " - PgPréc / PgSuiv pour feuilleter"_cp437;
}

std::string PagingKeysRow() {
  return "     Début / Fin : le premier, le dernier - L = liste"_cp437;
}

std::optional<std::size_t> PagedIndex(const ReviewList& list, std::size_t shown,
                                      const std::string& key) {
  // At either end the index shown is returned unchanged, not nothing, because nothing would make
  // PageThrough leave the paging.
  if (key == kPageUp || key == kLeft) return shown > 0 ? shown - 1 : shown;
  if (key == kPageDown || key == kRight) return shown + 1 < list.size() ? shown + 1 : shown;
  if (key == kHome) return 0;
  if (key == kEnd) return list.empty() ? 0 : list.size() - 1;
  // kListKey ends here too, so the caller has to test for it before it takes the key as one that
  // goes on.
  return std::nullopt;
}

}  // namespace zorvan
