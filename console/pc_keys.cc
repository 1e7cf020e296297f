// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/pc_keys.h"

#include <array>

namespace zorvan {
namespace {

std::string Extended(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

// The BIOS codes of each key: plain, with Shift, with Ctrl, with Alt; 0 where there is none.
// Codes below 256 with `byte` set are a single byte, the others an extended code.
struct KeyCodes {
  PcKey key;
  bool byte;  // plain and Shift give a single byte
  std::array<int, 4> codes;
};

constexpr std::array<KeyCodes, 26> kKeyCodes = {{
    {PcKey::kEnter, true, {13, 13, 10, 0}},     {PcKey::kEscape, true, {27, 27, 27, 0}},
    {PcKey::kBackspace, true, {8, 8, 127, 0}},  {PcKey::kTab, true, {9, 0, 0, 0}},
    {PcKey::kF1, false, {59, 84, 94, 104}},     {PcKey::kF2, false, {60, 85, 95, 105}},
    {PcKey::kF3, false, {61, 86, 96, 106}},     {PcKey::kF4, false, {62, 87, 97, 107}},
    {PcKey::kF5, false, {63, 88, 98, 108}},     {PcKey::kF6, false, {64, 89, 99, 109}},
    {PcKey::kF7, false, {65, 90, 100, 110}},    {PcKey::kF8, false, {66, 91, 101, 111}},
    {PcKey::kF9, false, {67, 92, 102, 112}},    {PcKey::kF10, false, {68, 93, 103, 113}},
    {PcKey::kF11, false, {133, 135, 137, 139}}, {PcKey::kF12, false, {134, 136, 138, 140}},
    {PcKey::kHome, false, {71, 71, 119, 151}},  {PcKey::kUp, false, {72, 72, 141, 152}},
    {PcKey::kPgUp, false, {73, 73, 132, 153}},  {PcKey::kLeft, false, {75, 75, 115, 155}},
    {PcKey::kRight, false, {77, 77, 116, 157}}, {PcKey::kEnd, false, {79, 79, 117, 159}},
    {PcKey::kDown, false, {80, 80, 145, 154}},  {PcKey::kPgDn, false, {81, 81, 118, 161}},
    {PcKey::kIns, false, {82, 82, 146, 162}},   {PcKey::kDel, false, {83, 83, 147, 163}},
}};

// Shift+Tab and the Ctrl and Alt combinations of the keys that give a byte are extended.
constexpr int kShiftTab = 15;
constexpr int kCtrlTab = 148;
constexpr int kAltTab = 165;
constexpr int kAltBackspace = 14;
constexpr int kAltEscape = 1;
constexpr int kAltEnter = 28;

}  // namespace

std::optional<std::string> PcKeyBytes(PcKey key, PcShift shift) {
  for (const KeyCodes& entry : kKeyCodes) {
    if (entry.key != key) continue;
    const int index = static_cast<int>(shift);
    if (entry.byte) {
      if (key == PcKey::kTab) {
        if (shift == PcShift::kShift) return Extended(kShiftTab);
        if (shift == PcShift::kCtrl) return Extended(kCtrlTab);
        if (shift == PcShift::kAlt) return Extended(kAltTab);
      }
      if (shift == PcShift::kAlt) {
        if (key == PcKey::kBackspace) return Extended(kAltBackspace);
        if (key == PcKey::kEscape) return Extended(kAltEscape);
        if (key == PcKey::kEnter) return Extended(kAltEnter);
      }
      const int code = entry.codes[index];
      if (code == 0) return std::nullopt;
      return std::string(1, static_cast<char>(code));
    }
    const int code = entry.codes[index];
    if (code == 0) return std::nullopt;
    return Extended(code);
  }
  return std::nullopt;
}

std::optional<std::string> ControlLetterBytes(char letter) {
  if (letter >= 'a' && letter <= 'z') return std::string(1, static_cast<char>(letter - 'a' + 1));
  if (letter >= 'A' && letter <= 'Z') return std::string(1, static_cast<char>(letter - 'A' + 1));
  return std::nullopt;
}

}  // namespace zorvan
