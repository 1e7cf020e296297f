// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/speaker/speaker.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

#include "console/devices/speaker/audio_out.h"

namespace zorvan {
namespace {

constexpr auto kMostAudioDelay = std::chrono::milliseconds(250);
constexpr double kAudioPollSeconds = 0.005;

}  // namespace

Speaker::Speaker(SpeakerSound sound, SpeakerClock clock)
    : sound_(sound), clock_(std::move(clock)) {}

Speaker::~Speaker() = default;

void Speaker::Play(const Music& music, const SpeakerWait& wait) {
  const Clock::time_point end = Queue(music);
  if (!music.background) WaitUntil(end, wait);
}

void Speaker::PlayTone(double freq_hz, double ticks, const SpeakerWait& wait) {
  const double seconds = (std::isfinite(ticks) && ticks > 0 ? ticks : 1) * kTickSeconds;
  Music tone;
  tone.notes.push_back(Note{freq_hz, seconds, 0});
  WaitUntil(Queue(tone), wait);
}

void Speaker::Stop() {
  if (audio_) audio_->Clear();
  sounding_until_ = clock_();
}

Speaker::Clock::time_point Speaker::Queue(const Music& music) {
  double seconds = 0;
  for (const Note& note : music.notes) {
    if (std::isfinite(note.sound_s) && note.sound_s > 0) seconds += note.sound_s;
    if (std::isfinite(note.silence_s) && note.silence_s > 0) seconds += note.silence_s;
  }
  if (AudioOut* audio = Audio()) {
    for (const Note& note : music.notes) {
      audio->Append(note.freq_hz, note.sound_s);
      audio->Append(0, note.silence_s);
    }
  }
  // Music that comes while earlier music still sounds follows it.
  const Clock::time_point start = std::max(clock_(), sounding_until_);
  sounding_until_ =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  return sounding_until_;
}

void Speaker::WaitUntil(Clock::time_point end, const SpeakerWait& wait) {
  // The audio device runs a little behind the clock: the wait also lasts until it has taken
  // the last samples, so that what follows (or the end of the run) does not cut them short,
  // but never much longer than the music should.
  const Clock::time_point latest = end + kMostAudioDelay;
  auto sounding = [&](Clock::time_point now) {
    return now < end || (audio_ && now < latest && audio_->Sounding());
  };
  try {
    for (Clock::time_point now = clock_(); sounding(now); now = clock_()) {
      const double left =
          now < end ? std::chrono::duration<double>(end - now).count() : kAudioPollSeconds;
      if (wait) {
        wait(left);
      } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
      }
    }
  } catch (...) {
    Stop();
    throw;
  }
}

AudioOut* Speaker::Audio() {
  if (sound_ == SpeakerSound::kMuted) return nullptr;
  if (!audio_tried_) {
    // The audio device opens with the first sound, so that a run without sound starts
    // without waiting for the audio system.
    audio_tried_ = true;
    audio_ = AudioOut::Open(&silent_reason_);
  }
  return audio_.get();
}

}  // namespace zorvan
