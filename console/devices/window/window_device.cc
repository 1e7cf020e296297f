// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/window/window_device.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iostream>

#include "console/devices/local_clock.h"
#include "console/devices/window/frame_layout.h"
#include "console/devices/window/quiet_poll.h"
#include "console/devices/window/sdl_keys.h"
#include "console/devices/window/window_icon.h"
#include "console/ends.h"
#include "console/render.h"
#include "console/screen_look.h"
#include "console/text_input.h"

namespace zorvan {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "Zorvan";
// The least size of the window: the EGA's 640 columns each keep at least one pixel.
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 480;
// The longest a wait for a key sleeps before it looks again (a blink or an event comes sooner).
constexpr double kLongestSleepSeconds = 1.0;

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// True for an OpenGL renderer that the processor draws (Mesa's llvmpipe and softpipe, as
// on a virtual display), unless the renderer was chosen through SDL_RENDER_DRIVER.
bool DrawsWithoutGraphicsCard(SDL_Renderer* renderer) {
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
  if (std::string_view(info.name).substr(0, 6) != "opengl") return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (get_string == nullptr) return false;
  const unsigned char* name = get_string(kGlRenderer);
  if (name == nullptr) return false;
  const std::string_view renderer_name(reinterpret_cast<const char*>(name));
  return renderer_name.find("llvmpipe") != std::string_view::npos ||
         renderer_name.find("softpipe") != std::string_view::npos ||
         renderer_name.find("Software Rasterizer") != std::string_view::npos;
}

// The last value of the form is SDL's own reason, after a colon, when it gives one.
[[noreturn]] void FailToOpen(ConsoleErrorCode code, std::vector<std::string> values = {}) {
  const std::string reason = SDL_GetError();
  SDL_Quit();
  values.push_back(reason.empty() ? "" : ": " + reason);
  throw ConsoleError(code, std::move(values));
}

}  // namespace

