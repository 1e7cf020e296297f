// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard calls: polled keys, waited keys and typed lines with their editing.
#include <string>

#include "console/console.h"
#include "console/items.h"
#include "console/screen_text.h"

namespace zorvan {

namespace {

constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kEscape = 27;
constexpr unsigned char kDelete = 127;

bool IsPrintable(unsigned char c) { return c >= 32 && c != kDelete; }

// Steps the cursor back over the last echoed byte and blanks it.
void EraseLastByte(Screen& screen) {
  if (screen.column > 1) {
    --screen.column;
  } else if (screen.row > 1) {
    --screen.row;
    screen.column = kTextColumns;
  } else {
    return;
  }
  BlankCell(screen, screen.row, screen.column);
}

std::string TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string Console::ReadKey() {
  return device_.NextKey(screen_, KeyWait::kPoll, KeyUse::kKey).value_or("");
}

void Console::WaitKeys(int n) {
  for (int i = 0; i < n; ++i) device_.NextKey(screen_, KeyWait::kBlock, KeyUse::kKey);
}

std::string Console::InputLine(std::string_view prompt) {
  PrintText(prompt, End::kStay);
  std::string line;
  screen_.typing = true;
  ++screen_.version;
  KeyUse use = KeyUse::kLineFirst;
  for (;;) {
    std::optional<std::string> key;
    try {
      key = device_.NextKey(screen_, KeyWait::kBlock, use);
    } catch (...) {
      screen_.typing = false;
      throw;
    }
    use = KeyUse::kLineFollow;
    if (!key || key->size() != 1) continue;  // keys without a character
    const unsigned char c = static_cast<unsigned char>((*key)[0]);
    if (c == kEnter) break;
    if (c == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        EraseLastByte(screen_);
      }
    } else if (c == kEscape) {
      while (!line.empty()) {
        line.pop_back();
        EraseLastByte(screen_);
      }
    } else if (IsPrintable(c)) {
      line += static_cast<char>(c);
      PutByte(screen_, c);
    }
  }
  screen_.typing = false;
  NewLine(screen_);
  return line;
}

// The typed line read as one item. A line of more than one item is returned whole, blanks
// around it dropped, so that a caller looking for one short code turns it down.
std::string Console::InputItem(std::string_view prompt) {
  std::string line = InputLine(prompt);
  ItemReader reader(line);
  if (reader.AtEnd()) return "";
  Item item = reader.Next();
  if (item.ending == Item::Ending::kComma) return TrimBlanks(line);
  return item.text;
}

}  // namespace zorvan
