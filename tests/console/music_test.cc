// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "console/console.h"
#include "console/music.h"
#include "tests/console/fake_device.h"

namespace zorvan {
namespace {

// Runs music texts through ParseMusic and compares the notes that come back, then sends texts and
// tones through Console to a FakeDevice. A table gives each text and the notes it must become, as
// frequency, sounding time and silence, and a second table gives faulty texts with their exact
// messages. MusicState is passed in by the caller and changed by parsing, so a case that wants the
// default settings needs a fresh one. The last test checks what reaches the device and which
// requests Console turns down first.
struct Expect {
  double freq_hz, sound_s, silence_s;
};

// The size check returns from this helper on a mismatch, so the loop below cannot index past the
// shorter list. Frequencies are allowed 0.01 Hz because the tables give them to two decimals,
// while times must agree almost exactly.
void ExpectNotes(const Music& music, const std::vector<Expect>& expected, const std::string& text) {
  ASSERT_EQ(music.notes.size(), expected.size()) << text;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(music.notes[i].freq_hz, expected[i].freq_hz, 0.01) << text << " note " << i;
    EXPECT_NEAR(music.notes[i].sound_s, expected[i].sound_s, 1e-9) << text << " note " << i;
    EXPECT_NEAR(music.notes[i].silence_s, expected[i].silence_s, 1e-9) << text << " note " << i;
  }
}

TEST(MusicTest, TheLanguageOnATableOfTexts) {
  const double quarter = 0.5;  // T120 L4
  struct Case {
    std::string text;
    std::vector<Expect> notes;
  };
  // At T120 a quarter lasts 0.5 s, so L2 is 1 s, and the default style sounds 7/8 of it: 0.875 s
  // and 0.125 s of silence. A pause is a note of frequency 0 with its whole length in sound_s.
  // Each dot multiplies the length by 1.5, so two dots make 2.25. N counts from 1 and
  // NoteFrequency from 0: N34 is the A at index 2 * 12 + 9 = 33. The octave steps stop at 0 and 6,
  // so "O6>B" is still index 83.
  const std::vector<Case> cases = {
      {"O0L2CP1", {{65.41, 0.875, 0.125}, {0, 2, 0}}},
      {"o2 a", {{440, quarter * 7 / 8, quarter / 8}}},
      {"O3C", {{523.25, quarter * 7 / 8, quarter / 8}}},
      {"O2A#B-C+D-",
       {{466.16, 0.4375, 0.0625},
        {466.16, 0.4375, 0.0625},
        {277.18, 0.4375, 0.0625},
        {277.18, 0.4375, 0.0625}}},
      {"MLA8", {{440 * 4, 0.25, 0}}},  // O4 A
      {"MSA.", {{1760, 0.75 * 0.75, 0.75 * 0.25}}},
      {"ML T60 L1 A..", {{1760, 4 * 2.25, 0}}},
      {"N34 N0 P4.", {{440, 0.4375, 0.0625}, {0, 0.5, 0}, {0, 0.75, 0}}},
      {"O6>B<<C", {{NoteFrequency(83), 0.4375, 0.0625}, {NoteFrequency(48), 0.4375, 0.0625}}},
      {"O0<C", {{65.41, 0.4375, 0.0625}}},
      {"MB MF", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // A new state for each text, or the octave and tempo of one case would change the notes of the
    // next.
    MusicState state;
    std::string error;
    auto music = ParseMusic(c.text, state, &error);
    ASSERT_TRUE(music) << c.text << ": " << error;
    ExpectNotes(*music, c.notes, c.text);
  }
}

TEST(MusicTest, SettingsCarryOverFromOneTextToTheNext) {
  MusicState state;
  // T240 makes a quarter 0.25 s, so L8 gives the 0.125 s expected below, and ML leaves no silence.
  // This text yields no notes: its effect lies only in the state handed on.
  ASSERT_TRUE(ParseMusic("O2 L8 T240 ML MB", state, nullptr));
  auto music = ParseMusic("A", state, nullptr);
  ASSERT_TRUE(music);
  ExpectNotes(*music, {{440, 0.125, 0}}, "A after the settings");
  EXPECT_TRUE(music->background);
}

TEST(MusicTest, TextsThatDoNotParseSayWhereTheFaultIs) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Positions count from 1 and point at the start of the command, not at its argument: "AMX"
  // reports the M at 2. A number too big for an int is still told as out of range. Dots grow the
  // length by 1.5 each: T32 P1 is 7.5 s, and 16 dots already take it past the hour.
  for (const Case& c : std::vector<Case>{
           {"O7", "octave out of range 0 to 6 at position 1"},
           {"CDX", "unknown command 'X' at position 3"},
           {"L0", "length out of range 1 to 64 at position 1"},
           {"C65", "note length out of range 1 to 64 at position 1"},
           {"T20", "tempo out of range 32 to 255 at position 1"},
           {"N85", "note number out of range 0 to 84 at position 1"},
           {"AMX", "M must be followed by N, L, S, F or B at position 2"},
           {"P", "P without a length at position 1"},
           {"O", "octave out of range 0 to 6 at position 1"},
           {"L99999999999", "length out of range 1 to 64 at position 1"},
           // Dots without end would make a note last for ever.
           {"CD" + std::string(2000, '.'), "a note or pause longer than an hour at position 2"},
           {"T32 P1" + std::string(30, '.'), "a note or pause longer than an hour at position 5"},
           {"N0" + std::string(40, '.'), "a note or pause longer than an hour at position 1"}}) {
    MusicState state;
    std::string error;
    EXPECT_FALSE(ParseMusic(c.text, state, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(MusicTest, ConsolePlaysTonesAndNotesThroughTheDevice) {
  FakeDevice device;
  Console console(device, {});
  console.PlayTone(523, 0);
  console.PlayNotes("O0L2CP1");
  ASSERT_EQ(device.tones.size(), 1u);
  EXPECT_EQ(device.tones[0], std::make_pair(523.0, 0.0));
  ASSERT_EQ(device.music.size(), 1u);
  EXPECT_EQ(device.music[0].notes.size(), 2u);
  // A tone the speaker cannot sound, or one that would hold the program for hours.
  for (const auto& [freq_hz, ticks] : std::vector<std::pair<float, float>>{
           {-1, 0}, {523, -1}, {523, 65536}, {523, INFINITY}, {NAN, 0}, {40000, 1}}) {
    EXPECT_THROW(console.PlayTone(freq_hz, ticks), ConsoleError) << freq_hz << " " << ticks;
  }
  // The largest values accepted. The count of two below also shows that none of the refused tones
  // reached the device.
  console.PlayTone(32767, 65535);
  EXPECT_EQ(device.tones.size(), 2u);
  // Console puts the text itself before the parser's message. FAIL() returns from the test if
  // nothing is thrown.
  try {
    console.PlayNotes("O0L2CQ");
    FAIL();
  } catch (const ConsoleError& error) {
    EXPECT_STREQ(error.what(), "cannot play \"O0L2CQ\": unknown command 'Q' at position 6");
  }
}

}  // namespace
}  // namespace zorvan
