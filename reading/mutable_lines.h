// SPDX-License-Identifier: GPL-3.0-or-later
// Which mutable lines of the primary hexagram take effect, from the number-of-change fields
// of the record.
#pragma once

#include <string>

#include "console/lines.h"
#include "reading/reading_state.h"

namespace zorvan {

// Line position p (1 to 6) takes effect when the method was not applied, when it is the line
// the method pointed to, or when more than two lines are mutable, the method pointed
// elsewhere and did not single one line out. Asked only of mutable lines.
bool IsLineEffective(const HandoverRecord& record, float p);

// Line p's text as the reading prints it ("Un Yang mutable (un NEUF) en  3 = ..." and a final
// blank), read at the hexagram's record (HexagramIndex) of the line's file; empty when the line
// is fixed or does not take effect, or when the file ends before that record.
std::string EffectiveLineText(ReadingState& state, int p);

}  // namespace zorvan
