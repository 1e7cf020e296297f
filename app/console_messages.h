// SPDX-License-Identifier: GPL-3.0-or-later
// The console's errors in the language of the messages. The console words them in English, in
// a few fixed forms; the ones a user meets (a data file missing, malformed or unreadable, a
// file that cannot be written, a program that cannot be started) are known here by their form
// and said again from the catalogue, with the same names and numbers in them.
#pragma once

#include <string>
#include <string_view>

namespace zorvan {

// The message in the language of the messages; as it is when its form is not known here.
std::string TranslatedConsoleMessage(std::string_view message);

}  // namespace zorvan