// The SDL window: the frame enlarged by whole factors into a texture, which the renderer reduces
// smoothly to the frame's 4:3 place, so that every EGA pixel keeps one width.
class WindowDevice::Window {
 public:
  Window() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // frames are paced here, at the display's rate
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, kTitle);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) FailToOpen(ConsoleErrorCode::kNoWindowVideo);
    // SDL falls back on drivers that show nothing when no display answers; they are taken
    // only when asked for by name (SDL_VIDEODRIVER).
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
      const char* display = SDL_getenv("DISPLAY");
      SDL_ClearError();
      if (display == nullptr) FailToOpen(ConsoleErrorCode::kNoDisplay);
      FailToOpen(ConsoleErrorCode::kNoDisplayAt, {display});
    }
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    const PixelRect size = FirstWindowSize(usable.w, usable.h);
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) FailToOpen(ConsoleErrorCode::kNoWindow);
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    SetWindowIcon(window_);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ != nullptr && DrawsWithoutGraphicsCard(renderer_)) {
      // OpenGL drawn by the processor costs far more than SDL's own drawing for a frame that
      // changes a few times a second.
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) FailToOpen(ConsoleErrorCode::kNoRenderer);
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const int rate = SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    frame_interval_ = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / (rate > 0 ? rate : 60)));
    SDL_StartTextInput();
    opened_ = Clock::now();
  }

  ~Window() {
    for (Frame& frame : frames_) SDL_DestroyTexture(frame.texture);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Takes every event waiting.
  void TakeEvents(std::deque<std::string>& keys) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, keys);
  }

  // Shows the screen if what it shows changed (the screen, a blink, the window's size or an
  // uncovered part). Frames follow one another at the display's rate at most; a frame that
  // must wait its turn is shown by a later call, or at once when forced.
  void Present(const Screen& screen, bool force) {
    const Clock::time_point now = Clock::now();
    const ScreenLook look = ScreenLookAt(screen, SecondsBetween(opened_, now));
    const bool changed = shown_frame_ == nullptr || look != shown_frame_->look;
    if (!changed && !damaged_) {
      pending_ = false;
      return;
    }
    if (!force && now < next_frame_) {
      pending_ = true;
      return;
    }
    if (changed) shown_frame_ = &FrameFor(screen, look);
    if (!shown_) {
      SDL_ShowWindow(window_);
      // Again once shown: on X11 the size hints of a window made hidden lose the minimum when
      // it is mapped.
      SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
      shown_ = true;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const PixelRect place = FrameRect(width, height);
    if (!Enlarge(*shown_frame_, EnlargementFor(place))) {
      FailToDraw();
      return;
    }
    const SDL_Rect target{place.x, place.y, place.width, place.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, shown_frame_->texture, nullptr, &target);
    SDL_RenderPresent(renderer_);
    damaged_ = false;
    pending_ = false;
    next_frame_ = now + frame_interval_;
  }

  // Seconds until a program polling for a key, its screen unchanged, is woken again.
  double QuietPollSeconds(const Screen& screen) const {
    const double t = SecondsBetween(opened_, Clock::now());
    const int frames = screen.typing ? kCursorFrames : HasBlinkingCells(screen) ? kBlinkFrames : 0;
    return NextQuietWake(t, frames, kTickSeconds) - t;
  }

  // Waits at most seconds for an event and takes it; a blink that falls due or a frame whose
  // turn comes ends the wait sooner.
  void WaitEvent(const Screen& screen, double seconds, std::deque<std::string>& keys) {
    const Clock::time_point now = Clock::now();
    const double t = SecondsBetween(opened_, now);
    double timeout = std::max(0.0, seconds);
    if (HasBlinkingCells(screen)) timeout = std::min(timeout, NextCellsChange(t) - t);
    if (screen.typing) timeout = std::min(timeout, NextCursorChange(t) - t);
    if (pending_) timeout = std::min(timeout, SecondsBetween(now, next_frame_));
    // Rounded up, so that the wait does not end just before the moment it waits for.
    const int ms = static_cast<int>(std::clamp(std::ceil(timeout * 1000), 0.0, 1e6));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, ms)) Handle(event, keys);
  }

 private:
  // The screen rendered in each phase of the blink as it falls due, so that blinking shows
  // one frame or the other without rendering again.
  struct Frame {
    std::vector<std::uint32_t> pixels;  // 640x350, as render made them
    SDL_Texture* texture = nullptr;     // the pixels enlarged, reduced smoothly when drawn
    Enlargement enlargement;
    bool enlarged = false;
    ScreenLook look;
    bool rendered = false;
  };

  Frame& FrameFor(const Screen& screen, const ScreenLook& look) {
    for (Frame& frame : frames_) {
      if (frame.rendered && frame.look == look) return frame;
    }
    Frame& frame = shown_frame_ == &frames_[0] ? frames_[1] : frames_[0];
    RenderOptions options;
    options.blink_on = look.cells_on;
    options.cursor_shown = look.cursor_on;
    frame.pixels = RenderRgba(screen, options);
    frame.enlarged = false;
    frame.look = look;
    frame.rendered = true;
    return frame;
  }

  void Handle(const SDL_Event& event, std::deque<std::string>& keys) {
    switch (event.type) {
      case SDL_QUIT:
        // The window's close button, or an interrupt (Ctrl+C) or a request to end the process.
        throw RunStopped{0, "the window was closed"};
      case SDL_KEYDOWN:
        if (IsFullScreenKey(event.key)) {
          if (event.key.repeat == 0) ToggleFullScreen();
        } else if (std::optional<std::string> key = KeyOfKeyPress(event.key)) {
          Keep(keys, std::move(*key));
        }
        break;
      case SDL_TEXTINPUT:
        for (std::string& key : KeysOfText(event.text.text)) Keep(keys, std::move(key));
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            damaged_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The textures' pixels are lost: render them again.
        for (Frame& frame : frames_) frame.rendered = frame.enlarged = false;
        shown_frame_ = nullptr;
        break;
      default:
        break;
    }
  }

  static void Keep(std::deque<std::string>& keys, std::string key) {
    if (keys.size() < kTypeAheadKeys) keys.push_back(std::move(key));
  }

  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    damaged_ = true;
  }

  // The frame's texture holds its pixels enlarged by these factors, each pixel repeated, and
  // is reduced by linear filtering when drawn. False when the texture cannot be made.
  bool Enlarge(Frame& frame, Enlargement enlargement) {
    if (frame.texture != nullptr && frame.enlarged && frame.enlargement == enlargement) return true;
    if (frame.texture == nullptr || frame.enlargement != enlargement) {
      SDL_DestroyTexture(frame.texture);
      frame.texture =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                            kPixelWidth * enlargement.across, kPixelHeight * enlargement.down);
      if (frame.texture == nullptr) return false;
      SDL_SetTextureScaleMode(frame.texture, SDL_ScaleModeLinear);
      frame.enlargement = enlargement;
    }
    const int width = kPixelWidth * enlargement.across;
    enlarged_.resize(static_cast<std::size_t>(width) * kPixelHeight * enlargement.down);
    std::uint32_t* out = enlarged_.data();
    for (int y = 0; y < kPixelHeight; ++y) {
      const std::uint32_t* row = frame.pixels.data() + static_cast<std::size_t>(y) * kPixelWidth;
      std::uint32_t* first = out;
      for (int x = 0; x < kPixelWidth; ++x) out = std::fill_n(out, enlargement.across, row[x]);
      for (int copy = 1; copy < enlargement.down; ++copy) out = std::copy_n(first, width, out);
    }
    SDL_UpdateTexture(frame.texture, nullptr, enlarged_.data(), width * 4);
    frame.enlarged = true;
    return true;
  }

  // A texture the renderer refuses (out of memory): the frame is not shown, and the run says
  // why once.
  void FailToDraw() {
    if (draw_failure_reported_) return;
    draw_failure_reported_ = true;
    std::cerr << "zorvan: "
              << MessageInLanguage(ConsoleErrorCode::kCannotDrawWindow, {SDL_GetError()}) << "\n";
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<std::uint32_t> enlarged_;
  bool draw_failure_reported_ = false;
  std::array<Frame, 2> frames_;
  Frame* shown_frame_ = nullptr;
  Clock::time_point opened_;
  Clock::duration frame_interval_{};
  Clock::time_point next_frame_{};
  bool shown_ = false;
  bool damaged_ = true;
  bool pending_ = false;
};

