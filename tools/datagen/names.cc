// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/names.h"

#include "console/cp437.h"
#include "tools/datagen/field_file.h"

namespace zorvan::datagen {
namespace {

// Loads a list of proper names and uses it to tell rightful capitals from stray ones in code page
// 437 text. Load converts each record's name and fills names_; NameLength matches that list at a
// byte position, and AfterColon and both checks rest on it. The checks leave the text alone and
// add what they find to the caller's Problems.
constexpr char kNoBreak = '\xFF';

// The capitals of code page 437 that the texts may hold, and their small letters.
char Small(char c) {
  // Where char is signed, bytes from 0x80 up are negative and would match no case without this
  // cast.
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u - 'A' + 'a');
  switch (u) {
    case 0x90:  // É
      return '\x82';
    case 0x80:  // Ç
      return '\x87';
    case 0x8E:  // Ä
      return '\x84';
    case 0x99:  // Ö
      return '\x94';
    case 0x9A:  // Ü
      return '\x81';
    default:
      return c;
  }
}

// Rests on the table in Small: a capital missing there counts as none, and the checks pass over
// it.
bool IsCapital(char c) { return Small(c) != c; }

bool IsLetterByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= 0x80 && u <= 0xA5);
}

}  // namespace

std::optional<ProperNames> ProperNames::Load(const std::filesystem::path& path,
                                             const std::string& file, Problems& problems) {
  static const std::vector<std::string> kNames = {"name", "note"};
  // The caller's list may already hold problems, so only growth beyond this count makes the load
  // fail.
  const std::size_t before = problems.List().size();
  const auto records = ReadRecords(path, file, kNames, problems);
  if (problems.List().size() != before) return std::nullopt;
  ProperNames names;
  for (const Record& record : records) {
    const std::string name = Cp437FromUtf8(record.at("name").value);
    if (name.empty() || !IsCapital(name[0])) {
      problems.Add(FieldPlace(file, record, "name") + ": a name begins with a capital");
      // Going on lets one run report every bad name; the count test after the loop then refuses
      // the whole list.
      continue;
    }
    names.Add(name);
  }
  if (problems.List().size() != before) return std::nullopt;
  return names;
}

void ProperNames::Add(const std::string& name) { names_.push_back(name); }

std::size_t ProperNames::NameLength(const std::string& text, std::size_t at) const {
  std::size_t longest = 0;
  for (const std::string& name : names_) {
    // Starting from longest = 0, the size test also skips an empty name. `at` may equal
    // text.size() but not exceed it, or compare throws.
    if (name.size() <= longest || text.compare(at, name.size(), name) != 0) continue;
    const std::size_t end = at + name.size();
    // A name must end where the word ends: "Yi" does not match the start of "Yin".
    if (end == text.size() || !IsLetterByte(text[end])) longest = name.size();
  }
  return longest;
}

bool ProperNames::NameAt(const std::string& text, std::size_t at) const {
  return NameLength(text, at) > 0;
}

bool ProperNames::StartsWithName(const std::string& text) const { return NameAt(text, 0); }

std::string ProperNames::AfterColon(const std::string& text) const {
  if (text.empty() || StartsWithName(text)) return text;
  std::string out = text;
  out[0] = Small(out[0]);
  return out;
}

void ProperNames::CheckCapitals(const std::string& text, const std::string& where,
                                Problems& problems) const {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && IsLetterByte(text[i - 1])) continue;
    if (const std::size_t length = NameLength(text, i)) {  // a name, its inner capitals too
      // The loop's own ++i then lands on the byte just after the name.
      i += length - 1;
      continue;
    }
    if (!IsCapital(text[i])) continue;
    // The mark before the blank: a sentence starts after ".", "!", "?", "«" and at the start.
    std::size_t k = i;
    while (k > 0 && (text[k - 1] == ' ' || text[k - 1] == kNoBreak)) --k;
    // With k == i no blank precedes the capital, so one right after an apostrophe, hyphen or line
    // feed passes. In "le Roi", i is 3, k is 2 and the mark is "e": "Roi" is reported unless
    // listed.
    if (k == 0 || k == i) continue;
    const char mark = text[k - 1];
    if (mark == '.' || mark == '!' || mark == '?' || mark == '\xAE') continue;
    std::size_t end = i;
    while (end < text.size() && IsLetterByte(text[end])) ++end;
    problems.Add(
        where + ": \"" + Utf8FromCp437(text.substr(i, end - i)) +
        "\" has a capital inside a sentence and is not a proper name (data/src/names.txt)");
  }
}

void ProperNames::CheckBookColons(const std::string& bytes, Problems& problems) const {
  int line = 1;
  // Adding to i, not subtracting from the unsigned size, keeps texts under three bytes from
  // wrapping round, and bytes[i + 2] always exists.
  for (std::size_t i = 0; i + 2 < bytes.size(); ++i) {
    if (bytes[i] == '\n') ++line;
    if (bytes[i] != ':' || (bytes[i + 1] != ' ')) continue;
    const std::size_t at = i + 2;
    if (!IsCapital(bytes[at]) || NameAt(bytes, at)) continue;
    std::size_t end = at;
    while (end < bytes.size() && IsLetterByte(bytes[end])) ++end;
    problems.Add("LIVRE.TXT:" + std::to_string(line) + ": a capital after a colon: \"" +
                 Utf8FromCp437(bytes.substr(at, end - at)) + "\"");
  }
}

}  // namespace zorvan::datagen
