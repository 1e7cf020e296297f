// SPDX-License-Identifier: GPL-3.0-or-later
// A model terminal for the tests: it follows the escapes the terminal console sends (cursor
// moves, clearing, colours, blink, cursor shown or hidden, the alternate screen) and holds the
// cells they leave, so a test can see what a real terminal would show.
#pragma once

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/devices/terminal/terminal_frame.h"

namespace zorvan::testing {

class AnsiModel {
 public:
  explicit AnsiModel(TerminalSize size) : frame_(size) {}

  // Follows bytes; throws on an escape the console is not expected to send.
  void Feed(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1b) {
        i = Escape(bytes, i);
      } else if (c == '\r') {
        column_ = 0;
        ++i;
      } else if (c == '\n') {  // a line feed alone: the output is not translated
        if (row_ < frame_.size.rows - 1) ++row_;
        ++i;
      } else if (c < 0x20 || c == 0x7f) {
        throw std::runtime_error("control byte " + std::to_string(c) + " sent");
      } else {
        i = Character(bytes, i);
      }
    }
  }

  // The cells shown, with the cursor where it stands when shown.
  TermFrame Shown() const {
    TermFrame shown = frame_;
    shown.cursor_row = cursor_shown_ ? row_ : -1;
    shown.cursor_column = cursor_shown_ ? column_ : -1;
    return shown;
  }
  bool alternate() const { return alternate_; }
  bool wrap() const { return wrap_; }

 private:
  static constexpr std::array<int, 8> kFromAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

  std::size_t Character(std::string_view bytes, std::size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t ch = size == 1 ? lead : lead & (0x3F >> (size - 1));
    for (int k = 1; k < size; ++k) ch = (ch << 6) | (bytes.at(i + k) & 0x3F);
    const bool wide = Wide(ch) && column_ + 1 < frame_.size.columns;
    if (row_ >= 0 && row_ < frame_.size.rows && column_ < frame_.size.columns) {
      // A character written over half of a wide one blanks its other half, as terminals do.
      if (frame_.At(row_, column_).ch == kWideTail && column_ > 0) {
        frame_.At(row_, column_ - 1).ch = U' ';
      }
      const int after = column_ + (wide ? 2 : 1);
      if (after < frame_.size.columns && frame_.At(row_, after).ch == kWideTail) {
        frame_.At(row_, after).ch = U' ';
      }
      TermCell& cell = frame_.At(row_, column_);
      cell = pen_;
      cell.ch = ch;
      if (wide) {  // it covers the next column too
        TermCell& tail = frame_.At(row_, column_ + 1);
        tail = pen_;
        tail.ch = kWideTail;
      }
    }
    // No wrap: the last column keeps the cursor.
    column_ = std::min(column_ + (wide ? 2 : 1), frame_.size.columns - 1);
    return i + size;
  }

  // The characters a terminal shows two columns wide (East Asian wide), the Book of Changes'
  // hexagram signs excepted.
  static bool Wide(char32_t ch) {
    if (ch >= 0x4DC0 && ch < 0x4E00) return false;
    return (ch >= 0x1100 && ch < 0x1160) || (ch >= 0x2E80 && ch < 0xA4D0) ||
           (ch >= 0xAC00 && ch < 0xD7A4) || (ch >= 0xF900 && ch < 0xFB00) ||
           (ch >= 0xFE30 && ch < 0xFE50) || (ch >= 0xFF00 && ch < 0xFF61) ||
           (ch >= 0xFFE0 && ch < 0xFFE7) || (ch >= 0x20000 && ch < 0x3FFFE);
  }

  std::size_t Escape(std::string_view bytes, std::size_t i) {
    if (bytes.at(i + 1) != '[') throw std::runtime_error("not a CSI");
    std::size_t j = i + 2;
    const bool privat = bytes.at(j) == '?';
    if (privat) ++j;
    const std::size_t params_at = j;
    while ((bytes.at(j) >= '0' && bytes.at(j) <= '9') || bytes.at(j) == ';') ++j;
    std::vector<int> numbers(1, 0);
    for (char c : bytes.substr(params_at, j - params_at)) {
      if (c == ';') {
        numbers.push_back(0);
      } else {
        numbers.back() = numbers.back() * 10 + (c - '0');
      }
    }
    const char final = bytes.at(j);
    if (privat) {
      const bool on = final == 'h';
      if (numbers[0] == 25)
        cursor_shown_ = on;
      else if (numbers[0] == 1049)
        alternate_ = on;
      else if (numbers[0] == 7)
        wrap_ = on;
      else
        throw std::runtime_error("private mode " + std::to_string(numbers[0]));
    } else if (final == 'H') {
      row_ = std::max(1, numbers[0]) - 1;
      column_ = (numbers.size() > 1 ? std::max(1, numbers[1]) : 1) - 1;
    } else if (final == 'J' && numbers[0] == 2) {  // erased in the colour in force
      for (TermCell& cell : frame_.cells) cell = Erased();
    } else if (final == 'X') {  // erases n cells from the cursor, which stays
      for (int k = 0; k < std::max(1, numbers[0]) && column_ + k < frame_.size.columns; ++k) {
        frame_.At(row_, column_ + k) = Erased();
      }
    } else if (final == 'C') {
      column_ = std::min(frame_.size.columns - 1, column_ + std::max(1, numbers[0]));
    } else if (final == 'D') {
      column_ = std::max(0, column_ - std::max(1, numbers[0]));
    } else if (final == 'm') {
      Style(numbers);
    } else if (final == 'c') {
      // the device attributes query
    } else {
      throw std::runtime_error(std::string("escape ending in ") + final);
    }
    return j + 1;
  }

  TermCell Erased() const {
    TermCell cell = pen_;
    cell.ch = U' ';
    cell.blink = false;
    return cell;
  }

  void Style(const std::vector<int>& numbers) {
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      const int n = numbers[k];
      if (n == 0) {
        pen_ = TermCell{};
      } else if (n == 5) {
        pen_.blink = true;
      } else if (n >= 30 && n <= 37) {
        pen_.foreground = TermColour::Indexed(kFromAnsi[n - 30]);
      } else if (n >= 90 && n <= 97) {
        pen_.foreground = TermColour::Indexed(8 + kFromAnsi[n - 90]);
      } else if (n >= 40 && n <= 47) {
        pen_.background = TermColour::Indexed(kFromAnsi[n - 40]);
      } else if (n >= 100 && n <= 107) {
        pen_.background = TermColour::Indexed(8 + kFromAnsi[n - 100]);
      } else if ((n == 38 || n == 48) && k + 4 < numbers.size() && numbers[k + 1] == 2) {
        const auto rgb = static_cast<std::uint32_t>((numbers[k + 2] << 16) | (numbers[k + 3] << 8) |
                                                    numbers[k + 4]);
        (n == 38 ? pen_.foreground : pen_.background) = TermColour::Rgb(rgb);
        k += 4;
      } else {
        throw std::runtime_error("attribute " + std::to_string(n));
      }
    }
  }

  TermFrame frame_;
  TermCell pen_;
  int row_ = 0, column_ = 0;
  bool cursor_shown_ = true;
  bool alternate_ = false;
  bool wrap_ = true;
};

}  // namespace zorvan::testing