WindowDevice::WindowDevice(SpeakerSound sound)
    : window_(std::make_unique<Window>()), speaker_(sound) {}

WindowDevice::~WindowDevice() = default;

std::optional<std::string> WindowDevice::NextKey(const Screen& screen, KeyWait wait, KeyUse use) {
  window_->TakeEvents(keys_);
  if (std::optional<std::string> key = TakeKey()) return key;
  window_->Present(screen, false);
  if (wait == KeyWait::kPoll && use == KeyUse::kKey) {
    // A program that polls with nothing changing on its screen is waiting for a key: the poll
    // sleeps until one comes, a blink falls due or a clock tick has passed (the wakes spread
    // between the blink's changes where it blinks). A program that draws between its polls (an
    // animation) is not held up.
    const bool idle = polled_ && screen.version == last_poll_version_;
    polled_ = true;
    last_poll_version_ = screen.version;
    if (idle) Serve(screen, window_->QuietPollSeconds(screen));
    return TakeKey();
  }
  for (;;) {
    Serve(screen, kLongestSleepSeconds);
    if (std::optional<std::string> key = TakeKey()) return key;
  }
}

void WindowDevice::PlayTone(const Screen& screen, double freq_hz, double ticks) {
  window_->Present(screen, true);
  speaker_.PlayTone(freq_hz, ticks, [&](double seconds) { Serve(screen, seconds); });
  ReportSilence();
}

void WindowDevice::PlayNotes(const Screen& screen, std::string_view, const Music& music) {
  window_->Present(screen, true);
  speaker_.Play(music, [&](double seconds) { Serve(screen, seconds); });
  ReportSilence();
}

ClockReading WindowDevice::Now() { return LocalClockReading(); }

void WindowDevice::Pause(const Screen& screen, double seconds) {
  window_->TakeEvents(keys_);
  window_->Present(screen, false);
  if (!std::isfinite(seconds) || seconds <= 0) return;
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(seconds));
  for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
    Serve(screen, SecondsBetween(now, end));
  }
}

// The window stays alive meanwhile: its close button, Ctrl+C and SIGTERM end the run.
void WindowDevice::WaitOutside(const Screen& screen, double seconds) { Pause(screen, seconds); }

void WindowDevice::Show(const Screen& screen, ShowReason) {
  window_->TakeEvents(keys_);
  window_->Present(screen, true);
}

void WindowDevice::ForgetTypedKeys(const Screen& screen) {
  window_->TakeEvents(keys_);
  window_->Present(screen, false);
  keys_.clear();
}

void WindowDevice::ShowFailure(const Screen& screen) {
  try {
    // Keys typed before the error do not dismiss it unread.
    window_->TakeEvents(keys_);
    keys_.clear();
    window_->Present(screen, true);
    NextKey(screen, KeyWait::kBlock, KeyUse::kKey);
  } catch (const RunStopped&) {
    // The window was closed: the message was there to be read.
  }
}

void WindowDevice::Serve(const Screen& screen, double seconds) {
  window_->TakeEvents(keys_);
  window_->Present(screen, false);
  window_->WaitEvent(screen, seconds, keys_);
  window_->TakeEvents(keys_);
  window_->Present(screen, false);
}

std::optional<std::string> WindowDevice::TakeKey() {
  if (keys_.empty()) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void WindowDevice::ReportSilence() {
  if (silence_reported_ || speaker_.silent_reason().empty()) return;
  silence_reported_ = true;
  std::cerr << "zorvan: " << speaker_.silent_reason() << "\n";
}

}  // namespace zorvan
