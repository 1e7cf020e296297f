// SPDX-License-Identifier: GPL-3.0-or-later
// The consultations the review pages through: the journal's entries, and the cast of
// session.dat when the journal does not hold it (an installation older than the journal, or a
// cast the journal could not keep). The entries are read from the journal as they are shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal_reader.h"
#include "review/stored_cast.h"

namespace zorvan {

class ReviewList {
 public:
  ReviewList(JournalReader& journal, const StoredCast& cast);

  std::size_t size() const { return journal_count_ + (from_session_ ? 1 : 0); }
  bool empty() const { return size() == 0; }
  // The last cast, shown first.
  std::size_t first_shown() const { return first_shown_; }
  // The journal's skipped lines or fault as one row, or empty.
  const std::string& notice() const { return notice_; }
  // Why the journal cannot be read, in a few words, or empty.
  const std::string& why() const { return journal_.why(); }
  // Consultation i, 0 the oldest; nothing when the journal fails to give it back. Its number is
  // 0 when it is the cast of session.dat only.
  std::optional<JournalEntry> At(std::size_t i) const;
  // The consultations whose question holds every word of words (QuestionWords), as a set of
  // indices: bit i of word i / 64 for consultation i. Every one when words holds none.
  std::vector<std::uint64_t> Matching(std::string_view words) const;
  // True when consultation i's question holds them.
  bool Holds(std::size_t i, const std::vector<std::string>& words) const;

 private:
  JournalReader& journal_;
  std::size_t journal_count_ = 0;
  std::optional<JournalEntry> from_session_;
  std::size_t first_shown_ = 0;
  std::string notice_;
};

// "Tirage 3 sur 17 - PgPréc / PgSuiv pour feuilleter" (code page 437).
std::string PagingRow(const ReviewList& list, std::size_t shown, EntryKind kind);
// The row beneath the key wait that names the other keys of the paging (code page 437).
std::string PagingKeysRow();

// What a paging key asks for: the index to show, or nothing for a key that goes on.
std::optional<std::size_t> PagedIndex(const ReviewList& list, std::size_t shown,
                                      const std::string& key);

// The key that opens the list of the consultations (as PollKey gives it).
inline constexpr std::string_view kListKey = "L";

}  // namespace zorvan
