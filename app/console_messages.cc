// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/console_messages.h"

#include "app/messages.h"

namespace zorvan {

// Words a console error for the user: the code's English form is translated first, then filled
// with the values.
std::string ConsoleMessage(ConsoleErrorCode code, const std::vector<std::string>& values) {
  if (code == ConsoleErrorCode::kWorded) return values.empty() ? std::string() : values.front();
  return FillForm(Tr(EnglishForm(code)), values);
}

}  // namespace zorvan
