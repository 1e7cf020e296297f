// SPDX-License-Identifier: GPL-3.0-or-later
// Any texts played one after the other (the input split at its zero bytes) give notes of
// finite, non-negative frequencies and lengths, or an error naming a position inside the
// text; the settings carried from one text to the next stay in their ranges.
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/ends.h"
#include "console/music.h"

namespace {

bool Sane(double x) { return std::isfinite(x) && x >= 0; }

void Play(std::string_view text, zorvan::MusicState& state) {
  std::string error;
  const auto music = zorvan::ParseMusic(text, state, &error);
  if (state.octave < 0 || state.octave > 6 || state.length < 1 || state.length > 64 ||
      state.tempo < 32 || state.tempo > 255) {
    std::abort();
  }
  if (!music) {
    if (error.empty()) std::abort();
    return;
  }
  for (const zorvan::Note& note : music->notes) {
    if (!Sane(note.freq_hz) || !Sane(note.sound_s) || !Sane(note.silence_s)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  zorvan::MusicState state;
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    Play(input.substr(start, end - start), state);
    start = end + 1;
  }
  zorvan::MusicPlayer player;
  try {
    player.Parse(input);
  } catch (const zorvan::ConsoleError&) {
  }
  return 0;
}
