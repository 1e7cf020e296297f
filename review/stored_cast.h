// SPDX-License-Identifier: GPL-3.0-or-later
// The last cast as the review finds it in session.dat.
#pragma once

#include <string>
#include <vector>

#include "casting/session_record.h"
#include "console/console.h"

namespace zorvan {

struct StoredCast {
  enum class Status {
    kCast,     // three texts, the first six line codes
    kMissing,  // no session.dat: nothing was cast yet
    kDamaged,  // a session.dat that holds no cast; fault says why, in French
  };
  Status status = Status::kMissing;
  SessionRecord record;
  std::string fault;  // code page 437
};

// The cast the items read from session.dat hold: the first three are the line codes, the stamp
// and the question; any further item is ignored.
StoredCast CastOfItems(const std::vector<std::string>& items);

// Reads session.dat without ending the run: a file that is missing, empty, short or damaged
// gives no cast.
StoredCast ReadStoredCast(Console& console);

}  // namespace zorvan
