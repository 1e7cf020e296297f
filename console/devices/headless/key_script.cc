// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "console/cp437.h"
#include "console/text_input.h"
#include "console/utf8.h"

namespace zorvan {

// Turns a script written in UTF-8 into a packed run of key and idle steps, and reads the steps
// back one at a time. ReadKeyScript walks the text, resolves braced names through NamedKeys and
// IdlePolls and other characters through the code page conversions, and hands the resulting steps
// to Add. Add and Take share one byte encoding, so a change to the form of a step must be made in
// both. Bad input ends in Fail, which throws a KeyScriptError whose message is built here by
// filling the pattern with its values.
KeyScriptError::KeyScriptError(const char* pattern, std::array<std::string, 2> values,
                               std::size_t character)
    : std::invalid_argument("key script: " +
                            [&] {
                              // The base is built before the members, so values is still whole
                              // here and is moved from only afterwards. Other braces than those of
                              // {1} and {2} are copied: "unknown key {{1}}" with the value Foo
                              // reads "unknown key {Foo}".
                              std::string text;
                              for (std::size_t i = 0; pattern[i] != '\0'; ++i) {
                                if (pattern[i] == '{' && pattern[i + 1] != '\0' &&
                                    pattern[i + 2] == '}' &&
                                    (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
                                  text += values[static_cast<std::size_t>(pattern[i + 1] - '1')];
                                  i += 2;
                                } else {
                                  text += pattern[i];
                                }
                              }
                              return text;
                            }() +
                            " at character " + std::to_string(character)),
      pattern_(pattern),
      values_(std::move(values)),
      character_(character) {}

namespace {

struct NamedKey {
  std::string_view name;
  std::string key;
};

// Built from a list of characters, because the leading 0 would end a C string and leave the key
// empty.
std::string Extended(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

const std::vector<NamedKey>& NamedKeys() {
  static const std::vector<NamedKey> keys = [] {
    std::vector<NamedKey> table = {
        {"Enter", "\r"},        {"Esc", "\x1b"},        {"Bksp", "\b"},
        {"Tab", "\t"},          {"Home", Extended(71)}, {"Up", Extended(72)},
        {"PgUp", Extended(73)}, {"Left", Extended(75)}, {"Right", Extended(77)},
        {"End", Extended(79)},  {"Down", Extended(80)}, {"PgDn", Extended(81)},
        {"Ins", Extended(82)},  {"Del", Extended(83)},  {"Ctrl+Q", "\x11"},
    };
    static const std::array<std::string_view, 10> function_names = {"F1", "F2", "F3", "F4", "F5",
                                                                    "F6", "F7", "F8", "F9", "F10"};
    // The scan codes run on without a gap: F1 is 59, F10 is 68.
    for (int i = 0; i < 10; ++i) table.push_back({function_names[i], Extended(59 + i)});
    return table;
  }();
  return keys;
}

// The parameters are unsigned char because std::tolower is undefined for the negative values a
// plain char may hold.
bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The longest idle the script may ask for: a week of polls, far more than any run needs.
constexpr long kMostIdlePolls = 7L * 24 * 3600 * 182 / 10;

// The position is told in characters, as the person who wrote the script counts them.
[[noreturn]] void Fail(const char* pattern, std::array<std::string, 2> values,
                       std::string_view utf8, std::size_t pos) {
  // Continuation bytes (10xxxxxx) are not counted, so a step after one two-byte letter, at byte 2,
  // is reported as character 2.
  const auto before = utf8.substr(0, pos);
  const auto characters = std::ranges::count_if(
      before, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  throw KeyScriptError(pattern, std::move(values), static_cast<std::size_t>(characters) + 1);
}

// At least one space must follow "idle", and the digits must reach the end of the name: "idle  5"
// gives 5, while "idle5", "idle 5 " and "idle -1" give nothing.
std::optional<long> IdlePolls(std::string_view name) {
  if (name.size() < 5 || !SameName(name.substr(0, 4), "idle") || name[4] != ' ') {
    return std::nullopt;
  }
  std::string_view digits = name.substr(5);
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  long polls = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), polls);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || polls < 0 ||
      polls > kMostIdlePolls) {
    return std::nullopt;
  }
  return polls;
}

// The bytes of a step: a key's own byte, or kTag and one of these.
constexpr char kTag = '\0';
constexpr char kNul = 1;       // the key NUL itself
constexpr char kExtended = 2;  // then the scan code
constexpr char kIdle = 3;      // then the polls, 4 bytes, least significant first
constexpr char kOther = 4;     // then the length and the bytes (a key of no usual form)

}  // namespace

KeyScript::KeyScript(const std::vector<ScriptedKey>& steps) {
  for (const ScriptedKey& step : steps) Add(step);
}

// Picks the shortest form that Take can tell apart. The letter a is stored as itself, Up as 0, 2,
// 72, and an idle of 300 polls as 0, 3, 44, 1, 0, 0. The one-byte key 0 needs a tagged form
// because a bare 0 announces a tag.
void KeyScript::Add(const ScriptedKey& step) {
  ++steps_;
  const std::string& key = step.key;
  if (key.empty()) {
    // Clamping keeps a step from any caller within the four bytes written below; a negative count
    // becomes 0.
    const auto polls = static_cast<std::uint32_t>(std::clamp(step.idle_polls, 0L, kMostIdlePolls));
    bytes_ += {kTag, kIdle};
    for (int shift = 0; shift < 32; shift += 8) bytes_ += static_cast<char>(polls >> shift);
  } else if (key.size() == 1 && key[0] != kTag) {
    bytes_ += key[0];
  } else if (key.size() == 1) {
    bytes_ += {kTag, kNul};
  } else if (key.size() == 2 && key[0] == '\0') {
    bytes_ += {kTag, kExtended, key[1]};
  } else {
    // The length has one byte, so a longer key is cut to 255 here and in the append alike; if the
    // two differed, Take would start the next step in the wrong place.
    bytes_ += {kTag, kOther, static_cast<char>(std::min<std::size_t>(key.size(), 255))};
    bytes_.append(key, 0, 255);
  }
}

// The place must stand at the start of a step and not at the end, which the caller checks with
// AtEnd. It is left at the start of the next step.
ScriptedKey KeyScript::Take(Place& place) const {
  const char first = bytes_[place.at++];
  if (first != kTag) return {std::string(1, first), 0};
  switch (bytes_[place.at++]) {
    case kNul:
      return {std::string(1, '\0'), 0};
    case kExtended:
      return {std::string{'\0', bytes_[place.at++]}, 0};
    case kIdle: {
      std::uint32_t polls = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        // Going through unsigned char keeps a byte of 0x80 or more from spreading its sign over
        // the higher bits.
        polls |= std::uint32_t{static_cast<unsigned char>(bytes_[place.at++])} << shift;
      }
      return {"", static_cast<long>(polls)};
    }
    default: {
      const auto length = static_cast<unsigned char>(bytes_[place.at++]);
      ScriptedKey step{bytes_.substr(place.at, length), 0};
      place.at += length;
      return step;
    }
  }
}

