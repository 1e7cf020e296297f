// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/terminal/terminal_device.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string_view>

#include "console/devices/local_clock.h"
#include "console/devices/terminal/frame_diff.h"
#include "console/devices/terminal/key_decoder.h"
#include "console/devices/terminal/sixel.h"
#include "console/ends.h"
#include "console/render.h"
#include "console/screen_look.h"

namespace zorvan {
namespace {

// A poll that finds no key, with the screen unchanged since the poll before, sleeps until a
// key comes or a clock tick (1/18.2 s) has passed: a program polling for a key in a loop then
// wakes the processor once a tick at the most, and a key still comes at once. A program that
// draws between its polls (an animation) is not held up.
constexpr int kTickMs = 55;
// The bytes of one key sequence come together; an Esc alone for this long is the Esc key.
constexpr int kEscWaitMs = 50;
// How long the start waits for the answer to the device attributes query.
constexpr int kAnswerWaitMs = 200;
// Keys typed ahead beyond this many are dropped (a paste into a menu).
constexpr std::size_t kMostQueuedKeys = 256;
// A pause or a note longer than this is taken to be this long.
constexpr double kLongestWait_s = 3600;

// The Linux console shows the blink attribute as a bright background: the device blinks there.
BlinkStyle BlinkStyleOfTerminal() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term) == "linux" ? BlinkStyle::kRedraw
                                                              : BlinkStyle::kTerminal;
}

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Over SSH the machine's audio is the far machine's, not the user's: the suite stays silent
// there unless the sound is sent back to the user (PULSE_SERVER).
SpeakerSound SoundHere(SpeakerSound asked) {
  const bool remote = IsSet("SSH_CONNECTION") || IsSet("SSH_TTY");
  return remote && !IsSet("PULSE_SERVER") ? SpeakerSound::kMuted : asked;
}

std::array<std::uint32_t, 16> Palette() {
  std::array<std::uint32_t, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = EgaColour(i);
  return palette;
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

}  // namespace

TerminalDevice::TerminalDevice(TerminalDeviceOptions options)
    : options_(options),
      session_(options.in_fd, options.out_fd),
      blink_style_(BlinkStyleOfTerminal()),
      speaker_(SoundHere(options.sound)) {
  size_ = session_.Size();
  pixel_size_ = session_.PixelSize();
  const char* term = std::getenv("TERM");
  pen_.erases_in_colour = term != nullptr && ErasesInColour(term);
  pen_.clears_in_colour = term != nullptr && ClearsInColour(term);
  // Terminals that draw sixel graphics say so (4) in their answer to this query.
  session_.Write("\x1b[c");
  const auto deadline = Clock::now() + std::chrono::milliseconds(kAnswerWaitMs);
  while (!answered_ && !closed_ && !interrupted_ && session_.StopSignal() == 0) {
    const int left = MillisecondsUntil(deadline);
    if (left <= 0) break;
    Service(left);
  }
}

// Sound asked for and not heard is told in one line, kept with what else the standard error
// took while the suite held the terminal and shown once it is given back, after the farewell.
TerminalDevice::~TerminalDevice() {
  if (!speaker_.silent_reason().empty())
    std::cerr << "zorvan: " << speaker_.silent_reason() << "\n";
}

void TerminalDevice::ForgetPen() {
  pen_.style_known = false;
  pen_.row = pen_.column = -1;
}

void TerminalDevice::TakeTerminalEvents() {
  if (session_.TakeResumed()) {
    ForgetPen();
    shown_.reset();
    painted_.reset();
    sixel_shown_ = false;
    size_ = session_.Size();
    pixel_size_ = session_.PixelSize();
  }
  if (session_.TakeResized()) {
    ForgetPen();
    size_ = session_.Size();
    pixel_size_ = session_.PixelSize();
    painted_.reset();
    if (sixel_shown_) {  // the picture is drawn again, in its new place
      shown_.reset();
      sixel_shown_ = false;
    }
  }
}

void TerminalDevice::ThrowIfStopped() {
  if (session_.StopSignal() != 0) throw RunStopped{0, "stopped by a signal"};
  if (interrupted_) throw RunStopped{0, "interrupted"};
  if (closed_) throw RunStopped{0, "the terminal closed"};
}

double TerminalDevice::SecondsShown() const {
  return std::chrono::duration<double>(Clock::now() - started_).count();
}

