// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/web/keys/dom_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/cp437_text.h"

using zorvan::testing::operator""_dos;

namespace zorvan {
namespace {

// Builds the two-byte form of an extended key: a zero byte, then the scan code, so Ext(72) is 0
// followed by 72. The braces list the characters one by one; made from a C string, the text would
// end at the zero byte.
std::string Ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

constexpr unsigned kShift = static_cast<unsigned>(DomModifier::kShift);
constexpr unsigned kCtrl = static_cast<unsigned>(DomModifier::kCtrl);
constexpr unsigned kAlt = static_cast<unsigned>(DomModifier::kAlt);
constexpr unsigned kMeta = static_cast<unsigned>(DomModifier::kMeta);

// One key press and what it must give; empty bytes mean that the press is ignored.
struct PressCase {
  std::string key;
  unsigned modifiers;
  std::string bytes;
};

TEST(DomKeysTest, KeyPressesGiveThePcKeys) {
  const std::vector<PressCase> cases = {
      // The keys without a character, as the BIOS gave them.
      {"Enter", 0, "\r"},
      {"Escape", 0, "\x1b"},
      {"Backspace", 0, "\b"},
      {"Tab", 0, "\t"},
      {"Tab", kShift, Ext(15)},
      {"ArrowUp", 0, Ext(72)},
      {"ArrowDown", 0, Ext(80)},
      {"ArrowLeft", 0, Ext(75)},
      {"ArrowRight", 0, Ext(77)},
      {"Home", 0, Ext(71)},
      {"End", 0, Ext(79)},
      {"PageUp", 0, Ext(73)},
      {"PageDown", 0, Ext(81)},
      {"Insert", 0, Ext(82)},
      {"Delete", 0, Ext(83)},
      {"F1", 0, Ext(59)},
      {"F10", 0, Ext(68)},
      {"F1", kShift, Ext(84)},
      {"ArrowLeft", kCtrl, Ext(115)},
      // Characters, by the typed-text mapping.
      {"1", 0, "1"},
      {"O", kShift, "O"},
      {"/", 0, "/"},
      {" ", 0, " "},
      {"é", 0, "é"_dos},
      {"È", kShift, "E"},
      {"œ", 0, "oe"},
      {"’", 0, "'"},
      {"a", kCtrl, "\x01"},
      {"Z", kCtrl | kShift, "\x1a"},
      // AltGr (Ctrl with Alt) types its character.
      {"@", kCtrl | kAlt, "@"},
      // Nothing for keys the suite has no key for.
      {"Shift", kShift, ""},
      {"Dead", 0, ""},
      {"Unidentified", 0, ""},
      {"€", 0, ""},
      {"a", kMeta, ""},
      {"x", kAlt, ""},
      {"1", kCtrl, ""},
      {"", 0, ""},
  };
  for (const PressCase& c : cases) {
    // Both sides are std::string, so lengths count and the zero byte of an extended key is
    // compared too. The table's less obvious rows are "œ", which gives two characters, and Ctrl
    // with a letter, which gives its place in the alphabet whatever the case: "a" is 1, "Z" is 26
    // (0x1a). Alt alone gives nothing, but together with Ctrl the character passes.
    EXPECT_EQ(KeysOfDomKeyPress(c.key, c.modifiers), c.bytes)
        << c.key << " with modifiers " << c.modifiers;
  }
}

}  // namespace
}  // namespace zorvan
