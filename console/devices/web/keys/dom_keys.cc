// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/web/keys/dom_keys.h"

#include <array>

#include "console/pc_keys.h"
#include "console/text_input.h"
#include "console/utf8.h"

namespace zorvan {
namespace {

struct NamedKey {
  std::string_view name;
  PcKey key;
};

// The names must match the browser's spelling exactly, case included. The size has to follow the
// list: a larger one would leave entries with an empty name, which an empty key would match.
constexpr std::array<NamedKey, 26> kNamedKeys = {{
    {"Enter", PcKey::kEnter}, {"Escape", PcKey::kEscape},  {"Backspace", PcKey::kBackspace},
    {"Tab", PcKey::kTab},     {"F1", PcKey::kF1},          {"F2", PcKey::kF2},
    {"F3", PcKey::kF3},       {"F4", PcKey::kF4},          {"F5", PcKey::kF5},
    {"F6", PcKey::kF6},       {"F7", PcKey::kF7},          {"F8", PcKey::kF8},
    {"F9", PcKey::kF9},       {"F10", PcKey::kF10},        {"F11", PcKey::kF11},
    {"F12", PcKey::kF12},     {"Home", PcKey::kHome},      {"ArrowUp", PcKey::kUp},
    {"PageUp", PcKey::kPgUp}, {"ArrowLeft", PcKey::kLeft}, {"ArrowRight", PcKey::kRight},
    {"End", PcKey::kEnd},     {"ArrowDown", PcKey::kDown}, {"PageDown", PcKey::kPgDn},
    {"Insert", PcKey::kIns},  {"Delete", PcKey::kDel},
}};

bool Has(unsigned modifiers, DomModifier modifier) {
  return (modifiers & static_cast<unsigned>(modifier)) != 0;
}

PcShift ShiftOf(unsigned modifiers) {
  const bool ctrl = Has(modifiers, DomModifier::kCtrl);
  const bool alt = Has(modifiers, DomModifier::kAlt);
  // Ctrl with Alt is how some systems send AltGr: neither, then.
  if (ctrl && alt) return PcShift::kNone;
  // Just one modifier counts, Alt before Ctrl before Shift, so Ctrl+Shift is taken as Ctrl. Meta
  // has no part in it.
  if (alt) return PcShift::kAlt;
  if (ctrl) return PcShift::kCtrl;
  if (Has(modifiers, DomModifier::kShift)) return PcShift::kShift;
  return PcShift::kNone;
}

// True when key names one character (a press that types it).
bool IsOneCharacter(std::string_view key) {
  std::size_t pos = 0;
  // One character may be several bytes, so the test is that decoding the first one uses up the
  // whole name: "é" passes with its two bytes, "Shift" stops after the "S".
  return DecodeUtf8At(key, pos).has_value() && pos == key.size();
}

}  // namespace

std::string KeysOfDomKeyPress(std::string_view key, unsigned modifiers) {
  // Named keys come first, because the one-character test below would turn "Enter" or "F1" away. A
  // combination without a code gives an empty text.
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == key) return PcKeyBytes(named.key, ShiftOf(modifiers)).value_or("");
  }
  if (!IsOneCharacter(key) || Has(modifiers, DomModifier::kMeta)) return "";
  if (ShiftOf(modifiers) == PcShift::kCtrl) {
    // A name longer than one byte, such as "é", has no control code.
    return key.size() == 1 ? ControlLetterBytes(key[0]).value_or("") : "";
  }
  if (ShiftOf(modifiers) == PcShift::kAlt) return "";
  // Shift needs no handling, as the browser already names the shifted character ("A", not "a").
  // AltGr sent as Ctrl+Alt also ends up here, so the "@" it makes is typed as such.
  return Cp437OfTypedText(key);
}

}  // namespace zorvan
