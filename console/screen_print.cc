// SPDX-License-Identifier: GPL-3.0-or-later
// The screen calls of the console: modes, colours, the cursor and printing.
#include <string>

#include "console/console.h"
#include "console/numbers.h"
#include "console/screen_text.h"

namespace zorvan {

namespace {

constexpr int kZoneWidth = 14;

}  // namespace

void Console::SetScreenMode(int mode) {
  if (mode != kTextMode && mode != kGraphicsMode) {
    throw ConsoleError(ConsoleErrorCode::kScreenMode, {std::to_string(mode)});
  }
  screen_.mode = mode;
  screen_.foreground = 7;
  screen_.background = 0;
  ClearAll(screen_);
}

void Console::SetColor(std::optional<int> foreground, std::optional<int> background) {
  if (foreground && (*foreground < 0 || *foreground > 31)) {
    throw ConsoleError(ConsoleErrorCode::kForegroundColour, {std::to_string(*foreground)});
  }
  if (background && (*background < 0 || *background > 7)) {
    throw ConsoleError(ConsoleErrorCode::kBackgroundColour, {std::to_string(*background)});
  }
  if (foreground) screen_.foreground = *foreground;
  if (background) screen_.background = *background;
  ++screen_.version;
}

void Console::ClearScreen() { ClearAll(screen_); }

void Console::Locate(std::optional<int> row, std::optional<int> column) {
  if (row && (*row < 1 || *row > kTextRows)) {
    throw ConsoleError(ConsoleErrorCode::kCursorRow, {std::to_string(*row)});
  }
  if (column && (*column < 1 || *column > kTextColumns)) {
    throw ConsoleError(ConsoleErrorCode::kCursorColumn, {std::to_string(*column)});
  }
  if (row) screen_.row = *row;
  if (column) screen_.column = *column;
  ++screen_.version;
}

void Console::PrintText(std::string_view text, End end) {
  for (char c : text) PutByte(screen_, static_cast<std::uint8_t>(c));
  switch (end) {
    case End::kNewline:
      NewLine(screen_);
      break;
    case End::kStay:
      break;
    case End::kZone: {
      // The move to the next zone prints blanks up to it, as a comma in a print list does.
      int next = ((screen_.column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
      if (next > kTextColumns) {
        NewLine(screen_);
      } else {
        while (screen_.column < next) PutByte(screen_, ' ');
      }
      break;
    }
  }
}

void Console::PrintNumber(float x, End end) {
  std::string text = NumberToText(x) + " ";
  // A number is never split over two rows: one that does not fit on this row starts the next.
  if (screen_.column > 1 && screen_.column + static_cast<int>(text.size()) - 1 > kTextColumns) {
    NewLine(screen_);
  }
  PrintText(text, end);
}

int Console::CursorColumn() const { return screen_.column; }

int Console::CursorRow() const { return screen_.row; }

}  // namespace zorvan
