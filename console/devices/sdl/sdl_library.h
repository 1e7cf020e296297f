// SPDX-License-Identifier: GPL-3.0-or-later
// SDL2 is loaded when the window or the speaker first calls it, not when the program starts:
// the headless and terminal consoles never pay for the fifty libraries it brings, and the
// command runs where SDL2 is not installed. The SDL functions the window and the speaker use
// are defined in sdl_library.cc; each forwards to the library's own, found on its first call.
// Without the library they fail as SDL's functions fail, and SDL_GetError says why.
#pragma once

namespace zorvan {

// The shared library's name as the system's loader knows it.
inline constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

}  // namespace zorvan
