// The screen that tells the outcome of the number-of-change method.
#pragma once

#include "console/console.h"
#include "construction/number_of_change.h"

namespace zorvan {

// Clears the screen for each branch of the method that ran and prints the outcome's message
// (nothing for six mutable yin lines; the rows of Tessaval's rule for six mutable lines in place
// of the first message).
void ShowChangeOutcome(Console& console, const ChangeOutcome& outcome);

}  // namespace zorvan
