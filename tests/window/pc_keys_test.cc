// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/window/pc_keys.h"

#include <gtest/gtest.h>

#include "console/cp437.h"

namespace zorvan {
namespace {

// Checks how key input becomes the bytes a program reads: keys without text through PcKeyBytes,
// Ctrl with a letter through ControlLetterBytes, typed text through KeysOfText. The two tables are
// walked with checks that go on after a mismatch, so one run reports each failing row. Ext builds
// the two-byte form, a zero byte and then the code; its braces list characters, since a C string
// would end at that zero.
std::string Ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

struct KeyCase {
  PcKey key;
  PcShift shift;
  std::optional<std::string> bytes;
};

// Shift moves the function keys by 25, F1 from 59 to 84, but leaves Up at 72; Ctrl takes Left from
// 75 to 115.
TEST(PcKeysTest, KeysWithoutTextGiveTheBiosCodes) {
  const std::vector<KeyCase> cases = {
      {PcKey::kEnter, PcShift::kNone, "\r"},       {PcKey::kEscape, PcShift::kNone, "\x1b"},
      {PcKey::kBackspace, PcShift::kNone, "\b"},   {PcKey::kTab, PcShift::kNone, "\t"},
      {PcKey::kTab, PcShift::kShift, Ext(15)},     {PcKey::kEnter, PcShift::kCtrl, "\n"},
      {PcKey::kBackspace, PcShift::kCtrl, "\x7f"}, {PcKey::kF1, PcShift::kNone, Ext(59)},
      {PcKey::kF10, PcShift::kNone, Ext(68)},      {PcKey::kF1, PcShift::kShift, Ext(84)},
      {PcKey::kF10, PcShift::kCtrl, Ext(103)},     {PcKey::kF2, PcShift::kAlt, Ext(105)},
      {PcKey::kF11, PcShift::kNone, Ext(133)},     {PcKey::kF12, PcShift::kNone, Ext(134)},
      {PcKey::kHome, PcShift::kNone, Ext(71)},     {PcKey::kUp, PcShift::kNone, Ext(72)},
      {PcKey::kPgUp, PcShift::kNone, Ext(73)},     {PcKey::kLeft, PcShift::kNone, Ext(75)},
      {PcKey::kRight, PcShift::kNone, Ext(77)},    {PcKey::kEnd, PcShift::kNone, Ext(79)},
      {PcKey::kDown, PcShift::kNone, Ext(80)},     {PcKey::kPgDn, PcShift::kNone, Ext(81)},
      {PcKey::kIns, PcShift::kNone, Ext(82)},      {PcKey::kDel, PcShift::kNone, Ext(83)},
      {PcKey::kUp, PcShift::kShift, Ext(72)},      {PcKey::kLeft, PcShift::kCtrl, Ext(115)},
      {PcKey::kPgUp, PcShift::kCtrl, Ext(132)},    {PcKey::kDel, PcShift::kAlt, Ext(163)},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(PcKeyBytes(c.key, c.shift), c.bytes)
        << "key " << static_cast<int>(c.key) << " shift " << static_cast<int>(c.shift);
  }
}

// The code is the letter's place in the alphabet in either case: 'C' gives 3, 'z' gives 26 (0x1a).
// A digit gives no value.
TEST(PcKeysTest, CtrlWithALetterIsItsControlCode) {
  EXPECT_EQ(ControlLetterBytes('a'), "\x01");
  EXPECT_EQ(ControlLetterBytes('C'), "\x03");
  EXPECT_EQ(ControlLetterBytes('z'), "\x1a");
  EXPECT_EQ(ControlLetterBytes('1'), std::nullopt);
}

struct TextCase {
  std::string utf8;
  std::string bytes;  // one key per byte
};

TEST(PcKeysTest, TypedTextArrivesAsCodePage437) {
  // The literal ending in "b" is split because a hex escape takes in every hex digit after it, and
  // b is one.
  const std::vector<TextCase> cases = {
      {"Quel avenir ?", "Quel avenir ?"},
      {"é è à ç ù ô ï â ê ë î û ü ÿ", "é è à ç ù ô ï â ê ë î û ü ÿ"_cp437},
      {"É Ç «»", "É Ç «»"_cp437},
      // Capitals and letters code page 437 lacks, as typists wrote them on it.
      {"À Ê Î Ô Ù", "A E I O U"},
      {"cœur Œuvre", "coeur OEuvre"},
      {"l’année…", "l'année..."_cp437},
      {"a\u00A0:\u202F!", "a : !"},
      // Characters it lacks altogether, control characters and broken UTF-8 give nothing.
      {"5 €", "5 "},
      {"\xF0\x9F\x98\x80!", "!"},
      {"a\x01\x7f"
       "b",
       "ab"},
      {"x\xC3", "x"},
      {"\xC3\x28y", "(y"},
      {"\xE0\x80\xAFz", "z"},  // an overlong form of '/'
      {"\xED\xA0\x80w", "w"},  // a lone surrogate
  };
  for (const TextCase& c : cases) {
    std::vector<std::string> expected;
    // Each byte becomes a string of its own: the ten characters of "cœur Œuvre" must arrive as
    // twelve keys.
    for (char byte : c.bytes) expected.emplace_back(1, byte);
    EXPECT_EQ(KeysOfText(c.utf8), expected) << c.utf8;
  }
}

}  // namespace
}  // namespace zorvan
