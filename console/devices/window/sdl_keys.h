// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's key presses and typed text as the console's keys. Only the window's own files see
// this header (it speaks SDL).
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace zorvan {

// The console's key for a key press that types no text, or nothing (a key that types text
// arrives as text, a lone Shift as nothing at all).
std::optional<std::string> KeyOfKeyPress(const SDL_KeyboardEvent& press);

// Alt with Enter: the window's own key, full screen and back.
bool IsFullScreenKey(const SDL_KeyboardEvent& press);

}  // namespace zorvan
