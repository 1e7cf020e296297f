// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/pc_keys.h"

#include <gtest/gtest.h>

namespace zorvan {
namespace {

// Checks which bytes a program receives for keys that carry no text of their own, and for Ctrl
// with a letter. Plain keys give one byte, while extended keys give a zero byte followed by a
// code, which this helper builds. The brace list keeps the zero as a real character, where a
// string made from a literal would end at it.
std::string Ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

// One key with one shift state and the bytes it must give; an empty optional would mean that the
// key gives nothing.
struct KeyCase {
  PcKey key;
  PcShift shift;
  std::optional<std::string> bytes;
};

TEST(PcKeysTest, KeysWithoutTextGiveTheBiosCodes) {
  // Function keys count up within a shift state: F1 is 59, so F10 is 59 + 9 = 68, and with Ctrl
  // F10 is 103. F11 and F12 break the run with 133 and 134. Shift leaves Up at 72, while Ctrl
  // moves Left from 75 to 115.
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

// The code is the letter's place in the alphabet, in either case: C gives 3 and z gives 26, or
// 0x1A. A digit gives no value at all, which differs from an empty string.
TEST(PcKeysTest, CtrlWithALetterIsItsControlCode) {
  EXPECT_EQ(ControlLetterBytes('a'), "\x01");
  EXPECT_EQ(ControlLetterBytes('C'), "\x03");
  EXPECT_EQ(ControlLetterBytes('z'), "\x1a");
  EXPECT_EQ(ControlLetterBytes('1'), std::nullopt);
}

}  // namespace
}  // namespace zorvan
