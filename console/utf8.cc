// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/utf8.h"

namespace zorvan {

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, which joins 0xC0, and the low six bits, 0x29, join
    // 0x80.
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (const char32_t ch : text) AppendUtf8(out, ch);
  return out;
}

// Judges by the high bits alone, so 0xC0 gives 2 although DecodeUtf8At refuses any sequence it
// starts; a continuation byte (0x80 to 0xBF) gives 0.
int Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

std::optional<char32_t> DecodeUtf8At(std::string_view utf8, std::size_t& pos) {
  if (pos >= utf8.size()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(utf8[pos]);
  int extra = 0;
  char32_t ch = 0;
  if (lead < 0x80) {
    ch = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    ch = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    ch = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    ch = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // The last byte needed stands at pos + extra, so this keeps the loop inside the text: a lone C3
  // has extra 1, and 0 + 1 reaches its size of 1.
  if (pos + extra >= utf8.size() && extra > 0) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(utf8[pos + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (next & 0x3F);
  }
  // The least value that needs each count of continuation bytes. C0 AF decodes to 0x2F, below the
  // 0x80 for one extra byte, and is refused as overlong.
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (ch < kLeast[extra] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
  // The only move of pos, after every check has passed, so a caller can still find the bad byte
  // where it was.
  pos += extra + 1;
  return ch;
}

std::optional<std::u32string> DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  // Each successful decode moves pos by at least one byte and a failure returns, so the loop ends;
  // empty text gives an empty string, not nothing.
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto ch = DecodeUtf8At(utf8, pos);
    if (!ch) return std::nullopt;
    out += *ch;
  }
  return out;
}

bool IsFormatCharacter(char32_t ch) {
  return ch == 0x00AD || ch == 0x061C || ch == 0x180E || (ch >= 0x200B && ch <= 0x200F) ||
         (ch >= 0x202A && ch <= 0x202E) || (ch >= 0x2060 && ch <= 0x2064) ||
         (ch >= 0x2066 && ch <= 0x206F) || ch == 0xFEFF || (ch >= 0xFFF9 && ch <= 0xFFFB);
}

}  // namespace zorvan
