// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "console/ends.h"

namespace zorvan {

namespace {

// Turns a music command string into a list of timed notes and rests. One pass over the text takes
// a command letter, then its number and dots; a command either adds a note or changes the octave,
// length, tempo or articulation that later notes use. Those settings live in a state the caller
// owns, so they carry over from one string to the next, including changes made before a command
// that fails. The first error ends the pass, and no notes are returned.
constexpr int kLowestOctave = 0;
constexpr int kHighestOctave = 6;
constexpr int kHighestNoteNumber = 84;

// Semitones above C of the letters A to G.
constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

class Parser {
 public:
  Parser(std::string_view text, MusicState& state) : text_(text), state_(state) {}

  std::optional<Music> Run(std::string* error) {
    Music music;
    while (SkipBlanks(), pos_ < text_.size()) {
      std::size_t at = pos_;
      char c = Upper(text_[pos_++]);
      if (c >= 'A' && c <= 'G') {
        // Octave 2 with A gives 12 * 2 + 9 = 33, the index NoteFrequency maps to 440 Hz. A sharp
        // or flat may cross the octave: C- in octave 1 is 11, the B of octave 0.
        int index = 12 * state_.octave + kSemitone[c - 'A'];
        SkipBlanks();
        if (pos_ < text_.size() && (text_[pos_] == '#' || text_[pos_] == '+')) {
          ++index, ++pos_;
        } else if (pos_ < text_.size() && text_[pos_] == '-') {
          --index, ++pos_;
        }
        // A number after the letter holds for this note only; the L setting stays as it was.
        int length = state_.length;
        if (auto n = Number()) {
          if (*n < 1 || *n > 64) return Fail(error, "note length out of range 1 to 64", at);
          length = *n;
        }
        if (!Sound(music, NoteFrequency(index), length, Dots())) return TooLong(error, at);
      } else if (c == 'N') {
        auto n = Number();
        if (!n) return Fail(error, "N without a note number", at);
        // No lower bound is needed: Number takes no sign, so the least it gives is 0, the rest.
        if (*n > kHighestNoteNumber) return Fail(error, "note number out of range 0 to 84", at);
        // Read before the branch, so that dots lengthen a rest and a note alike.
        double dots = Dots();
        // Note numbers count from 1 and indexes from 0, so N34 is index 33, 440 Hz.
        const bool kept = *n == 0 ? Rest(music, state_.length, dots)
                                  : Sound(music, NoteFrequency(*n - 1), state_.length, dots);
        if (!kept) return TooLong(error, at);
      } else if (c == 'P') {
        auto n = Number();
        if (!n) return Fail(error, "P without a length", at);
        if (*n < 1 || *n > 64) return Fail(error, "pause length out of range 1 to 64", at);
        if (!Rest(music, *n, Dots())) return TooLong(error, at);
      } else if (c == 'O') {
        auto n = Number();
        if (!n || *n < kLowestOctave || *n > kHighestOctave) {
          return Fail(error, "octave out of range 0 to 6", at);
        }
        state_.octave = *n;
      } else if (c == 'L') {
        auto n = Number();
        if (!n || *n < 1 || *n > 64) return Fail(error, "length out of range 1 to 64", at);
        state_.length = *n;
      } else if (c == 'T') {
        auto n = Number();
        if (!n || *n < 32 || *n > 255) return Fail(error, "tempo out of range 32 to 255", at);
        state_.tempo = *n;
      } else if (c == '<') {
        // At the lowest octave the step is ignored, where an O out of range is an error.
        if (state_.octave > kLowestOctave) --state_.octave;
      } else if (c == '>') {
        if (state_.octave < kHighestOctave) ++state_.octave;
      } else if (c == 'M') {
        SkipBlanks();
        // An M that ends the text gives '\0', which falls to the default case and its error.
        char m = pos_ < text_.size() ? Upper(text_[pos_++]) : '\0';
        switch (m) {
          case 'N':
            state_.sounding = 7.0 / 8.0;
            break;
          case 'L':
            state_.sounding = 1.0;
            break;
          case 'S':
            state_.sounding = 3.0 / 4.0;
            break;
          case 'F':
            state_.background = false;
            break;
          case 'B':
            state_.background = true;
            break;
          default:
            return Fail(error, "M must be followed by N, L, S, F or B", at);
        }
      } else {
        return Fail(error, std::string("unknown command '") + text_[at] + "'", at);
      }
    }
    // One flag covers the whole text, so the last MF or MB decides, even for notes before it.
    music.background = state_.background;
    return music;
  }

 private:
  static char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }

  // A whole number after blanks, if digits follow; a number too long to be meant is clamped so
  // that it stays out of every range.
  std::optional<int> Number() {
    SkipBlanks();
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      return std::nullopt;
    }
    int n = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      // Clamping at each digit also keeps n * 10 within an int, however many digits follow.
      n = std::min(n * 10 + (text_[pos_++] - '0'), 100000);
    }
    return n;
  }

  // Each dot lengthens the note by half of what it was.
  double Dots() {
    double factor = 1;
    while (SkipBlanks(), pos_ < text_.size() && text_[pos_] == '.') {
      factor *= 1.5;
      ++pos_;
    }
    return factor;
  }

  // A whole note is four beats, 240 / tempo seconds: length 4 at tempo 120 lasts 240 / 480 = 0.5
  // s.
  double Seconds(int length, double dots) const { return 240.0 / (state_.tempo * length) * dots; }

  // Each dot makes a note half as long again, so a long run of them would make it last for
  // ever (or past what a double holds); a note or pause longer than this is turned down.
  static constexpr double kLongestSeconds = 3600;

  bool Sound(Music& music, double freq_hz, int length, double dots) {
    double total = Seconds(length, dots);
    // Written as a negation so that a NaN is turned down too, as well as infinity.
    if (!(total <= kLongestSeconds)) return false;
    // The articulation splits the time without changing it: 0.5 s at 7/8 sounds for 0.4375 s, then
    // 0.0625 s of silence.
    double sound = total * state_.sounding;
    music.notes.push_back(Note{freq_hz, sound, total - sound});
    return true;
  }

  bool Rest(Music& music, int length, double dots) {
    double total = Seconds(length, dots);
    if (!(total <= kLongestSeconds)) return false;
    // Frequency 0 marks silence; the articulation has no part in it.
    music.notes.push_back(Note{0, total, 0});
    return true;
  }

  std::optional<Music> TooLong(std::string* error, std::size_t at) {
    return Fail(error, "a note or pause longer than an hour", at);
  }

  std::optional<Music> Fail(std::string* error, const std::string& what, std::size_t at) {
    // Positions are told from 1 and point at the command's letter, not at its faulty number.
    if (error) *error = what + " at position " + std::to_string(at + 1);
    return std::nullopt;
  }

  std::string_view text_;
  MusicState& state_;
  std::size_t pos_ = 0;
};

}  // namespace

double NoteFrequency(int index) { return 440.0 * std::pow(2.0, (index - 33) / 12.0); }

std::optional<Music> ParseMusic(std::string_view text, MusicState& state, std::string* error) {
  return Parser(text, state).Run(error);
}

Music MusicPlayer::Parse(std::string_view text) {
  std::string error;
  std::optional<Music> music = ParseMusic(text, state_, &error);
  if (!music)
    throw ConsoleError(ConsoleErrorCode::kMusic, {"\"" + std::string(text) + "\"", error});
  return *std::move(music);
}

}  // namespace zorvan
