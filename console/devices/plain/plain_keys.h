// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of a line read by the plain console: Entrée alone is a key press, a key's French
// name is that key ("Échap", "PgPrec", "F1", "Ctrl+Q"), any other line its characters, one key
// each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvan {

// The key presses of one line of input (UTF-8, without its end), as the console's key bytes.
std::vector<std::string> KeysOfAnswer(std::string_view line);

// The names the plain console knows, for its help line: "Échap, Tab, Retour, ...".
std::string KeyNamesText();

}  // namespace zorvan
