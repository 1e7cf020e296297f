// SPDX-License-Identifier: GPL-3.0-or-later
// The review's own screens.
#pragma once

#include "casting/session_record.h"
#include "console/console.h"
#include "journal/journal_reader.h"
#include "review/review_list.h"
#include "review/stored_cast.h"

namespace zorvan {

// A consultation of the list: a cast with its stamp in the casting's title, its question and
// its six lines drawn as the casting drew them (a construction with its stamp and lines); the
// journal's notice, the row saying which one it is and the key-wait line, for the key that
// pages or goes on.
// With more than one, a row beneath the key wait names the keys that go to the first, the last,
// and the list.
void ShowReviewedEntry(Console& console, const ReviewList& list, std::size_t shown,
                       const JournalEntry& entry);
// No cast to show: why, and the way to make one; when a journal is there but could not be read,
// what is wrong with it and what to do; then the key wait.
void ShowNoCast(Console& console, const StoredCast& cast, const JournalReader& journal);

}  // namespace zorvan
