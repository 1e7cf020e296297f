// SPDX-License-Identifier: GPL-3.0-or-later
// The review's own screens.
#pragma once

#include "casting/session_record.h"
#include "console/console.h"
#include "review/stored_cast.h"

namespace zorvan {

// The stored cast: its stamp in the casting's title, its question and its six lines drawn as
// the casting drew them; then the key wait.
void ShowStoredCast(Console& console, const SessionRecord& record);
// No cast to show: why, and the way to make one; then the key wait.
void ShowNoCast(Console& console, const StoredCast& cast);

}  // namespace zorvan
