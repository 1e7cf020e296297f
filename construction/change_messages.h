// SPDX-License-Identifier: GPL-3.0-or-later
// The screen that tells the outcome of the number-of-change method.
#pragma once

#include "console/console.h"
#include "construction/number_of_change.h"

namespace zorvan {

// Clears the screen for each branch of the method that ran and prints the outcome's message on
// row 5 (nothing for six mutable yin lines; for six mutable lines whose count stops on one of
// them, the rows of Tessaval's rule on rows 2 and 3 above the first message).
void ShowChangeOutcome(Console& console, const ChangeOutcome& outcome);

}  // namespace zorvan
