// SPDX-License-Identifier: GPL-3.0-or-later
// The key script of one road round the suite, from the menu and back to it: choice 3, six
// lines typed into the construction (two of them mutable), the number-of-change method
// declined, then one key for each of the reading's screens.
#pragma once

#include <string>

namespace zorvan::soak {

inline constexpr char kRoadKeys[] =
    "3"
    "I{Enter}1{Enter}0{Enter}O{Enter}0{Enter}1{Enter}"
    "k"
    "n"
    "k"
    "xxxxxxxxxxxxxxxx";

// count roads, then the farewell: choice 4 and one key, which ends the suite.
inline std::string RoadsKeys(long count) {
  std::string keys;
  keys.reserve(static_cast<std::size_t>(count) * sizeof kRoadKeys + 2);
  for (long i = 0; i < count; ++i) keys += kRoadKeys;
  return keys + "4k";
}

}  // namespace zorvan::soak
