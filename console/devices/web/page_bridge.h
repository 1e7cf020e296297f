// SPDX-License-Identifier: GPL-3.0-or-later
// What the web console asks of its page (web/page.js): draw a frame, hand over the key
// presses and typed text, wait without spending the processor, schedule sound, keep the files
// in the browser, say what went wrong. Only the web console's own files see this header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorvan {

// Draws 640x350 pixels, 4 bytes each (red, green, blue, alpha), on the page's canvas; typing
// tells it that the screen waits for a typed line (a tap then brings up the keyboard).
void PageDraw(const std::uint8_t* rgba, bool typing);

// One thing the person did on the page.
struct PageInput {
  enum class Kind { kKeyPress, kText };
  Kind kind = Kind::kKeyPress;
  std::string text;        // the key's name as the browser gives it, or the typed text (UTF-8)
  unsigned modifiers = 0;  // DomModifier bits, for a key press
};
// The next key press or typed text the page holds, if any.
std::optional<PageInput> PageTakeInput();

// Lets the browser run until the person does something on the page or milliseconds have
// passed; the program waits meanwhile, and the processor rests.
void PageWait(double milliseconds);

// Milliseconds since the page was opened (the browser's steady clock).
double PageMilliseconds();

// True when the page was asked to show blinking text steady and bright (as --no-blink).
bool PageWantsSteadyBlink();
// True when the page was asked to play no sound.
bool PageWantsSilence();

// The sound: a stretch of freq_hz (0 for silence) after what is scheduled; what is scheduled
// and not yet played falls silent; true while scheduled sound has not yet been played.
void PageSoundAppend(double freq_hz, double seconds);
void PageSoundClear();
bool PageSoundPlaying();

// Writes the files of the folder the page keeps in the browser's storage; an empty text when
// they are kept, else what went wrong (also said on the page).
std::string PageKeepFiles();

// The words of the screen as a reader hears them, one text a row (UTF-8), for the page's
// live region and its reading view; called when they change.
void PageScreenWords(const std::vector<std::string>& rows);

// The program that has just started, so that the page's touch keys are that program's.
void PageProgramStarted(const std::string& name);

// Whether the program waits for a key with none typed ahead, its screen still (a person's
// moment to press one).
void PageAwaitingKey(bool awaiting);

// Whether the folder the page keeps may hold one of the files named: as the stored files
// say when they are in the folder, else as they said at the page's last visit (a page that
// finds, once its files are in, that it guessed wrong starts again).
bool PageFolderMayHold(const std::vector<std::string>& names);
// Waits until the stored files are in the folder (or the browser refused them).
void PageWaitForFiles();

// The end of the suite, or a console error, said on the page under the last screen.
void PageSuiteEnded();
void PageConsoleError(const std::string& message);

}  // namespace zorvan
