// SPDX-License-Identifier: GPL-3.0-or-later
// The window console: the screen in a desktop window as the EGA showed it (4:3, sharp pixels,
// blinking cells and cursor), the keyboard with type-ahead, and the speaker. Closing the
// window or interrupting the process ends the run at once, with exit status 0.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "console/devices/device.h"
#include "console/devices/speaker/speaker.h"

namespace zorvan {

// The keys the keyboard holds while the program is busy, as the BIOS buffer did; keys
// pressed when it is full are lost.
inline constexpr std::size_t kTypeAheadKeys = 15;

class WindowDevice : public Device {
 public:
  // Opens the window; throws ConsoleError when it cannot (no display, no video driver).
  explicit WindowDevice(SpeakerSound sound);
  ~WindowDevice() override;

  std::optional<std::string> NextKey(const Screen& screen, KeyWait wait, KeyUse use) override;
  void PlayTone(const Screen& screen, double freq_hz, double ticks) override;
  void PlayNotes(const Screen& screen, std::string_view text, const Music& music) override;
  ClockReading Now() override;
  void Pause(const Screen& screen, double seconds) override;
  void WaitOutside(const Screen& screen, double seconds) override;
  void Show(const Screen& screen, ShowReason reason) override;
  void ForgetTypedKeys(const Screen& screen) override;
  // Shows the screen until a key is pressed or the window is closed.
  void ShowFailure(const Screen& screen) override;

 private:
  class Window;  // the SDL window, in window_device.cc

  // Takes the events waiting, shows the screen if it changed, then waits at most seconds for
  // an event (less when a blink is due).
  void Serve(const Screen& screen, double seconds);
  std::optional<std::string> TakeKey();
  void ReportSilence();

  std::unique_ptr<Window> window_;
  Speaker speaker_;
  std::deque<std::string> keys_;
  std::uint64_t last_poll_version_ = 0;
  bool polled_ = false;
  bool silence_reported_ = false;
};

}  // namespace zorvan
