// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/line_editor.h"

namespace zorvan {
namespace {

constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kEscape = 27;
constexpr unsigned char kDelete = 127;

// The scan codes of the editing keys, after their 0.
constexpr unsigned char kHome = 71;
constexpr unsigned char kLeft = 75;
constexpr unsigned char kRight = 77;
constexpr unsigned char kEnd = 79;
constexpr unsigned char kIns = 82;
constexpr unsigned char kDel = 83;

// Bytes 128 to 255 count as text; taken as unsigned, they do not turn negative and fall below 32.
bool IsPrintable(unsigned char c) { return c >= 32 && c != kDelete; }

}  // namespace

// Every key leaves cursor_ between 0 and text_.size(), which the erase and insert calls rely on.
// Enter changes nothing, so the finished text can still be read.
LineEditor::Outcome LineEditor::Take(std::string_view key) {
  if (key.size() == 2 && key[0] == '\0') {
    switch (static_cast<unsigned char>(key[1])) {
      case kHome:
        cursor_ = 0;
        break;
      case kEnd:
        cursor_ = text_.size();
        break;
      case kLeft:
        if (cursor_ > 0) --cursor_;
        break;
      case kRight:
        if (cursor_ < text_.size()) ++cursor_;
        break;
      case kDel:
        if (cursor_ < text_.size()) text_.erase(cursor_, 1);
        break;
      case kIns:
        typing_ = typing_ == Typing::kInsert ? Typing::kOverwrite : Typing::kInsert;
        break;
      default:
        break;  // the other keys without a character do nothing here
    }
    return Outcome::kGoOn;
  }
  if (key.size() != 1) return Outcome::kGoOn;
  const unsigned char c = static_cast<unsigned char>(key[0]);
  if (c == kEnter) return Outcome::kDone;
  if (c == kBackspace) {
    // The cursor steps back first, so the byte before it goes: in "abc" with the cursor at 2, "b"
    // is erased and the cursor ends at 1.
    if (cursor_ > 0) text_.erase(--cursor_, 1);
  } else if (c == kEscape) {
    text_.clear();
    cursor_ = 0;
  } else if (IsPrintable(c)) {
    // Overwriting needs a byte under the cursor; at the end of the text both modes append.
    if (typing_ == Typing::kOverwrite && cursor_ < text_.size()) {
      text_[cursor_] = static_cast<char>(c);
    } else {
      text_.insert(cursor_, 1, static_cast<char>(c));
    }
    ++cursor_;
  }
  return Outcome::kGoOn;
}

}  // namespace zorvan
