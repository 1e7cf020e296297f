// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/console.h"

#include "console/data_files.h"
#include "console/music.h"
#include "console/random.h"
#include "console/text_files.h"

namespace zorvan {

// Sets up the console's parts and passes sound, random-number, pacing and text-file calls on to
// them or to the device. PlayTone checks its values and PlayNotes parses its text before the
// device gets either. Members are made in the order the class declares them: options_ must stay
// ahead of data_files_, and data_files_ ahead of files_, which is built from both.
Console::Console(Device& device, ConsoleOptions options)
    : device_(device),
      options_(std::move(options)),
      data_files_(std::make_unique<DataFiles>(options_.dir)),
      files_(std::make_unique<TextFiles>(device, *data_files_, options_.dir, options_.folder)),
      music_(std::make_unique<MusicPlayer>()),
      random_(std::make_unique<RandomSource>()) {
  screen_.blink = options_.blink;
}

// Defined here because console.h only forward declares the parts, and a unique_ptr cannot delete
// an incomplete type.
Console::~Console() = default;

// --- sound ---

// The speaker's range: up to 32767 Hz, for up to 65535 ticks (an hour).
constexpr float kHighestToneHz = 32767;
constexpr float kLongestToneTicks = 65535;

void Console::PlayTone(float freq_hz, float ticks) {
  // Negated range tests also refuse NaN, which fails every comparison; 0 and both limits pass.
  if (!(freq_hz >= 0 && freq_hz <= kHighestToneHz) || !(ticks >= 0 && ticks <= kLongestToneTicks)) {
    throw ConsoleError(ConsoleErrorCode::kTone, {std::to_string(freq_hz), std::to_string(ticks)});
  }
  device_.PlayTone(screen_, freq_hz, ticks);
}

void Console::PlayNotes(std::string_view text) {
  // Parsed first, so the device receives the notes as well as their text.
  Music music = music_->Parse(text);
  device_.PlayNotes(screen_, text, music);
}

// --- random numbers ---

void Console::SeedRandom(double seed) { random_->Seed(seed); }

// The argument is not used: every call gives the next number of the sequence.
float Console::RandomNumber(float) { return random_->Next(); }

// --- pacing ---

void Console::Pause(double seconds) { device_.Pause(screen_, seconds); }

// --- text files ---

void Console::OpenTextFile(std::string_view name, int number, FileMode mode) {
  files_->Open(name, number, mode);
}
bool Console::FileExists(std::string_view name) { return data_files_->Exists(name); }
void Console::ReadItem(int number, float& x) { files_->ReadItem(number, x); }
void Console::ReadItem(int number, std::string& text) { files_->ReadItem(number, text); }
bool Console::AtEndOfFile(int number) { return files_->AtEndOfFile(number); }
void Console::CloseFile(int number) { files_->Close(number); }
void Console::CloseFile() { files_->CloseAll(); }
void Console::WriteText(int number, std::initializer_list<std::string_view> texts) {
  files_->WriteText(number, texts);
}

}  // namespace zorvan
