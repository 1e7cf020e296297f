// SPDX-License-Identifier: GPL-3.0-or-later
// The console's own keys, which no program of the suite takes: F1 shows a card of help over
// the screen (the keys the program takes on this screen, the console's own keys, how to leave)
// until any key; Ctrl+Q asks "Quitter le Zorvan ? (O/N)" from anywhere. Both are drawn into
// the screen model, so every device shows them as it shows any screen (the plain console says
// them), and the screen beneath comes back exactly as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace zorvan {

inline constexpr std::string_view kHelpKey = std::string_view("\0;", 2);  // F1
inline constexpr std::string_view kQuitKey = "\x11";                      // Ctrl+Q

enum class ConsoleKey { kNone, kHelp, kQuit };

ConsoleKey ConsoleKeyOf(std::string_view key);

// What the program waits for: one key, or a typed line.
enum class WaitKind { kKey, kTyping };

// The lines (code page 437) that say which keys program takes at a wait of this kind, on a
// screen of this mode (the menu's farewell is its one graphics screen).
std::vector<std::string> ProgramKeyLines(std::string_view program, WaitKind wait, int mode);

// Draws the help card over screen, for the program that waits on it.
void DrawHelpCard(Screen& screen, std::string_view program, WaitKind wait);

// Draws the question "Quitter le Zorvan ? (O/N)" over screen.
void DrawQuitQuestion(Screen& screen);

// True for the key that answers the quit question yes.
bool IsYes(std::string_view key);

}  // namespace zorvan
