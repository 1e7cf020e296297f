// SPDX-License-Identifier: GPL-3.0-or-later
// The console in a web page: the screen drawn on a canvas, keys from the browser's keyboard
// and the page's touch keys, the speaker through Web Audio, the files kept in the browser.
// Built with emscripten; the page's script (web/page.js) is its other half.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include "console/devices/device.h"
#include "console/devices/speaker/speaker.h"
#include "console/screen_look.h"

namespace zorvan {

class WebDevice : public Device {
 public:
  WebDevice();

  std::optional<std::string> NextKey(const Screen& screen, KeyWait wait, KeyUse use) override;
  void PlayTone(const Screen& screen, double freq_hz, double ticks) override;
  void PlayNotes(const Screen& screen, std::string_view text, const Music& music) override;
  ClockReading Now() override;
  void Pause(const Screen& screen, double seconds) override;
  void Show(const Screen& screen, ShowReason reason) override;
  void Trace(const TraceEvent& event) override;

 private:
  // Keeps the page's input, the files and the canvas up to date, then lets the browser run
  // for at most seconds (less when a blink falls due).
  void Serve(const Screen& screen, double seconds);
  void TakeInput();
  void KeepFilesIfWritten();
  void Present(const Screen& screen);
  // The screen as the page shows it: with its blinking text steady when the page asks.
  const Screen& Shown(const Screen& screen);
  // Hands the page the screen's words when they changed (never for a blink).
  void SayIfChanged(const Screen& screen);
  std::optional<std::string> TakeKey();
  void SayAwaiting(bool awaiting);

  Speaker speaker_;
  double opened_ms_ = 0;
  double last_wait_ms_ = 0;
  bool drawn_ = false;
  ScreenLook drawn_look_;
  bool drawn_steady_ = false;
  Screen steady_screen_;  // the screen shown with its blinking text steady
  bool steady_copied_ = false;
  bool awaiting_ = false;  // as the page was last told
  bool said_ = false;
  std::uint64_t said_version_ = 0;
  std::array<std::string, kTextRows> said_rows_{};
  std::deque<std::string> keys_;
  bool polled_ = false;
  std::uint64_t last_poll_version_ = 0;
  int idle_polls_ = 0;          // polls in a row that found no key on a still screen
  std::set<int> output_files_;  // the numbers of the files open for writing
  int programs_started_ = 0;
  bool files_written_ = false;  // a file was written and closed since the files were kept
};

}  // namespace zorvan
