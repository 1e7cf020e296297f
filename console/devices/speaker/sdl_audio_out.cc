// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's audio output on SDL. The audio thread takes samples from the SquareWave under
// SDL's audio lock; the program's thread queues stretches under the same lock.
#include <SDL.h>
#include <dlfcn.h>

#include <span>

#include "console/console_error.h"
#include "console/devices/speaker/audio_out.h"
#include "console/devices/speaker/square_wave.h"

namespace zorvan {
namespace {

// About 23 ms of sound per buffer: short enough that a note starts when it is asked for.
constexpr int kBufferSamples = 1024;

void DropSdlLog(void*, int, SDL_LogPriority, const char*) {}

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The audio libraries' own complaints (ALSA's "cannot find card '0'" and its eight lines of
// configuration errors on a machine without a sound card, SDL's log) would land in the
// terminal or on the standard error; the one line the device says is the speaker's silent
// reason. ALSA is the instance SDL's backend loads (the same soname), told to keep quiet
// before SDL opens it; it stays loaded for the run.
void QuietenAudioLibraries() {
  SDL_LogSetOutputFunction(&DropSdlLog, nullptr);
  static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(ErrorHandler);
  // NOLINTNEXTLINE(bugprone-casting-through-void): dlsym gives a function as a void*
  const auto set_handler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set_handler != nullptr) set_handler(&DropAlsaError);
}

class SdlAudioOut : public AudioOut {
 public:
  ~SdlAudioOut() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Start(std::string* error) {
    // A speaker used without the window leaves the process's signals to its owner.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuietenAudioLibraries();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      *error = MessageInLanguage(ConsoleErrorCode::kNoSound, {});
      return false;
    }
    initialised_ = true;
    SDL_AudioSpec want{};
    want.freq = kSpeakerSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &SdlAudioOut::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to what the device takes, so the wave keeps its rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      *error = MessageInLanguage(ConsoleErrorCode::kNoSound, {});
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Append(double freq_hz, double seconds) override {
    SDL_LockAudioDevice(device_);
    wave_.Append(freq_hz, seconds);
    SDL_UnlockAudioDevice(device_);
  }

  void Clear() override {
    SDL_LockAudioDevice(device_);
    wave_.Clear();
    SDL_UnlockAudioDevice(device_);
  }

  bool Sounding() override {
    SDL_LockAudioDevice(device_);
    const bool sounding = wave_.queued_samples() > 0;
    SDL_UnlockAudioDevice(device_);
    return sounding;
  }

 private:
  static void Callback(void* userdata, Uint8* stream, int length) {
    auto* self = static_cast<SdlAudioOut*>(userdata);
    self->wave_.Fill(std::span(reinterpret_cast<std::int16_t*>(stream),
                               static_cast<std::size_t>(length) / sizeof(std::int16_t)));
  }

  bool initialised_ = false;
  SDL_AudioDeviceID device_ = 0;
  SquareWave wave_;
};

}  // namespace

std::unique_ptr<AudioOut> AudioOut::Open(std::string* error) {
  auto out = std::make_unique<SdlAudioOut>();
  if (!out->Start(error)) return nullptr;
  return out;
}

}  // namespace zorvan
