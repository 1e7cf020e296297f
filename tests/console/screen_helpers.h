// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the screen model back in tests: a row of cells as text.
#pragma once

#include <string>

#include "console/screen.h"

namespace zorvan {

inline std::string RowText(const Screen& screen, int row) {
  std::string text;
  for (int c = 1; c <= kTextColumns; ++c) text += static_cast<char>(screen.At(row, c).ch);
  return text;
}

// The row without its trailing blanks.
inline std::string RowTrimmed(const Screen& screen, int row) {
  std::string text = RowText(screen, row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace zorvan
