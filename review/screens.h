// SPDX-License-Identifier: GPL-3.0-or-later
// The review's own screens.
#pragma once

#include "casting/session_record.h"
#include "console/console.h"
#include "review/review_list.h"
#include "review/stored_cast.h"

namespace zorvan {

// A consultation of the list: a cast with its stamp in the casting's title, its question and
// its six lines drawn as the casting drew them (a construction with its stamp and lines); the
// journal's notice, the row saying which one it is and the key-wait line, for the key that
// pages or goes on.
void ShowReviewedEntry(Console& console, const ReviewList& list, std::size_t shown);
// No cast to show: why, and the way to make one; then the key wait.
void ShowNoCast(Console& console, const StoredCast& cast);

}  // namespace zorvan
