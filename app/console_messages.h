// SPDX-License-Identifier: GPL-3.0-or-later
// The console's errors in the language of the messages: each code's form from the catalogue,
// with the same names, numbers and reasons in it.
#pragma once

#include <string>
#include <vector>

#include "console/console_error.h"

namespace zorvan {

// The message of code with its values in the language of the messages; a kWorded message
// (its one value) as it is.
std::string ConsoleMessage(ConsoleErrorCode code, const std::vector<std::string>& values);

}  // namespace zorvan