int TerminalDevice::BlinkTimeoutMs(const Screen& screen) const {
  if (blink_style_ != BlinkStyle::kRedraw || !HasBlinkingCells(screen)) return -1;
  const double t = SecondsShown();
  // Rounded up, so that the wait does not end just before the change it waits for.
  return static_cast<int>(std::ceil((NextCellsChange(t) - t) * 1000)) + 1;
}

bool TerminalDevice::UseSixel() const {
  if (!sixel_) return false;
  // A terminal that does not tell its size in pixels is trusted to hold the picture.
  if (pixel_size_.columns == 0 || pixel_size_.rows == 0) return true;
  return pixel_size_.columns >= kPixelWidth && pixel_size_.rows >= kPixelHeight;
}

void TerminalDevice::Present(const Screen& screen) {
  TakeTerminalEvents();
  const TerminalSize size = size_;
  Painted painted;
  painted.size = size;
  if (TooSmall(size)) {
    painted.mode = -1;  // the message, whatever the screen
    if (painted_ == painted) return;
    const TermFrame frame = ComposeTooSmallFrame(size);
    session_.Write(PaintFrame(sixel_shown_ || !shown_ ? nullptr : &*shown_, frame, &pen_));
    shown_ = frame;
    sixel_shown_ = false;
    painted_ = painted;
    return;
  }
  const bool blinks = blink_style_ == BlinkStyle::kRedraw && HasBlinkingCells(screen);
  painted.version = screen.version;
  painted.mode = screen.mode;
  painted.typing = screen.typing;
  painted.row = screen.row;
  painted.column = screen.column;
  painted.cells_on = !blinks || BlinkPhaseAt(SecondsShown()).cells_on;
  painted.sixel = screen.mode == kGraphicsMode && UseSixel();
  if (painted_ == painted) return;
  if (painted.sixel) {
    PresentSixel(screen, size);
  } else {
    if (sixel_shown_) shown_.reset();  // clearing the terminal clears the picture
    sixel_shown_ = false;
    TermFrame frame =
        screen.mode == kGraphicsMode
            ? ComposeBlockFrame(screen, RenderIndices(screen, RenderOptions{true, false}), size)
            : ComposeTextFrame(screen, size, blink_style_, BlinkPhase{painted.cells_on, true});
    session_.Write(PaintFrame(shown_ ? &*shown_ : nullptr, frame, &pen_));
    shown_ = std::move(frame);
  }
  painted_ = painted;
}

void TerminalDevice::PresentSixel(const Screen& screen, TerminalSize size) {
  std::vector<std::uint8_t> pixels = RenderIndices(screen, RenderOptions{true, screen.typing});
  if (!sixel_shown_) {
    const TermFrame blank(size, FrameArea{});
    session_.Write(PaintFrame(nullptr, blank, &pen_));
    shown_ = blank;
    sixel_pixels_.clear();
  }
  sixel_shown_ = true;
  if (pixels == sixel_pixels_) return;
  // Enlarged by the largest whole factor the terminal's pixels hold at the monitor's 4:3, and
  // centred, when the terminal tells its size in pixels; with a row to spare below so that the
  // cursor's move past the picture never scrolls it.
  int top = 0, left = 0;
  int width = kPixelWidth, height = kPixelHeight;
  const TerminalSize in_pixels = pixel_size_;
  std::vector<std::uint8_t> shown_pixels;
  if (in_pixels.columns > 0 && in_pixels.rows > 0) {
    const int cell_width = std::max(1, in_pixels.columns / size.columns);
    const int cell_height = std::max(1, in_pixels.rows / size.rows);
    if (const int k = SixelScale(in_pixels.columns, in_pixels.rows, cell_height); k >= 1) {
      shown_pixels = ScaledToFourThree(pixels, k, width, height);
    }
    left = std::max(0, (in_pixels.columns - width) / 2) / cell_width;
    top = std::max(0, (in_pixels.rows - height - cell_height) / 2) / cell_height;
  }
  session_.Write(
      "\x1b[" + std::to_string(top + 1) + ';' + std::to_string(left + 1) + 'H' +
      EncodeSixel(shown_pixels.empty() ? pixels : shown_pixels, width, height, Palette()));
  sixel_pixels_ = std::move(pixels);
}

