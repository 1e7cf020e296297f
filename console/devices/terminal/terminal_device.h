// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal console: the screen painted with ANSI escapes in a UTF-8 terminal (the text mode
// cell for cell, the graphics mode in half blocks or as sixel), keys read raw and decoded, the
// real clock. Waiting sleeps in poll(), so an idle screen costs no CPU.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/devices/device.h"
#include "console/devices/speaker/speaker.h"
#include "console/devices/terminal/frame_diff.h"
#include "console/devices/terminal/key_decoder.h"
#include "console/devices/terminal/terminal_frame.h"
#include "console/devices/terminal/terminal_session.h"
#include "console/devices/terminal/text_frame.h"

namespace zorvan {

struct TerminalDeviceOptions {
  SpeakerSound sound = SpeakerSound::kAudible;
  int in_fd = 0;
  int out_fd = 1;
};

class TerminalDevice : public Device {
 public:
  // Takes the terminal; throws ConsoleError when there is none.
  explicit TerminalDevice(TerminalDeviceOptions options);
  ~TerminalDevice() override;  // gives the terminal back as it was

  std::optional<std::string> NextKey(const Screen& screen, KeyWait wait, KeyUse use) override;
  void PlayTone(const Screen& screen, double freq_hz, double ticks) override;
  void PlayNotes(const Screen& screen, std::string_view text, const Music& music) override;
  ClockReading Now() override;
  void Pause(const Screen& screen, double seconds) override;
  void WaitOutside(const Screen& screen, double seconds) override;
  void Show(const Screen& screen, ShowReason reason) override;
  void ForgetTypedKeys(const Screen& screen) override;

 private:
  using Clock = std::chrono::steady_clock;

  // Paints what changed since the last frame sent.
  void Present(const Screen& screen);
  void PresentSixel(const Screen& screen, TerminalSize size);
  // Waits at most timeout_ms for keys (-1 without end), decoding them into the queue.
  void Service(int timeout_ms);
  void Decode(InputEnd end);
  // A new size, or a resume after the suite was stopped from the shell.
  void TakeTerminalEvents();
  // Throws RunStopped when Ctrl+C, a signal or the loss of the terminal ends the run.
  void ThrowIfStopped();
  // Time passes (a pause, the music): keys are taken meanwhile and the screen kept painted.
  void WaitFor(const Screen& screen, double seconds);
  double SecondsShown() const;  // since the device started: the blink's time
  // Until the blinking cells change phase, when they are redrawn by the device; else -1.
  int BlinkTimeoutMs(const Screen& screen) const;
  bool UseSixel() const;
  // The terminal was written to otherwise, or may have been: its style and cursor are unknown.
  void ForgetPen();

  TerminalDeviceOptions options_;
  TerminalSession session_;
  BlinkStyle blink_style_;
  Clock::time_point started_ = Clock::now();
  Speaker speaker_;

  std::string pending_;  // bytes that begin an unfinished key sequence
  std::deque<std::string> keys_;
  bool interrupted_ = false;             // Ctrl+C
  bool closed_ = false;                  // the terminal went away
  bool polled_ = false;                  // a poll for a key came before
  std::uint64_t last_poll_version_ = 0;  // the screen at that poll
  bool answered_ = false;                // the terminal answered the device attributes query
  bool sixel_ = false;                   // and said that it draws sixel graphics

  TerminalSize size_;
  TerminalSize pixel_size_;                 // in pixels, when the terminal tells it (else 0)
  std::optional<TermFrame> shown_;          // the last frame sent
  TerminalPen pen_;                         // the style and cursor the terminal is left in
  bool sixel_shown_ = false;                // the terminal shows a sixel picture over blanks
  std::vector<std::uint8_t> sixel_pixels_;  // the picture it shows
  // What the last frame was made of; the same again paints nothing.
  struct Painted {
    std::uint64_t version = 0;
    int mode = -1;
    bool typing = false;
    int row = 0, column = 0;
    TerminalSize size;
    bool cells_on = true;  // the blinking cells shown (kRedraw)
    bool sixel = false;
    bool operator==(const Painted&) const = default;
  };
  std::optional<Painted> painted_;
};

}  // namespace zorvan
