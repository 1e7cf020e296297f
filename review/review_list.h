// SPDX-License-Identifier: GPL-3.0-or-later
// The consultations the review pages through: the journal's entries, and the cast of
// session.dat when the journal does not hold it (an installation older than the journal, or a
// cast the journal could not keep).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal.h"
#include "review/stored_cast.h"

namespace zorvan {

struct ReviewList {
  std::vector<JournalEntry> entries;  // number 0: not in the journal
  std::size_t first_shown = 0;        // the last cast
  std::string notice;                 // the journal's skipped lines, or empty
};

ReviewList ReviewListOf(const Journal& journal, const StoredCast& cast);

// "Tirage 3 sur 17 - PgPréc / PgSuiv pour feuilleter" (code page 437).
std::string PagingRow(const ReviewList& list, std::size_t shown);

// What a paging key asks for: the index to show, or nothing for a key that goes on.
std::optional<std::size_t> PagedIndex(const ReviewList& list, std::size_t shown,
                                      const std::string& key);

}  // namespace zorvan
