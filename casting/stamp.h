// SPDX-License-Identifier: GPL-3.0-or-later
// The date-and-time stamp of a cast.
#pragma once

#include <string>
#include <string_view>

namespace zorvan {

// From the console's date (MM-DD-YYYY) and time (HH:MM:SS): " Le DD-MM-YY, H heure(s) M'",
// hours and minutes without a leading zero, "heures" from 2 hours on.
std::string CastStampOf(std::string_view date_text, std::string_view time_text);

}  // namespace zorvan
