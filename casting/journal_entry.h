// SPDX-License-Identifier: GPL-3.0-or-later
// The cast kept: in the journal first, then in session.dat, so that a cast is never in
// session.dat alone for longer than the journal keeps it waiting.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "casting/casting_state.h"
#include "casting/session_record.h"
#include "console/console.h"

namespace zorvan {

// Keeps the cast just made: in the journal (after session.dat's cast, when the journal lacks
// that one), then in session.dat. When the journal cannot take it, session.dat keeps it all the
// same, for the journal to take at the next start; unless session.dat still holds a cast the
// journal lacks, which it keeps, and the cast is then kept for this run only, in memory. Returns
// the rows that tell what was not kept, or nothing.
std::vector<std::string> KeepCast(Console& console, const CastingState& state,
                                  std::string_view stored_question);

}  // namespace zorvan
