// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/text_helpers.h"

#include <algorithm>
#include <string>

#include "console/cp437.h"

namespace zorvan {

namespace {

bool IsBlankAt(std::string_view text, int position) {  // position from 1
  return position >= 1 && position <= static_cast<int>(text.size()) && text[position - 1] == ' ';
}

}  // namespace

void PrintWrapped(Console& console, std::string_view text, float width, float column) {
  const int length = static_cast<int>(text.size());
  // A width beyond the text's end breaks nowhere sooner than the text's end itself.
  // (A width or column that is no number at all counts as the smallest.)
  const int w = !(width >= 1) ? 1 : static_cast<int>(std::min<float>(width, length + 1));
  const int col = !(column >= 1) ? 1 : column > 80 ? 80 : static_cast<int>(column);
  int p = 1;
  do {
    // The rightmost break at most w positions on: a blank, or the end of the text.
    int i = p + w;
    while (i >= p && !(i == length + 1 || IsBlankAt(text, i))) --i;
    int next;
    if (i < p) {
      // A word longer than the width: cut it at the width.
      i = p + w;
      next = i;
    } else {
      next = i + 1;
    }
    console.Locate(console.CursorRow(), col);
    console.PrintText(text.substr(p - 1, i - p), End::kStay);
    p = next;
    while (IsBlankAt(text, p)) ++p;
    if (console.CursorColumn() != 1) console.PrintText("", End::kNewline);
  } while (p <= length);
}

void WaitAnyKey(Console& console) {
  console.PrintText("     (...« PRESSEZ N'IMPORTE QUELLE TOUCHE ! »...)"_cp437, End::kNewline);
  console.WaitKeys(1);
  console.ClearScreen();
}

std::string PollKey(Console& console) {
  std::string key;
  while (key.empty()) key = console.ReadKey();
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

}  // namespace zorvan
