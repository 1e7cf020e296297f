// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/web/web_device.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "console/devices/local_clock.h"
#include "console/devices/web/keys/dom_keys.h"
#include "console/devices/web/page_bridge.h"
#include "console/render.h"
#include "console/screen_look.h"
#include "console/screen_reading.h"
#include "console/text_input.h"

namespace zorvan {
namespace {

// Keys typed ahead beyond this many are dropped, as in the terminal: a phone's keyboard hands
// over a whole word or a pasted question at once.
constexpr std::size_t kMostQueuedKeys = 256;
// The longest the page waits before it looks again (a blink or a key comes sooner).
constexpr double kLongestWaitSeconds = 1.0;
// Polls that find no key on a still screen wait a clock tick each for a second, then longer.
constexpr int kTickWaitPolls = 18;
constexpr double kIdleWaitSeconds = 0.5;
// The longest a busy program keeps the page from drawing and taking keys: one display frame.
constexpr double kLongestBusyMs = 16;

}  // namespace

WebDevice::WebDevice()
    : speaker_(PageWantsSilence() ? SpeakerSound::kMuted : SpeakerSound::kAudible),
      opened_ms_(PageMilliseconds()) {}

std::optional<std::string> WebDevice::NextKey(const Screen& screen, KeyWait wait, KeyUse use) {
  TakeInput();
  if (std::optional<std::string> key = TakeKey()) return key;
  KeepFilesIfWritten();
  Present(screen);
  if (wait == KeyWait::kPoll && use == KeyUse::kKey) {
    // A program that polls with nothing changing on its screen is waiting for a key: the poll
    // rests until one comes, a blink falls due or a clock tick has passed. A program that
    // draws between its polls (an animation) is not held up, but lets the page draw.
    const bool idle = polled_ && screen.version == last_poll_version_;
    polled_ = true;
    last_poll_version_ = screen.version;
    idle_polls_ = idle ? idle_polls_ + 1 : 0;
    SayAwaiting(idle);
    if (idle) {
      // A key or a blink ends the wait at once, so a long wait costs no answer time; only a
      // program that watched the clock between its polls would see them come further apart.
      Serve(screen, idle_polls_ <= kTickWaitPolls ? kTickSeconds : kIdleWaitSeconds);
    } else if (PageMilliseconds() - last_wait_ms_ >= kLongestBusyMs) {
      Serve(screen, 0);
    }
    return TakeKey();
  }
  SayAwaiting(true);
  for (;;) {
    Serve(screen, kLongestWaitSeconds);
    if (std::optional<std::string> key = TakeKey()) return key;
  }
}

void WebDevice::SayAwaiting(bool awaiting) {
  if (awaiting == awaiting_) return;
  awaiting_ = awaiting;
  PageAwaitingKey(awaiting);
}

void WebDevice::PlayTone(const Screen& screen, double freq_hz, double ticks) {
  Present(screen);
  speaker_.PlayTone(freq_hz, ticks, [&](double seconds) { Serve(screen, seconds); });
}

void WebDevice::PlayNotes(const Screen& screen, std::string_view, const Music& music) {
  Present(screen);
  speaker_.Play(music, [&](double seconds) { Serve(screen, seconds); });
}

ClockReading WebDevice::Now() { return LocalClockReading(); }

void WebDevice::Pause(const Screen& screen, double seconds) {
  TakeInput();
  Present(screen);
  if (!std::isfinite(seconds) || seconds <= 0) return;
  const double end_ms = PageMilliseconds() + seconds * 1000;
  for (double now = PageMilliseconds(); now < end_ms; now = PageMilliseconds()) {
    Serve(screen, (end_ms - now) / 1000);
  }
}

void WebDevice::Show(const Screen& screen, ShowReason) {
  TakeInput();
  KeepFilesIfWritten();
  Present(screen);
}

void WebDevice::Trace(const TraceEvent& event) {
  if (event.kind == TraceEvent::Kind::kStart) {
    // The first program may start before the stored files are in the folder (see the page's
    // start); any program after it reads them.
    if (programs_started_++ > 0) PageWaitForFiles();
    PageProgramStarted(event.program);
  }
  if (event.kind == TraceEvent::Kind::kOpen && event.mode == FileMode::kOutput) {
    output_files_.insert(event.number);
  } else if (event.kind == TraceEvent::Kind::kClose && output_files_.erase(event.number) > 0) {
    // The file takes its name once the console has written it whole, just after this event:
    // the files are kept at the next moment the page gets the hand.
    files_written_ = true;
  }
}

void WebDevice::Serve(const Screen& screen, double seconds) {
  TakeInput();
  KeepFilesIfWritten();
  Present(screen);
  double wait_s = std::max(0.0, seconds);
  const double t = (PageMilliseconds() - opened_ms_) / 1000;
  if (HasBlinkingCells(screen) && !PageWantsSteadyBlink())
    wait_s = std::min(wait_s, NextCellsChange(t) - t);
  if (screen.typing) wait_s = std::min(wait_s, NextCursorChange(t) - t);
  // Rounded up, so that the wait does not end just before the moment it waits for.
  PageWait(std::ceil(wait_s * 1000));
  last_wait_ms_ = PageMilliseconds();
  TakeInput();
  Present(screen);
}

void WebDevice::TakeInput() {
  while (std::optional<PageInput> input = PageTakeInput()) {
    const std::string bytes = input->kind == PageInput::Kind::kText
                                  ? Cp437OfTypedText(input->text)
                                  : KeysOfDomKeyPress(input->text, input->modifiers);
    if (bytes.size() == 2 && bytes[0] == '\0') {
      if (keys_.size() < kMostQueuedKeys) keys_.push_back(bytes);
      continue;
    }
    for (char byte : bytes) {
      if (keys_.size() < kMostQueuedKeys) keys_.emplace_back(1, byte);
    }
  }
}

void WebDevice::KeepFilesIfWritten() {
  if (!files_written_) return;
  files_written_ = false;
  PageKeepFiles();  // a failure is said on the page; the files stay as they are meanwhile
}

void WebDevice::SayIfChanged(const Screen& screen) {
  if (said_ && screen.version == said_version_) return;
  said_ = true;
  said_version_ = screen.version;
  const std::array<std::string, kTextRows> rows = ReadingRows(screen);
  if (rows == said_rows_) return;  // a cursor moved, a colour changed: the words are the same
  said_rows_ = rows;
  PageScreenWords({rows.begin(), rows.end()});
}

const Screen& WebDevice::Shown(const Screen& screen) {
  // The page's switch shows blinking text steady and bright, as --no-blink does, from the
  // next frame on.
  if (!PageWantsSteadyBlink() || screen.blink == Blink::kSteady) return screen;
  if (!steady_copied_ || steady_screen_.version != screen.version) {
    steady_screen_ = screen;
    steady_screen_.blink = Blink::kSteady;
    steady_copied_ = true;
  }
  return steady_screen_;
}

void WebDevice::Present(const Screen& screen) {
  const Screen& shown = Shown(screen);
  const bool steady = &shown != &screen;
  const ScreenLook look = ScreenLookAt(shown, (PageMilliseconds() - opened_ms_) / 1000);
  if (drawn_ && look == drawn_look_ && steady == drawn_steady_) {
    SayIfChanged(screen);
    return;
  }
  RenderOptions options;
  options.blink_on = look.cells_on;
  options.cursor_shown = look.cursor_on;
  std::vector<std::uint32_t> pixels = RenderRgba(shown, options);
  // Each pixel's bytes in the canvas's order, red, green, blue, alpha, in place: WebAssembly's
  // memory is little-endian, so the word is alpha, blue, green, red from its high byte down.
  for (std::uint32_t& pixel : pixels) {
    pixel = 0xFF000000U | (pixel & 0xFFU) << 16 | (pixel & 0xFF00U) | (pixel >> 16 & 0xFFU);
  }
  PageDraw(reinterpret_cast<const std::uint8_t*>(pixels.data()), screen.typing);
  drawn_ = true;
  drawn_look_ = look;
  drawn_steady_ = steady;
  // The words after the picture: the screen is seen as soon as it can be, and heard with it.
  SayIfChanged(screen);
}

std::optional<std::string> WebDevice::TakeKey() {
  if (keys_.empty()) return std::nullopt;
  SayAwaiting(false);
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace zorvan
