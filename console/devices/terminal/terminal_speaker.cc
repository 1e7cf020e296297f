// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/terminal/terminal_speaker.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#if ZORVAN_TERMINAL_AUDIO
#include "console/devices/speaker/speaker.h"
#endif

namespace zorvan {
namespace {

#if ZORVAN_TERMINAL_AUDIO

class AudioSpeaker : public TerminalSpeaker {
 public:
  explicit AudioSpeaker(TerminalSound sound)
      : speaker_(sound == TerminalSound::kMuted ? SpeakerSound::kMuted : SpeakerSound::kAudible) {}
  // The wait callback goes straight to speaker_, so the pacing of foreground sound is left to it,
  // whereas SilentSpeaker has to keep the time itself.
  void Play(const Music& music, const TerminalWait& wait) override { speaker_.Play(music, wait); }
  void PlayTone(double freq_hz, double ticks, const TerminalWait& wait) override {
    speaker_.PlayTone(freq_hz, ticks, wait);
  }

 private:
  Speaker speaker_;
};

#else

// Built without audio: the notes are silent and take their time.
class SilentSpeaker : public TerminalSpeaker {
 public:
  void Play(const Music& music, const TerminalWait& wait) override {
    double seconds = 0;
    for (const Note& note : music.notes)
      seconds += Positive(note.sound_s) + Positive(note.silence_s);
    // A sound starts when the one before it ends, or now if that is already past. With 3 s of
    // background music begun at 0 s, a 1 s tone asked for at 1 s ends at 4 s, so its caller waits
    // 3 s.
    const Clock::time_point end = std::max(Clock::now(), sounding_until_) + Duration(seconds);
    sounding_until_ = end;
    // Background music returns at once, but its end stays in sounding_until_, so the next sound
    // still queues behind it.
    if (!music.background) WaitUntil(end, wait);
  }
  void PlayTone(double, double ticks, const TerminalWait& wait) override {
    // 18.2 ticks make one second, so 9.1 ticks last 0.5 s. A negative, infinite or NaN count lasts
    // no time.
    const double seconds = (std::isfinite(ticks) && ticks > 0 ? ticks : 0) / 18.2;
    const Clock::time_point end = std::max(Clock::now(), sounding_until_) + Duration(seconds);
    sounding_until_ = end;
    WaitUntil(end, wait);
  }

 private:
  using Clock = std::chrono::steady_clock;
  static double Positive(double seconds) {
    // Each part of a note counts for at most an hour, and a negative, infinite or NaN one for
    // nothing: such a value could not be turned into clock ticks.
    return std::isfinite(seconds) && seconds > 0 ? std::min(seconds, 3600.0) : 0;
  }
  static Clock::duration Duration(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  }
  static void WaitUntil(Clock::time_point end, const TerminalWait& wait) {
    // The clock is read again after each call, since wait may come back early. When end is already
    // past, wait is not called at all.
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
      wait(std::chrono::duration<double>(end - now).count());
    }
  }
  Clock::time_point sounding_until_{};
};

#endif

}  // namespace

std::unique_ptr<TerminalSpeaker> MakeTerminalSpeaker(TerminalSound sound) {
#if ZORVAN_TERMINAL_AUDIO
  return std::make_unique<AudioSpeaker>(sound);
#else
  (void)sound;
  return std::make_unique<SilentSpeaker>();
#endif
}

}  // namespace zorvan
