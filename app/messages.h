// SPDX-License-Identifier: GPL-3.0-or-later
// The command's own words in the user's language: its help, its usage line and its errors go
// through gettext's catalogue of the "zorvan" domain (po/ in the source tree), French when the
// locale asks for it, English (the words as written in the source) otherwise.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace zorvan {

inline constexpr const char* kTextDomain = "zorvan";

// Chooses the language of the messages from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG) and finds the catalogue: installed beside the binary's prefix, or in the build tree
// the binary was built in. Only the messages' category is set: numbers and the suite's own
// screens are not touched.
void SetUpMessages();

// The message in the user's language; `english` itself when the catalogue lacks it.
const char* Tr(const char* english);

// Marks a text for the catalogue where it is written, for a table translated later by Tr.
constexpr const char* N_(const char* english) { return english; }

// The pattern with {1}, {2} ... replaced by the values in order: a translation may place the
// values in another order.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// Tr, then Fill.
std::string TrFill(const char* english, std::initializer_list<std::string_view> values);

}  // namespace zorvan
