// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's audio in a browser: the page schedules each stretch as a square wave through
// Web Audio. Browsers let a page sound only once the person has pressed a key or touched it,
// so until then the stretches are dropped and nothing waits on them.
#include "console/devices/speaker/audio_out.h"
#include "console/devices/web/page_bridge.h"

namespace zorvan {
namespace {

class WebAudioOut : public AudioOut {
 public:
  void Append(double freq_hz, double seconds) override {
    if (seconds > 0) PageSoundAppend(freq_hz, seconds);
  }
  void Clear() override { PageSoundClear(); }
  bool Sounding() override { return PageSoundPlaying(); }
};

}  // namespace

std::unique_ptr<AudioOut> AudioOut::Open(std::string*) { return std::make_unique<WebAudioOut>(); }

}  // namespace zorvan
