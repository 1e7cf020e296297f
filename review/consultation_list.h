// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the consultations, to find one among many: the newest first, fifteen a page, each
// with its date and the start of its question; the arrows and PgPréc / PgSuiv move through it,
// letters typed keep only the consultations whose question holds the words typed, Entrée takes
// the one chosen and Échap goes back to the one shown.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "console/console.h"
#include "review/review_list.h"

namespace zorvan {

inline constexpr std::size_t kListRows = 15;

// The date and time of a stamp, short: " Le 14-03-04, 9 heures 5'" as "14-03-04  9h05"; another
// stamp as it is, cut to 14 characters.
std::string ShortStamp(std::string_view stamp);

// The list, the selection on consultation shown; the one taken, or nothing for Échap.
std::optional<std::size_t> ChooseFromList(Console& console, const ReviewList& list,
                                          std::size_t shown);

}  // namespace zorvan
