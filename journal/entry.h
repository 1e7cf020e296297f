// SPDX-License-Identifier: GPL-3.0-or-later
// One consultation of the journal: a cast or a construction, and the record its reading was
// given.
#pragma once

#include <optional>
#include <string>

#include "console/lines.h"

namespace zorvan {

enum class EntryKind { kCast, kConstruction };

struct JournalEntry {
  EntryKind kind = EntryKind::kCast;
  int number = 0;  // 1 the oldest
  // Code page 437 texts, as the screens show them.
  std::string stamp;     // " Le 14-03-04, 9 heures 5'"
  std::string question;  // casts only; as stored, 0 to 70 characters
  std::string line_codes;
  // The casting method, 0 to 3 (casts only).
  std::optional<int> casting_option;
  // The record given to the reading; the last one when the entry was read again.
  HandoverRecord record;
  // The person's own words on the consultation, code page 437; empty when none. The latest
  // note line of the entry's number gives it.
  std::string note;
  bool operator==(const JournalEntry&) const = default;
};

// The record of a reading in which every mutable line takes effect: the one a cast is stored
// with until the number-of-change question has been answered.
HandoverRecord RecordWithEveryLine(const std::string& line_codes);

}  // namespace zorvan
