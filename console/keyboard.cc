// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard calls: polled keys, waited keys and typed lines with their editing.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/help_card.h"
#include "console/items.h"
#include "console/line_editor.h"
#include "console/screen_text.h"

namespace zorvan {

namespace {

constexpr int kCells = kTextRows * kTextColumns;

// The cell of a place counted from the top left (0), row and column from 1.
void MoveTo(Screen& screen, int place) {
  screen.row = place / kTextColumns + 1;
  screen.column = place % kTextColumns + 1;
}

// Shows the line being typed from the cell `start` on: its bytes, blanks over what an earlier
// showing left past its end (`shown` bytes), the cursor where the next byte goes. The screen
// scrolls, as echoing did, when the line and the cursor after it run past the last cell.
void ShowLine(Screen& screen, int& start, const LineEditor& editor, std::size_t& shown) {
  const std::string& text = editor.text();
  while (start + static_cast<int>(text.size()) + 1 > kCells && start >= kTextColumns) {
    ScrollUp(screen);
    start -= kTextColumns;
  }
  const std::size_t cells = std::max(shown, text.size());
  for (std::size_t i = 0; i < cells; ++i) {
    const int place = start + static_cast<int>(i);
    if (place >= kCells) break;
    PutByteAt(screen, place / kTextColumns + 1, place % kTextColumns + 1,
              i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ');
  }
  shown = text.size();
  MoveTo(screen, std::min(start + static_cast<int>(editor.cursor()), kCells - 1));
  ++screen.version;
}

std::string TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::optional<std::string> Console::TakeKey(KeyWait wait, KeyUse use) {
  for (;;) {
    std::optional<std::string> key = device_.NextKey(screen_, wait, use);
    if (!key) return key;
    const ConsoleKey own = ConsoleKeyOf(*key);
    if (own == ConsoleKey::kNone) return key;
    ShowConsoleCard(own == ConsoleKey::kHelp ? ConsoleCard::kHelp : ConsoleCard::kQuit);
    // A poll finds no key: the card's keys were the console's.
    if (wait == KeyWait::kPoll) return std::nullopt;
  }
}

void Console::ShowConsoleCard(ConsoleCard card) {
  const Screen beneath = screen_;
  if (card == ConsoleCard::kHelp) {
    DrawHelpCard(screen_, program_, screen_.typing ? WaitKind::kTyping : WaitKind::kKey);
  } else {
    DrawQuitQuestion(screen_);
  }
  screen_.typing = false;
  ++screen_.version;
  std::optional<std::string> answer;
  // The screen beneath comes back exactly as it was, whatever ends the wait; only its version
  // moves on, so that every device shows it again.
  auto restore = [&] {
    const std::uint64_t version = screen_.version + 1;
    screen_ = beneath;
    screen_.version = version;
  };
  try {
    while (!answer) answer = device_.NextKey(screen_, KeyWait::kBlock, KeyUse::kKey);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  if (card == ConsoleCard::kQuit && IsYes(*answer)) EndProgram();
}

std::string Console::ReadKey() { return TakeKey(KeyWait::kPoll, KeyUse::kKey).value_or(""); }

void Console::ForgetTypedKeys() { device_.ForgetTypedKeys(screen_); }

void Console::WaitKeys(int n) {
  for (int i = 0; i < n; ++i) TakeKey(KeyWait::kBlock, KeyUse::kKey);
}

std::string Console::InputLine(std::string_view prompt) {
  PrintText(prompt, End::kStay);
  LineEditor editor;
  int start = (screen_.row - 1) * kTextColumns + (screen_.column - 1);
  std::size_t shown = 0;
  screen_.typing = true;
  ++screen_.version;
  KeyUse use = KeyUse::kLineFirst;
  for (;;) {
    std::optional<std::string> key;
    try {
      key = TakeKey(KeyWait::kBlock, use);
    } catch (...) {
      screen_.typing = false;
      throw;
    }
    use = KeyUse::kLineFollow;
    if (!key) continue;
    if (editor.Take(*key) == LineEditor::Outcome::kDone) break;
    ShowLine(screen_, start, editor, shown);
  }
  screen_.typing = false;
  // The cursor leaves from the end of the text, as after echoing it.
  MoveTo(screen_, std::min(start + static_cast<int>(editor.text().size()), kCells - 1));
  NewLine(screen_);
  return editor.text();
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
