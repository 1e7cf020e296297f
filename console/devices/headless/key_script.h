// SPDX-License-Identifier: GPL-3.0-or-later
// The key script of the headless console: the keys a run is given, in order. Each character is
// a key, taken as the other consoles take typed text (console/text_input.h): a letter code
// page 437 lacks comes as its nearest (’ as ', … as the three keys ..., œ as o and e).
// {Enter} {Esc} {Bksp} {Tab} name keys, {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn}
// {Ins} {Del} {F1}..{F10} the keys without a character (code 0 and the scan code), {{ is a
// literal {, {idle N} makes the next N polls find no key.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorvan {

// One step of the script: a key, or (key empty) a number of polls that find no key.
struct ScriptedKey {
  std::string key;  // one code page 437 byte, or 0 and a scan code
  long idle_polls = 0;
  bool operator==(const ScriptedKey&) const = default;
};

// What is wrong, as an English pattern with {1} and {2} for its values (so that the command
// may give it in the user's language), and the character where it is, counted from 1.
class KeyScriptError : public std::invalid_argument {
 public:
  KeyScriptError(const char* pattern, std::array<std::string, 2> values, std::size_t character);
  const char* pattern() const { return pattern_; }
  const std::array<std::string, 2>& values() const { return values_; }
  std::size_t character() const { return character_; }

 private:
  const char* pattern_;
  std::array<std::string, 2> values_;
  std::size_t character_;
};

enum class LineEnds {
  kKeys,     // a line end is a key like any other character (--keys)
  kIgnored,  // line ends only lay the script out (--keys-file); Enter is {Enter}
};

// A script held in about a byte a key (a key's own byte; a key without a character, a NUL or
// an idle step in a few), so that a script of millions of keys takes megabytes, not the
// gigabytes of as many ScriptedKey.
class KeyScript {
 public:
  KeyScript() = default;
  KeyScript(const std::vector<ScriptedKey>& steps);  // NOLINT(google-explicit-constructor)

  void Add(const ScriptedKey& step);
  std::size_t size() const { return steps_; }  // the steps
  bool empty() const { return steps_ == 0; }
  std::size_t bytes() const { return bytes_.size(); }

  // Steps are read in order: the one at a place, and the place of the next.
  struct Place {
    std::size_t at = 0;
  };
  bool AtEnd(Place place) const { return place.at >= bytes_.size(); }
  ScriptedKey Take(Place& place) const;

  std::vector<ScriptedKey> Steps() const;
  bool operator==(const KeyScript&) const = default;

 private:
  std::string bytes_;
  std::size_t steps_ = 0;
};

// Reads a script written in UTF-8; throws KeyScriptError naming what is wrong and where.
KeyScript ReadKeyScript(std::string_view utf8, LineEnds line_ends);
// The same, step by step (for a short script).
std::vector<ScriptedKey> ParseKeyScript(std::string_view utf8, LineEnds line_ends);

}  // namespace zorvan
