// SPDX-License-Identifier: GPL-3.0-or-later
// The cast kept: in the journal first, then in session.dat, so that a cast is never in
// session.dat alone for longer than the journal keeps it waiting. A cast of session.dat that the
// journal lacks (its run stopped between the two writes, or the journal could not take it) is
// added to the journal before anything else is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "casting/casting_state.h"
#include "casting/session_record.h"
#include "console/console.h"
#include "journal/entry.h"

namespace zorvan {

// The journal's entry of a cast that session.dat keeps (its method is not kept there: the
// default one).
JournalEntry EntryOfSessionRecord(const SessionRecord& record);

// The cast of session.dat, when the journal lacks it; nothing when session.dat holds no cast,
// the journal holds it, or the journal cannot be read (where it could not be looked for).
std::optional<JournalEntry> SessionCastMissingFromJournal(Console& console);

// Adds the cast of session.dat to the journal when the journal lacks it, as a program that reads
// them starts. A journal that cannot take it now is left as it is; the next start tries again.
void KeepSessionCastInJournal(Console& console);

// Keeps the cast just made: in the journal (after session.dat's cast, when the journal lacks
// that one), then in session.dat. When the journal cannot take it, session.dat keeps it all the
// same, for the journal to take at the next start; unless session.dat still holds a cast the
// journal lacks, which it keeps, and the cast is then kept for this run only, in memory. Returns
// the rows that tell what was not kept, or nothing.
std::vector<std::string> KeepCast(Console& console, const CastingState& state,
                                  std::string_view stored_question);

}  // namespace zorvan
