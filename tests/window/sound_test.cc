// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's sound, checked for real: SDL's disk audio driver records what the audio path
// plays, and the recording's stretches are measured for pitch and length.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "console/devices/speaker/speaker.h"
#include "console/devices/speaker/square_wave.h"
#include "console/music.h"
#include "tests/console/temp_dir.h"
#include "tests/window/sound_analysis.h"
#include "tests/window/x_display.h"

namespace zorvan {
namespace {

constexpr int kRate = kSpeakerSampleRate;
constexpr double kTickSamples = kRate / 18.2;

Music ParsedMusic(std::string_view text) {
  MusicState state;
  std::string error;
  std::optional<Music> music = ParseMusic(text, state, &error);
  EXPECT_TRUE(music) << error;
  return music.value_or(Music{});
}

TEST(SquareWaveTest, StretchesKeepTheirLengthsToTheSample) {
  SquareWave wave(1000);
  wave.Append(100, 0.0105);   // 10.5 samples: 10, the half carried on
  wave.Append(0, 0.0105);     // 11 with the half carried
  wave.Append(30000, 0.005);  // above half the rate: silence
  wave.Append(250, 0.008);
  wave.Append(250, -1);  // nothing
  EXPECT_EQ(wave.queued_samples(), 10 + 11 + 5 + 8);
  std::vector<std::int16_t> out(40, 1);
  wave.Fill(out);
  const std::vector<std::int16_t> high(5, kSpeakerAmplitude);
  const std::vector<std::int16_t> low(5, static_cast<std::int16_t>(-kSpeakerAmplitude));
  EXPECT_EQ(std::vector(out.begin(), out.begin() + 5), high);  // 100 Hz: 5 up, 5 down
  EXPECT_EQ(std::vector(out.begin() + 5, out.begin() + 10), low);
  EXPECT_EQ(std::vector(out.begin() + 10, out.begin() + 26), std::vector<std::int16_t>(16, 0));
  // A new note starts at the beginning of its period: 250 Hz is 2 up, 2 down.
  const std::vector<std::int16_t> note = {6500, 6500, -6500, -6500, 6500, 6500, -6500, -6500};
  EXPECT_EQ(std::vector(out.begin() + 26, out.begin() + 34), note);
  EXPECT_EQ(std::vector(out.begin() + 34, out.end()), std::vector<std::int16_t>(6, 0));
  EXPECT_EQ(wave.queued_samples(), 0);
}

// Time that stands still but for the device's waits, each of which moves it on by what it was
// asked for, 50 ms at most (as the devices serve their screen meanwhile): the music's time is
// kept without waiting for it, on any machine.
class VirtualTime {
 public:
  SpeakerClock Clock() {
    return [this] { return now_; };
  }
  SpeakerWait Wait() {
    return [this](double seconds) {
      ++waits_;
      now_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(std::clamp(seconds, 0.0, 0.05)));
    };
  }
  double Seconds() const { return std::chrono::duration<double>(now_ - start_).count(); }
  int waits() const { return waits_; }

 private:
  const std::chrono::steady_clock::time_point start_ =
      std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  std::chrono::steady_clock::time_point now_ = start_;
  int waits_ = 0;
};

// A recording made through SDL's disk audio driver in this process.
class SpeakerRecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", Recording().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  std::string Recording() const { return (dir_.path() / "speaker.raw").string(); }

  TempDir dir_;
};

// The reading's cue: a tone of 0 ticks, "O0L2CP1", then a tone of one second.
TEST_F(SpeakerRecordingTest, TonesAndNotesSoundAtTheirPitchForTheirLength) {
  int waits = 0;
  {
    Speaker speaker(SpeakerSound::kAudible);
    const SpeakerWait wait = [&](double seconds) {
      ++waits;
      std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, 0.05)));
    };
    speaker.PlayTone(523, 0, wait);
    speaker.Play(ParsedMusic("O0L2CP1"), wait);
    speaker.PlayTone(523, 18.2, wait);
    ASSERT_EQ(speaker.silent_reason(), "");
  }
  EXPECT_GT(waits, 0);  // the device kept serving meanwhile

  const std::vector<Stretch> stretches = SoundingStretches(ReadRawSamples(Recording()), kRate);
  ASSERT_EQ(stretches.size(), 3u);
  // The tone of 0 ticks: a blip of one tick.
  EXPECT_NEAR(stretches[0].length, kTickSamples, 1);
  EXPECT_NEAR(stretches[0].freq_hz, 523, 3);
  // C of octave 0, a half note at 120 quarters a minute, sounding 7/8 of its second.
  EXPECT_NEAR(stretches[1].length, 0.875 * kRate, 1);
  EXPECT_NEAR(stretches[1].freq_hz, 65.406, 0.3);
  // Then the rest of the half note and a whole rest: the next sound starts 3 s after the C.
  EXPECT_NEAR(static_cast<double>(stretches[2].start - stretches[1].start) / kRate, 3.0, 0.08);
  EXPECT_GE(stretches[2].start - stretches[1].start, 3 * kRate - 1);
  EXPECT_NEAR(stretches[2].length, kRate, 1);
  EXPECT_NEAR(stretches[2].freq_hz, 523, 0.5);
}