void TerminalDevice::Decode(InputEnd end) {
  const DecodedRun run = DecodeAll(pending_, end);
  for (const DecodedInput& input : run.inputs) {
    switch (input.kind) {
      case DecodedInput::Kind::kKey:
        // Keys typed while the terminal is too small to show the screen are not taken. A
        // character typed as two (œ as "oe") is two keys.
        if (TooSmall(size_)) break;
        if (input.key.size() > 1 && input.key[0] != '\0') {
          for (char byte : input.key) {
            if (keys_.size() < kMostQueuedKeys) keys_.emplace_back(1, byte);
          }
        } else if (keys_.size() < kMostQueuedKeys) {
          keys_.push_back(input.key);
        }
        break;
      case DecodedInput::Kind::kInterrupt:
        interrupted_ = true;
        break;
      case DecodedInput::Kind::kSuspend:
        session_.Suspend();
        break;
      case DecodedInput::Kind::kDeviceAttributes:
        answered_ = true;
        sixel_ = SpeaksSixel(input.attributes);
        painted_.reset();
        break;
      case DecodedInput::Kind::kIgnored:
      case DecodedInput::Kind::kIncomplete:
        break;
    }
  }
  pending_.erase(0, run.consumed);
}

void TerminalDevice::Service(int timeout_ms) {
  TerminalSession::Input input = session_.Read(timeout_ms);
  if (input.closed) closed_ = true;
  pending_ += input.bytes;
  Decode(InputEnd::kMoreMayFollow);
  // A sequence begun and not finished: the rest comes at once, or it was a lone Esc.
  const auto deadline = Clock::now() + std::chrono::milliseconds(kEscWaitMs);
  while (!pending_.empty() && !closed_ && session_.StopSignal() == 0) {
    const int left = MillisecondsUntil(deadline);
    if (left <= 0) {
      Decode(InputEnd::kNothingFollows);
      break;
    }
    input = session_.Read(left);
    if (input.closed) closed_ = true;
    pending_ += input.bytes;
    Decode(InputEnd::kMoreMayFollow);
  }
}

std::optional<std::string> TerminalDevice::NextKey(const Screen& screen, KeyWait wait, KeyUse use) {
  for (;;) {
    ThrowIfStopped();
    Present(screen);
    if (!keys_.empty()) {
      std::string key = std::move(keys_.front());
      keys_.pop_front();
      return key;
    }
    if (wait == KeyWait::kPoll && use == KeyUse::kKey) {
      const bool idle = polled_ && screen.version == last_poll_version_;
      polled_ = true;
      last_poll_version_ = screen.version;
      int timeout = idle ? kTickMs : 0;
      if (const int blink = BlinkTimeoutMs(screen); idle && blink >= 0) {
        timeout = std::min(timeout, blink);
      }
      Service(timeout);
      ThrowIfStopped();
      if (keys_.empty()) return std::nullopt;
      std::string key = std::move(keys_.front());
      keys_.pop_front();
      return key;
    }
    Service(BlinkTimeoutMs(screen));
  }
}

void TerminalDevice::ForgetTypedKeys(const Screen& screen) {
  ThrowIfStopped();
  Present(screen);
  Service(0);  // what the terminal has sent so far, read and decoded
  ThrowIfStopped();
  keys_.clear();
}

void TerminalDevice::WaitFor(const Screen& screen, double seconds) {
  ThrowIfStopped();
  Present(screen);
  if (!std::isfinite(seconds) || seconds <= 0) return;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(std::min(seconds, kLongestWait_s)));
  for (;;) {
    int left = MillisecondsUntil(deadline);
    if (left <= 0) return;
    const int blink = BlinkTimeoutMs(screen);
    if (blink >= 0) left = std::min(left, blink);
    Service(left);
    ThrowIfStopped();
    Present(screen);
  }
}

void TerminalDevice::PlayTone(const Screen& screen, double freq_hz, double ticks) {
  WaitFor(screen, 0);
  speaker_.PlayTone(freq_hz, ticks, [&](double seconds) { WaitFor(screen, seconds); });
}

void TerminalDevice::PlayNotes(const Screen& screen, std::string_view, const Music& music) {
  WaitFor(screen, 0);
  speaker_.Play(music, [&](double seconds) { WaitFor(screen, seconds); });
}

ClockReading TerminalDevice::Now() { return LocalClockReading(); }

void TerminalDevice::Pause(const Screen& screen, double seconds) { WaitFor(screen, seconds); }

// Keys typed meanwhile wait their turn; Ctrl+C and the three signals end the run.
void TerminalDevice::WaitOutside(const Screen& screen, double seconds) { WaitFor(screen, seconds); }

void TerminalDevice::Show(const Screen& screen, ShowReason) { Present(screen); }

}  // namespace zorvan
