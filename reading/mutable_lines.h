// SPDX-License-Identifier: GPL-3.0-or-later
// Which mutable lines of the primary hexagram take effect, from the number-of-change fields
// of the record.
#pragma once

#include "console/lines.h"

namespace zorvan {

// Line position p (1 to 6) takes effect when the method was not applied, when it is the line
// the method pointed to, or when more than two lines are mutable, the method pointed
// elsewhere and did not single one line out. Asked only of mutable lines.
bool IsLineEffective(const HandoverRecord& record, float p);

}  // namespace zorvan
