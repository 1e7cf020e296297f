// SPDX-License-Identifier: GPL-3.0-or-later
// The frames of the screen as the terminal shows it: the text mode cell for cell in the 16
// colours, the graphics mode in half blocks with its text kept as text, and the message that
// asks for a larger terminal.
#pragma once

#include <cstdint>
#include <vector>

#include "console/devices/terminal/terminal_frame.h"
#include "console/screen.h"
#include "console/screen_look.h"

namespace zorvan {

// How the blinking cells blink: with the terminal's own blink attribute, or by the device
// painting them blank and back at the blink rate (terminals that show the blink attribute as
// a bright background).
enum class BlinkStyle { kTerminal, kRedraw };

// True when the terminal is too small for the 80x25 screen.
bool TooSmall(TerminalSize size);

// The text mode: the 80x25 cells centred in the terminal, the cursor shown while typing; with
// kRedraw, the blinking cells blank in the phase that hides them.
TermFrame ComposeTextFrame(const Screen& screen, TerminalSize size, BlinkStyle style,
                           BlinkPhase phase);

// The graphics mode: pixels (640x350 colour indices) as half blocks in 24-bit colour, scaled
// by the largest whole factor that the terminal holds and centred; the screen's text cells
// drawn as text over them, the words of a row side by side, in the colours of their pixels
// (the plane of pixels does not blink).
TermFrame ComposeBlockFrame(const Screen& screen, const std::vector<std::uint8_t>& pixels,
                            TerminalSize size);

// What a terminal smaller than 80x25 shows: a request for a larger one, in French and English.
TermFrame ComposeTooSmallFrame(TerminalSize size);

}  // namespace zorvan
