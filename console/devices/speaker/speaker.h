// SPDX-License-Identifier: GPL-3.0-or-later
// The PC speaker: tones and the notes of the music language as a square wave, through the
// machine's audio (SDL audio, no video). It keeps the music's time whether or not it is heard:
// foreground music returns once it has sounded, and muted music takes just as long.
// A device owns one Speaker and tells it how to stay responsive while it waits.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "console/devices/device.h"

namespace zorvan {

enum class SpeakerSound { kAudible, kMuted };

// What the device does while foreground sound plays: keep its screen and keyboard alive for
// at most `seconds`, returning sooner if it likes (the speaker calls again until the sound is
// over). It may throw to end the run; the speaker then falls silent and lets it pass.
using SpeakerWait = std::function<void(double seconds)>;

// Where the speaker reads the time: the steady clock unless told otherwise (a clock of one's
// own, which the waits move on, keeps the music's time without waiting for it).
using SpeakerClock = std::function<std::chrono::steady_clock::time_point()>;

class AudioOut;  // console/devices/speaker/audio_out.h

class Speaker {
 public:
  explicit Speaker(SpeakerSound sound, SpeakerClock clock = std::chrono::steady_clock::now);
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Foreground music waits, calling wait, until its notes (and any music still sounding
  // before them) have sounded. Background music (MB) is queued after what still sounds and
  // returns at once.
  void Play(const Music& music, const SpeakerWait& wait);
  // A foreground tone of ticks clock ticks (1/18.2 s). A tone of 0 ticks is a blip of one
  // tick, the shortest sound the speaker makes, so that a cue of 0 ticks is still heard.
  void PlayTone(double freq_hz, double ticks, const SpeakerWait& wait);
  // Everything still queued falls silent.
  void Stop();

  // Why nothing is heard although sound was asked for (no audio device could be opened),
  // once sound was first played; empty while sound works or is muted.
  const std::string& silent_reason() const { return silent_reason_; }

 private:
  using Clock = std::chrono::steady_clock;

  // Queues music after what still sounds; returns when the whole queue will have sounded.
  Clock::time_point Queue(const Music& music);
  void WaitUntil(Clock::time_point end, const SpeakerWait& wait);
  AudioOut* Audio();

  SpeakerSound sound_;
  SpeakerClock clock_;
  std::unique_ptr<AudioOut> audio_;
  bool audio_tried_ = false;
  std::string silent_reason_;
  Clock::time_point sounding_until_{};
};

// Seconds of one clock tick.
inline constexpr double kTickSeconds = 1 / 18.2;

}  // namespace zorvan
