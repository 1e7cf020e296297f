// SPDX-License-Identifier: GPL-3.0-or-later
// The key script of the headless console: the keys a run is given, in order. Each character is
// one key; {Enter} {Esc} {Bksp} {Tab} name keys, {Up} {Down} {Left} {Right} {Home} {End} {PgUp}
// {PgDn} {Ins} {Del} {F1}..{F10} the keys without a character (code 0 and the scan code), {{ is
// a literal {, {idle N} makes the next N polls find no key.
#pragma once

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

class KeyScriptError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

enum class LineEnds {
  kKeys,     // a line end is a key like any other character (--keys)
  kIgnored,  // line ends only lay the script out (--keys-file); Enter is {Enter}
};

// Reads a script written in UTF-8; throws KeyScriptError naming what is wrong and where.
std::vector<ScriptedKey> ParseKeyScript(std::string_view utf8, LineEnds line_ends);

}  // namespace zorvan
