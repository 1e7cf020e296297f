// SPDX-License-Identifier: GPL-3.0-or-later
// What a tmux pane shows, cell by cell with its colours, read from capture-pane -e -N: so that
// a test sees the screen the terminal console painted, however it painted it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tests/terminal/tmux_session.h"

namespace zorvan::testing {

// A colour of 256 or 24-bit, as the pictures of the graphics mode are painted.
inline constexpr int kPictureColour = -2;

struct PaneCell {
  char32_t ch = U' ';
  // The screen's colour index 0-15; -1 the terminal's own; kPictureColour a picture's.
  int foreground = -1;
  int background = -1;
};

using PaneRows = std::vector<std::vector<PaneCell>>;

inline PaneRows PaneCells(const TmuxSession& terminal) {
  static constexpr std::array<int, 8> kFromAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
  const std::string text = terminal.Tmux("capture-pane -e -N -p -t main");
  PaneRows rows(1);
  PaneCell pen;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      rows.emplace_back();
      ++i;
    } else if (c == 0x1b && i + 1 < text.size() && text[i + 1] == '[') {
      std::size_t j = i + 2;
      std::vector<int> numbers(1, 0);
      while (j < text.size() &&
             (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == ';')) {
        if (text[j] == ';') {
          numbers.push_back(0);
        } else {
          numbers.back() = numbers.back() * 10 + (text[j] - '0');
        }
        ++j;
      }
      for (std::size_t k = 0; k < numbers.size() && j < text.size() && text[j] == 'm'; ++k) {
        const int n = numbers[k];
        if (n == 0) {
          pen = PaneCell{};
        } else if (n >= 30 && n <= 37) {
          pen.foreground = kFromAnsi[n - 30];
        } else if (n >= 90 && n <= 97) {
          pen.foreground = 8 + kFromAnsi[n - 90];
        } else if (n == 39) {
          pen.foreground = -1;
        } else if (n >= 40 && n <= 47) {
          pen.background = kFromAnsi[n - 40];
        } else if (n >= 100 && n <= 107) {
          pen.background = 8 + kFromAnsi[n - 100];
        } else if (n == 49) {
          pen.background = -1;
        } else if (n == 38 || n == 48) {
          // 256 or 24-bit colours: not the text mode's, a picture's.
          (n == 38 ? pen.foreground : pen.background) = kPictureColour;
          k += k + 1 < numbers.size() && numbers[k + 1] == 5 ? 2 : 4;
        }
      }
      i = j + 1;
    } else {
      const int size = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      char32_t ch = size == 1 ? c : c & (0x3F >> (size - 1));
      for (int k = 1; k < size && i + k < text.size(); ++k) ch = (ch << 6) | (text[i + k] & 0x3F);
      PaneCell cell = pen;
      cell.ch = ch;
      rows.back().push_back(cell);
      i += size;
    }
  }
  return rows;
}

}  // namespace zorvan::testing
