// SPDX-License-Identifier: GPL-3.0-or-later
// The cast added to the journal, beside session.dat.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "casting/casting_state.h"
#include "console/console.h"

namespace zorvan {

// Adds the cast to the journal; the rows that tell it was not kept, or nothing.
std::vector<std::string> KeepCastInJournal(Console& console, const CastingState& state,
                                           std::string_view stored_question);

}  // namespace zorvan