TEST_F(SpeakerRecordingTest, BackgroundMusicReturnsAtOnceAndPlaysOn) {
  {
    Speaker speaker(SpeakerSound::kAudible);
    int waits = 0;
    const SpeakerWait wait = [&](double seconds) {
      ++waits;
      std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, 0.05)));
    };
    speaker.Play(ParsedMusic("MBT240L4O3CEG"), wait);  // 0.25 s a note
    // Background music returns without waiting for a moment of its sound.
    EXPECT_EQ(waits, 0);
    // A tone comes after the music still sounding.
    speaker.PlayTone(880, 9.1, wait);
    EXPECT_GT(waits, 0);
  }
  const std::vector<Stretch> stretches = SoundingStretches(ReadRawSamples(Recording()), kRate);
  ASSERT_EQ(stretches.size(), 4u);
  const std::vector<double> pitches = {NoteFrequency(36), NoteFrequency(40), NoteFrequency(43),
                                       880};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(stretches[i].freq_hz, pitches[i], 2) << i;
  EXPECT_NEAR(stretches[3].start - stretches[2].start, 0.25 * kRate, 0.05 * kRate);
  EXPECT_NEAR(stretches[3].length, 0.5 * kRate, 1);
}

// The speaker's own time, muted (the same time as heard, with nothing to record): each sound
// returns once its time has passed, not sooner, and the device serves its screen meanwhile.
TEST_F(SpeakerRecordingTest, MutedEachSoundKeepsItsTimeAndMakesNoSound) {
  VirtualTime time;
  {
    Speaker speaker(SpeakerSound::kMuted, time.Clock());
    speaker.PlayTone(523, 0, time.Wait());
    EXPECT_NEAR(time.Seconds(), 1 / 18.2, 1e-6);  // a tone of 0 ticks lasts one tick
    speaker.Play(ParsedMusic("O0L2CP1"), time.Wait());
    EXPECT_NEAR(time.Seconds(), 1 / 18.2 + 3, 1e-6);  // the half note and the whole rest
    speaker.PlayTone(523, 18.2, time.Wait());
    EXPECT_NEAR(time.Seconds(), 1 / 18.2 + 3 + 1, 1e-6);
    EXPECT_GE(time.waits(), 81);  // every 50 ms of it served
    // Background music returns at once; the tone after it waits for it, then sounds.
    const double before = time.Seconds();
    speaker.Play(ParsedMusic("MBT240L4O3CEG"), time.Wait());
    EXPECT_EQ(time.Seconds(), before);
    speaker.PlayTone(880, 9.1, time.Wait());
    EXPECT_NEAR(time.Seconds() - before, 0.75 + 0.5, 1e-6);
    // A sound stopped is over: the next one starts at once.
    speaker.Play(ParsedMusic("MBL1O2C"), time.Wait());
    speaker.Stop();
    const double stopped = time.Seconds();
    speaker.PlayTone(440, 18.2, time.Wait());
    EXPECT_NEAR(time.Seconds() - stopped, 1, 1e-6);
  }
  EXPECT_FALSE(std::filesystem::exists(Recording()));
}

// The same cue through the `zorvan` command in the window, measured again by sox.
TEST(WindowSoundTest, TheCueSoundsThroughTheWindowAndSoxHearsItsPitches) {
  for (const char* tool : {"Xvfb", "sox"}) {
    if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (apt-get install xvfb sox)";
  }
  std::string error;
  const std::unique_ptr<XDisplay> display = XDisplay::Start(&error);
  if (!display) GTEST_SKIP() << "no virtual display: " << error;
  TempDir dir;
  const std::string recording = (dir.path() / "cue.raw").string();
  std::map<std::string, std::string> environment = display->Environment();
  environment["SDL_AUDIODRIVER"] = "disk";
  environment["SDL_DISKAUDIOFILE"] = recording;
  ChildProcess child({ZORVAN_PROBE, "--console=window", "--dir=" + dir.path().string(), "SOUND"},
                     environment);
  ASSERT_EQ(child.Wait(std::chrono::seconds(20)), 0);
  const std::vector<Stretch> stretches = SoundingStretches(ReadRawSamples(recording), kRate);
  ASSERT_EQ(stretches.size(), 3u);
  EXPECT_NEAR(stretches[1].length, 0.875 * kRate, 1);
  EXPECT_NEAR(stretches[2].length, kRate, 1);

  // sox's own measure of each stretch's pitch: the strongest line of its spectrum (the
  // fundamental, for a square wave), to within one line of 44100 / 4096 Hz.
  auto sox_pitch = [&](const Stretch& stretch) {
    const CommandOutput out = RunCommand("sox -t raw -r 44100 -e signed -b 16 -c 1 '" + recording +
                                         "' -n trim " + std::to_string(stretch.start) + "s " +
                                         std::to_string(stretch.length) + "s stat -freq 2>&1");
    std::istringstream lines(out.out);
    std::string line;
    double loudest = -1;
    double pitch = 0;
    while (std::getline(lines, line)) {
      double freq = 0;
      double power = 0;
      char rest = 0;
      if (std::sscanf(line.c_str(), "%lf %lf %c", &freq, &power, &rest) == 2 && power > loudest) {
        loudest = power;
        pitch = freq;
      }
    }
    return pitch;
  };
  constexpr double kLine = 44100.0 / 4096;
  EXPECT_NEAR(sox_pitch(stretches[1]), 65.406, kLine);
  EXPECT_NEAR(sox_pitch(stretches[2]), 523, kLine);
}

}  // namespace
}  // namespace zorvan
