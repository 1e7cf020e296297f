// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/text_rules.h"

#include <cstdio>
#include <sstream>

#include "console/cp437.h"

namespace zorvan::datagen {
namespace {

// Turns UTF-8 source text into the code page 437 bytes of the data files, and tests how those
// bytes will lie on the screen. ToCp437Text comes first, since BindPunctuation, WrapRows and
// CheckRows work on its one-byte characters; CheckBlanks reads the UTF-8 source itself.
// BindPunctuation has to run before the wrapping to have an effect, because WrapRows breaks at the
// plain blank and not at byte 255. Faults are gathered in the caller's Problems, so one run can
// report several.
std::string CodePointName(char32_t ch) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(ch));
  if (ch < 0x20 || ch == 0x7F) return hex;
  return "'" + EncodeUtf8(std::u32string_view(&ch, 1)) + "' (" + hex + ")";
}

std::string Explain(char32_t ch) {
  switch (ch) {
    case 0x2019:
    case 0x2018:
      return "; write ' instead";
    case 0x201C:
    case 0x201D:
      return "; write \" ... or « » instead";
    case 0x2014:
    case 0x2013:
      return "; write - instead";
    case 0x2026:
      return "; write ... instead";
    case 0x00A0:
    case 0x202F:
      return "; write a plain blank instead";
    default:
      return "";
  }
}

}  // namespace

// Goes on after a refused character, so that one call names every bad character of the text.
// Positions count code points from 1, not UTF-8 bytes. An empty text gives an empty string, which
// differs from the nullopt of a refused one.
std::optional<std::string> ToCp437Text(std::string_view utf8, const std::string& where,
                                       Problems& problems) {
  const auto decoded = DecodeUtf8(utf8);
  if (!decoded) {
    problems.Add(where + ": not valid UTF-8");
    return std::nullopt;
  }
  std::string bytes;
  bool ok = true;
  for (std::size_t i = 0; i < decoded->size(); ++i) {
    const char32_t ch = (*decoded)[i];
    const auto byte = UnicodeToCp437(ch);
    // Only the printable characters that show as themselves: no control character, no
    // look-alike standing for another letter, no non-breaking space (byte 255 looks like a
    // blank but the wrapped printing does not break there).
    const bool printable =
        byte && *byte >= 0x20 && *byte != 0x7F && *byte != 0xFF && Cp437ToUnicode(*byte) == ch;
    if (!printable) {
      problems.Add(where + ": character " + CodePointName(ch) + " at position " +
                   std::to_string(i + 1) + " is not in code page 437" + Explain(ch));
      ok = false;
    } else if (ch == U'"') {
      problems.Add(where + ": a double quote at position " + std::to_string(i + 1) +
                   " (the data files quote every text; write « » instead)");
      ok = false;
    } else {
      bytes += static_cast<char>(*byte);
    }
  }
  if (!ok) return std::nullopt;
  return bytes;
}

// Swaps one byte for another, so the length and every position stay the same. In "mot : suite" the
// blank before the colon becomes byte 255, while the one after it stays a place to break.
std::string BindPunctuation(std::string_view text) {
  constexpr char kNoBreak = '\xFF';
  constexpr char kOpen = '\xAE';   // «
  constexpr char kClose = '\xAF';  // »
  std::string out(text);
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] != ' ') continue;
    const char next = out[i + 1];
    const bool before_mark =
        next == ':' || next == ';' || next == '!' || next == '?' || next == kClose;
    const bool after_open = i > 0 && out[i - 1] == kOpen;
    if (before_mark || after_open) out[i] = kNoBreak;
  }
  return out;
}

void CheckRowStarts(const std::vector<std::string>& rows, const std::string& where,
                    Problems& problems) {
  static const std::string kMarks = std::string(":;!?,.)") + '\xAF';
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string& row = rows[r];
    // Byte 255 prints as a blank, so it is skipped like one: a mark behind it still opens the row
    // to the eye. A row of blanks alone has no first character and passes.
    const auto first = row.find_first_not_of(" \xFF");
    if (first != std::string::npos && kMarks.find(row[first]) != std::string::npos) {
      problems.Add(where + ": row " + std::to_string(r + 1) +
                   " starts with a punctuation mark: \"" + Utf8FromCp437(row) + "\"");
    }
  }
}

std::optional<std::vector<std::string>> WrapRows(std::string_view text, int width) {
  // Positions count from 1 as the printing routine counts them; text[p - 1] is position p.
  const int length = static_cast<int>(text.size());
  std::vector<std::string> rows;
  int p = 1;
  while (p <= length) {
    int found = 0;
    // Starts at p + width, one place past a full row, since the blank found there is not printed.
    // Position length + 1 stands for a blank after the text. "ab cdef" at width 5: from p = 1 the
    // search goes from 6 down to the blank at 3 and gives "ab"; from p = 4 it meets 8, the end,
    // and gives "cdef".
    for (int i = p + width; i >= p; --i) {
      if (i == length + 1 || (i <= length && text[i - 1] == ' ')) {
        found = i;
        break;
      }
    }
    if (found == 0) return std::nullopt;
    rows.emplace_back(text.substr(p - 1, found - p));
    p = found + 1;
    while (p <= length && text[p - 1] == ' ') ++p;
  }
  return rows;
}

// An empty text also returns 0, but without a problem. `most` must be at least 1, because the
// message quotes row most - 1.
int CheckRows(std::string_view text, int width, int most, const std::string& where,
              Problems& problems) {
  const auto rows = WrapRows(text, width);
  if (!rows) {
    problems.Add(where + ": a word longer than " + std::to_string(width) +
                 " characters has no place to break");
    return 0;
  }
  CheckRowStarts(*rows, where, problems);
  const int count = static_cast<int>(rows->size());
  if (count > most) {
    std::ostringstream message;
    message << where << ": " << count << " rows at " << width << " columns, at most " << most
            << " (the last row that fits ends \"" << Utf8FromCp437((*rows)[most - 1]) << "\")";
    problems.Add(message.str());
  }
  return count;
}

void CheckBlanks(std::string_view text, const std::string& where, Problems& problems) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != ' ') continue;
    const char next = text[i + 1];
    if (next == ',' || next == '.' || next == ' ') {
      // Finds the start of the word before the blank, to quote it. In "le mot , puis" the blank is
      // at 6, the one before it at 2, so the message quotes "mot". Three blanks in a row give two
      // problems.
      const std::size_t from = text.rfind(' ', i == 0 ? 0 : i - 1);
      const std::size_t start = from == std::string_view::npos ? 0 : from + 1;
      problems.Add(where + ": " +
                   (next == ' ' ? std::string("two blanks in a row")
                                : "a blank before \"" + std::string(1, next) + "\"") +
                   " after \"" + std::string(text.substr(start, i - start)) + "\"");
    }
  }
}

// Counts bytes, which are characters only in code page 437 text; in UTF-8 an accented letter would
// count as two.
void CheckLength(std::string_view text, int most, const std::string& where, Problems& problems) {
  if (static_cast<int>(text.size()) > most) {
    problems.Add(where + ": " + std::to_string(text.size()) + " characters, at most " +
                 std::to_string(most));
  }
}

}  // namespace zorvan::datagen