std::vector<ScriptedKey> KeyScript::Steps() const {
  std::vector<ScriptedKey> steps;
  steps.reserve(steps_);
  for (Place place; !AtEnd(place);) steps.push_back(Take(place));
  return steps;
}

std::vector<ScriptedKey> ParseKeyScript(std::string_view utf8, LineEnds line_ends) {
  return ReadKeyScript(utf8, line_ends).Steps();
}

KeyScript ReadKeyScript(std::string_view utf8, LineEnds line_ends) {
  KeyScript steps;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char c = utf8[pos];
    if (line_ends == LineEnds::kIgnored && (c == '\r' || c == '\n')) {
      ++pos;
      continue;
    }
    if (c == '{') {
      // Tested before any name is looked up, so "{{Up}" is the four keys {, U, p and }. A } on its
      // own is an ordinary character.
      if (pos + 1 < utf8.size() && utf8[pos + 1] == '{') {
        steps.Add({"{", 0});
        pos += 2;
        continue;
      }
      const std::size_t close = utf8.find('}', pos);
      if (close == std::string_view::npos) Fail("a { without its }", {}, utf8, pos);
      const std::string_view name = utf8.substr(pos + 1, close - pos - 1);
      const auto named = std::ranges::find_if(
          NamedKeys(), [&](const NamedKey& key) { return SameName(key.name, name); });
      if (named != NamedKeys().end()) {
        steps.Add({named->key, 0});
      } else if (const auto polls = IdlePolls(name)) {
        // {idle 0} is accepted but adds no step.
        if (*polls > 0) steps.Add({"", *polls});
      } else if (name.size() >= 4 && SameName(name.substr(0, 4), "idle")) {
        // Reached by any other name that begins with idle, so "{idler}" gets this message too and
        // not the one for an unknown key.
        Fail("{{1}} needs a number of polls from 0 to {2}",
             {std::string(name), std::to_string(kMostIdlePolls)}, utf8, pos);
      } else {
        Fail("unknown key {{1}}", {std::string(name)}, utf8, pos);
      }
      pos = close + 1;
      continue;
    }
    // One character of UTF-8: as the other consoles take typed text (the shared mapping, ’ as
    // ', … as ...), else its code page 437 byte (☺ as 1), else refused.
    std::size_t length = 1;
    // The lead byte gives the length. A stray continuation byte counts as one byte here and is
    // left for the conversions below to judge.
    const auto lead = static_cast<unsigned char>(c);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    // A letter followed by combining marks is typed as the one accented letter it makes.
    std::size_t extent = length;
    // DecodeUtf8At moves next past the mark it reads, which is what advances the loop. For e
    // followed by U+0301 length is 1 and extent becomes 3.
    for (std::size_t next = pos + extent; next < utf8.size();) {
      const std::optional<char32_t> mark = DecodeUtf8At(utf8, next);
      if (!mark || *mark < 0x300 || *mark > 0x36F) break;
      extent = next - pos;
    }
    const std::string_view character = utf8.substr(pos, length);
    // Plain ASCII without marks skips the typed-text mapping. When the mapping yields nothing,
    // only the base character is taken below, and its marks are read as characters of their own on
    // the next turn.
    if (lead >= 0x80 || extent > length) {
      const std::string typed = Cp437OfTypedText(utf8.substr(pos, extent));
      if (!typed.empty()) {
        for (const char key : typed) steps.Add({std::string(1, key), 0});
        pos += extent;
        continue;
      }
    }
    std::string byte;
    try {
      byte = Cp437FromUtf8(character);
    } catch (const std::invalid_argument&) {
      // The conversion throws both for broken UTF-8 and for a character the code page lacks;
      // decoding again tells which, and gives the code point and the extent for the message.
      std::size_t end = pos;
      const std::optional<char32_t> ch = DecodeUtf8At(utf8, end);
      if (!ch) Fail("malformed UTF-8", {}, utf8, pos);
      char code[16];
      std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(*ch));
      Fail("code page 437 has no U+{1} ({2})", {code, std::string(utf8.substr(pos, end - pos))},
           utf8, pos);
    }
    // One character must make exactly one key here, as pos moves on by that one character.
    if (byte.size() != 1) Fail("malformed UTF-8", {}, utf8, pos);
    steps.Add({byte, 0});
    pos += length;
  }
  return steps;
}

}  // namespace zorvan
