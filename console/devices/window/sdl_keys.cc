// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/window/sdl_keys.h"

#include "console/pc_keys.h"

namespace zorvan {
namespace {

// Looks the key up in two steps: first the keys that mean the same whatever Num Lock says, then
// the keypad, whose meaning depends on it. Nothing comes back for letters, digits and lone
// modifiers, which leaves them to the caller.
std::optional<PcKey> PcKeyOf(SDL_Keycode sym, Uint16 mod) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return PcKey::kEnter;
    case SDLK_ESCAPE:
      return PcKey::kEscape;
    case SDLK_BACKSPACE:
      return PcKey::kBackspace;
    case SDLK_TAB:
      return PcKey::kTab;
    case SDLK_F1:
      return PcKey::kF1;
    case SDLK_F2:
      return PcKey::kF2;
    case SDLK_F3:
      return PcKey::kF3;
    case SDLK_F4:
      return PcKey::kF4;
    case SDLK_F5:
      return PcKey::kF5;
    case SDLK_F6:
      return PcKey::kF6;
    case SDLK_F7:
      return PcKey::kF7;
    case SDLK_F8:
      return PcKey::kF8;
    case SDLK_F9:
      return PcKey::kF9;
    case SDLK_F10:
      return PcKey::kF10;
    case SDLK_F11:
      return PcKey::kF11;
    case SDLK_F12:
      return PcKey::kF12;
    case SDLK_HOME:
      return PcKey::kHome;
    case SDLK_UP:
      return PcKey::kUp;
    case SDLK_PAGEUP:
      return PcKey::kPgUp;
    case SDLK_LEFT:
      return PcKey::kLeft;
    case SDLK_RIGHT:
      return PcKey::kRight;
    case SDLK_END:
      return PcKey::kEnd;
    case SDLK_DOWN:
      return PcKey::kDown;
    case SDLK_PAGEDOWN:
      return PcKey::kPgDn;
    case SDLK_INSERT:
      return PcKey::kIns;
    case SDLK_DELETE:
      return PcKey::kDel;
    default:
      break;
  }
  // The keypad with Num Lock off moves the cursor; with it on it types digits, as text.
  if ((mod & KMOD_NUM) == 0) {
    // SDL gives a keypad key the same keycode with Num Lock on or off, so the modifier state has
    // to decide. Keypad 5 has no cursor meaning here and gives nothing.
    switch (sym) {
      case SDLK_KP_7:
        return PcKey::kHome;
      case SDLK_KP_8:
        return PcKey::kUp;
      case SDLK_KP_9:
        return PcKey::kPgUp;
      case SDLK_KP_4:
        return PcKey::kLeft;
      case SDLK_KP_6:
        return PcKey::kRight;
      case SDLK_KP_1:
        return PcKey::kEnd;
      case SDLK_KP_2:
        return PcKey::kDown;
      case SDLK_KP_3:
        return PcKey::kPgDn;
      case SDLK_KP_0:
        return PcKey::kIns;
      case SDLK_KP_PERIOD:
        return PcKey::kDel;
      default:
        break;
    }
  }
  return std::nullopt;
}

// Reduces SDL's modifier bits, left and right keys alike, to the single shift state that
// PcKeyBytes takes; Alt with Shift counts as Alt.
PcShift ShiftOf(Uint16 mod) {
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  // Ctrl with Alt is how some systems send AltGr: neither, then.
  if (ctrl && alt) return PcShift::kNone;
  if (alt) return PcShift::kAlt;
  if (ctrl) return PcShift::kCtrl;
  if ((mod & KMOD_SHIFT) != 0) return PcShift::kShift;
  return PcShift::kNone;
}

}  // namespace

std::optional<std::string> KeyOfKeyPress(const SDL_KeyboardEvent& press) {
  const SDL_Keycode sym = press.keysym.sym;
  const Uint16 mod = press.keysym.mod;
  // A key found here ends the search even when PcKeyBytes has no code for the combination.
  if (const std::optional<PcKey> key = PcKeyOf(sym, mod)) return PcKeyBytes(*key, ShiftOf(mod));
  // Ctrl with a letter types no text: its control code.
  if (ShiftOf(mod) == PcShift::kCtrl && sym >= SDLK_a && sym <= SDLK_z) {
    // SDL's letter keycodes are the lowercase ASCII codes, with Shift held too, so the range test
    // above makes the cast to char lossless.
    return ControlLetterBytes(static_cast<char>(sym));
  }
  // A plain character gives nothing here because it also arrives as a text event; answering both
  // would deliver it twice.
  return std::nullopt;
}

// Must be asked before KeyOfKeyPress, which would treat the same press as an ordinary Enter with
// Alt. Ctrl+Alt+Enter does not count, since ShiftOf reads that pair as no shift.
bool IsFullScreenKey(const SDL_KeyboardEvent& press) {
  return (press.keysym.sym == SDLK_RETURN || press.keysym.sym == SDLK_KP_ENTER) &&
         ShiftOf(press.keysym.mod) == PcShift::kAlt;
}

}  // namespace zorvan
