// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "console/cp437.h"

namespace zorvan {
namespace {

struct NamedKey {
  std::string_view name;
  std::string key;
};

std::string Extended(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

const std::vector<NamedKey>& NamedKeys() {
  static const std::vector<NamedKey> keys = [] {
    std::vector<NamedKey> table = {
        {"Enter", "\r"},        {"Esc", "\x1b"},        {"Bksp", "\b"},
        {"Tab", "\t"},          {"Home", Extended(71)}, {"Up", Extended(72)},
        {"PgUp", Extended(73)}, {"Left", Extended(75)}, {"Right", Extended(77)},
        {"End", Extended(79)},  {"Down", Extended(80)}, {"PgDn", Extended(81)},
        {"Ins", Extended(82)},  {"Del", Extended(83)},
    };
    static const std::array<std::string_view, 10> function_names = {"F1", "F2", "F3", "F4", "F5",
                                                                    "F6", "F7", "F8", "F9", "F10"};
    for (int i = 0; i < 10; ++i) table.push_back({function_names[i], Extended(59 + i)});
    return table;
  }();
  return keys;
}

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The longest idle the script may ask for: a week of polls, far more than any run needs.
constexpr long kMostIdlePolls = 7L * 24 * 3600 * 182 / 10;

// The position is told in characters, as the person who wrote the script counts them.
[[noreturn]] void Fail(const std::string& what, std::string_view utf8, std::size_t pos) {
  const auto before = utf8.substr(0, pos);
  const auto characters = std::ranges::count_if(
      before, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  throw KeyScriptError("key script: " + what + " at character " + std::to_string(characters + 1));
}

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

}  // namespace

std::vector<ScriptedKey> ParseKeyScript(std::string_view utf8, LineEnds line_ends) {
  std::vector<ScriptedKey> steps;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char c = utf8[pos];
    if (line_ends == LineEnds::kIgnored && (c == '\r' || c == '\n')) {
      ++pos;
      continue;
    }
    if (c == '{') {
      if (pos + 1 < utf8.size() && utf8[pos + 1] == '{') {
        steps.push_back({"{", 0});
        pos += 2;
        continue;
      }
      const std::size_t close = utf8.find('}', pos);
      if (close == std::string_view::npos) Fail("a { without its }", utf8, pos);
      const std::string_view name = utf8.substr(pos + 1, close - pos - 1);
      const auto named = std::ranges::find_if(
          NamedKeys(), [&](const NamedKey& key) { return SameName(key.name, name); });
      if (named != NamedKeys().end()) {
        steps.push_back({named->key, 0});
      } else if (const auto polls = IdlePolls(name)) {
        if (*polls > 0) steps.push_back({"", *polls});
      } else if (name.size() >= 4 && SameName(name.substr(0, 4), "idle")) {
        Fail("{" + std::string(name) + "} needs a number of polls from 0 to " +
                 std::to_string(kMostIdlePolls),
             utf8, pos);
      } else {
        Fail("unknown key {" + std::string(name) + "}", utf8, pos);
      }
      pos = close + 1;
      continue;
    }
    // One character of UTF-8, which must be one code page 437 byte.
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(c);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    const std::string_view character = utf8.substr(pos, length);
    std::string byte;
    try {
      byte = Cp437FromUtf8(character);
    } catch (const std::invalid_argument& error) {
      const std::string what = error.what();
      Fail(what.starts_with("code page") ? what : "malformed UTF-8", utf8, pos);
    }
    if (byte.size() != 1) Fail("malformed UTF-8", utf8, pos);
    steps.push_back({byte, 0});
    pos += length;
  }
  return steps;
}

}  // namespace zorvan
