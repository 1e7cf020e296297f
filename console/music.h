// SPDX-License-Identifier: GPL-3.0-or-later
// The music macro language of PlayNotes: notes A to G (# or + sharp, - flat) with an optional
// length and dots, N (a note by number, N0 a rest), P (a pause), O (octave 0 to 6), < and >,
// L (length 1 to 64), T (tempo 32 to 255 quarter notes a minute), MN, ML, MS (how much of its
// length a note sounds: 7/8, all, 3/4), MF and MB (foreground, background). Blanks are
// ignored; letters may be of either case. The settings carry on from one text to the next.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/devices/device.h"

namespace zorvan {

struct MusicState {
  int octave = 4;
  int length = 4;
  int tempo = 120;
  double sounding = 7.0 / 8.0;  // MN
  bool background = false;      // MB
};

// The notes of text, or nothing with *error saying what is wrong and at which position
// (counted from 1). state moves on with the text's settings as far as it was read.
std::optional<Music> ParseMusic(std::string_view text, MusicState& state, std::string* error);

// The frequency of note index n (0 = octave 0 C, 12 = octave 1 C ...): 440 Hz at octave 2 A.
double NoteFrequency(int index);

class MusicPlayer {
 public:
  // The notes of text, or a ConsoleError naming the text and the position of the fault.
  Music Parse(std::string_view text);

 private:
  MusicState state_;
};

}  // namespace zorvan
