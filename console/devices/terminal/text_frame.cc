// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/terminal/text_frame.h"

#include <algorithm>
#include <string>

#include "console/console_error.h"
#include "console/cp437.h"
#include "console/utf8.h"

namespace zorvan {
namespace {

// A cell's character as the terminal shows it (byte 0 is a blank cell).
char32_t Shown(std::uint8_t byte) {
  const char32_t ch = Cp437ToUnicode(byte);
  return ch == 0 ? U' ' : ch;
}

// The words of text in lines of at most width characters (a longer word cut).
std::vector<std::u32string> Wrap(const std::u32string& text, int width) {
  std::vector<std::u32string> lines;
  std::u32string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(U' ', at);
    if (end == std::u32string::npos) end = text.size();
    std::u32string word = text.substr(at, end - at);
    at = end + 1;
    // A word too long for a line closes the line in progress and is cut into full lines; the rest
    // goes on as an ordinary word. At width 10, 23 letters give two lines of 10 and a word of 3.
    while (static_cast<int>(word.size()) > width) {
      if (!line.empty()) lines.push_back(std::move(line)), line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    // Empty after a leading or doubled space, or when the cutting above used the word up exactly.
    if (word.empty()) continue;
    // The 1 is the space that would join them: at width 10, a line of 4 takes a word of 5 (4 + 1 +
    // 5 = 10), while a word of 6 starts a new line.
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += U' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::u32string Digits(int n) {
  std::u32string digits;
  for (char c : std::to_string(n)) digits += static_cast<char32_t>(c);
  return digits;
}

}  // namespace

bool TooSmall(TerminalSize size) { return size.columns < kTextColumns || size.rows < kTextRows; }

TermFrame ComposeTextFrame(const Screen& screen, TerminalSize size, BlinkStyle style,
                           BlinkPhase phase) {
  // Whole-cell margins, an odd cell going below or to the right: a terminal of 101 columns and 30
  // rows gives top 2 and left 10.
  const int top = (size.rows - kTextRows) / 2;
  const int left = (size.columns - kTextColumns) / 2;
  TermFrame frame(size, {top, left, kTextRows, kTextColumns});
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      if (!frame.area.Holds(top + row - 1, left + column - 1)) continue;
      const Cell& cell = screen.At(row, column);
      TermCell& shown = frame.At(top + row - 1, left + column - 1);
      // Bit 7 of the attribute asks for blinking; on a steady screen it changes the foreground
      // instead. A blinking 0x9E gives foreground 14 on background 1.
      const bool steady = (cell.attr & 0x80) != 0 && screen.blink == Blink::kSteady;
      const bool blinks = (cell.attr & 0x80) != 0 && !steady;
      shown.ch = Shown(cell.ch);
      shown.foreground = TermColour::Indexed(steady ? SteadyForeground(cell.attr) : cell.attr & 15);
      shown.background = TermColour::Indexed((cell.attr >> 4) & 7);
      if (blinks && style == BlinkStyle::kTerminal) shown.blink = true;
      // Only the character goes; the background set above stays.
      if (blinks && style == BlinkStyle::kRedraw && !phase.cells_on) shown.ch = U' ';
    }
  }
  // The screen counts rows and columns from 1, the frame from 0. The clamp keeps the cursor on the
  // 80x25 cells even if the screen's position lies past them.
  if (screen.typing) {
    frame.cursor_row = top + std::clamp(screen.row, 1, kTextRows) - 1;
    frame.cursor_column = left + std::clamp(screen.column, 1, kTextColumns) - 1;
  }
  return frame;
}

TermFrame ComposeTooSmallFrame(TerminalSize size) {
  if (size.columns <= 0 || size.rows <= 0) return TermFrame(size, {});
  const std::u32string has = Digits(size.columns) + U" × " + Digits(size.rows) + U").";
  // The suite's own French, then the same in the language of the messages when it is another.
  std::vector<std::u32string> paragraphs = {
      U"Agrandissez ce terminal : il faut au moins 80 colonnes et 25 lignes (il en a " + has,
  };
  // A message that does not decode counts as empty and is left out, as is one equal to the French.
  const std::u32string said =
      DecodeUtf8(MessageInLanguage(ConsoleErrorCode::kTerminalTooSmall,
                                   {std::to_string(size.columns), std::to_string(size.rows)}))
          .value_or(U"");
  if (!said.empty() && said != paragraphs.front()) paragraphs.push_back(said);
  // Leaves a free column at each side where there is room. Wrap needs at least 1: at 0 its cutting
  // loop would take nothing off a word and never end.
  const int width = std::max(1, size.columns - 2);
  std::vector<std::u32string> lines;
  for (const std::u32string& paragraph : paragraphs) {
    if (!lines.empty()) lines.emplace_back();
    for (auto& line : Wrap(paragraph, width)) lines.push_back(std::move(line));
  }
  // Lines beyond the terminal's height are dropped from the end, so the French, which comes first,
  // is kept longest.
  const int shown = std::min<int>(static_cast<int>(lines.size()), size.rows);
  const int top = (size.rows - shown) / 2;
  int longest = 0;
  for (int i = 0; i < shown; ++i) longest = std::max(longest, static_cast<int>(lines[i].size()));
  longest = std::min(longest, size.columns);
  TermFrame frame(size, {top, (size.columns - longest) / 2, shown, longest});
  for (int i = 0; i < shown; ++i) {
    const std::u32string& line = lines[i];
    const int left = std::max(0, (size.columns - static_cast<int>(line.size())) / 2);
    for (std::size_t j = 0; j < line.size() && left + static_cast<int>(j) < size.columns; ++j) {
      frame.At(top + i, left + static_cast<int>(j)).ch = line[j];
    }
  }
  return frame;
}

}  // namespace zorvan
