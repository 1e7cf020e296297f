// SPDX-License-Identifier: GPL-3.0-or-later
// The screen that tells a console error in the window before it closes.
#pragma once

#include <string_view>

#include "console/screen.h"

namespace zorvan {

// A text screen: a red box with the title, the message wrapped to its width, and the prompt
// that says how to close the window; the texts in UTF-8.
Screen FailureScreen(std::string_view title, std::string_view message, std::string_view prompt);

}  // namespace zorvan
