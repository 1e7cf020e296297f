// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/headless_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/devices/headless/shot_rows.h"
#include "console/ends.h"
#include "console/render.h"

namespace zorvan {
namespace {

std::array<std::uint32_t, 16> Palette() {
  std::array<std::uint32_t, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = EgaColour(i);
  return palette;
}

std::string ShotName(int number, const std::string& program) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", number);
  return program.empty() ? std::string(digits) + ".png"
                         : std::string(digits) + "-" + program + ".png";
}

// The permissions a new file gets: those the process's file mode mask leaves of 0666.
mode_t NewFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

// Writes bytes as the file path, whole or not at all: into a hidden file of its own beside it
// (made exclusively, so that two runs shooting into one folder never share it), renamed over
// it once complete. A shot is a record of the run, made again by running it again, so it is
// not synced to the disk.
void WriteWholeShot(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  auto fail_with = [&](int error) {
    throw ConsoleError("cannot write the shot " + path.string() + ": " + std::strerror(error));
  };
  std::string part = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX.part"));
  const int fd = ::mkostemps(part.data(), 5, O_CLOEXEC);
  if (fd < 0) fail_with(errno);
  auto fail = [&](int error) {
    ::unlink(part.c_str());
    fail_with(error);
  };
  if (::fchmod(fd, NewFileMode()) != 0) {
    const int error = errno;
    ::close(fd);
    fail(error);
  }
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = written < 0 ? errno : ENOSPC;
      ::close(fd);
      fail(error);
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  if (::close(fd) != 0 && errno != EINTR) fail(errno);
  if (::rename(part.c_str(), path.c_str()) != 0) fail(errno);
}

}  // namespace

HeadlessDevice::HeadlessDevice(HeadlessOptions options)
    : keys_(std::move(options.keys)), clock_(options.clock), shots_(std::move(options.shots)) {
  if (!options.trace.empty()) {
    trace_file_ = std::make_unique<TraceFile>(options.trace);
    trace_ = std::make_unique<TraceWriter>(*trace_file_);
  }
  if (!shots_.empty()) {
    std::error_code error;
    std::filesystem::create_directories(shots_, error);
    if (!std::filesystem::is_directory(shots_, error)) {
      throw ConsoleError("cannot make the shots folder " + shots_.string());
    }
  }
}

std::optional<std::string> HeadlessDevice::NextKey(const Screen& screen, KeyWait wait, KeyUse use) {
  // A typed line waits for its keys as WaitKeys does, whichever way the console asks.
  const bool waits = wait == KeyWait::kBlock || use != KeyUse::kKey;
  for (;;) {
    if (idle_left_ == 0 && !keys_.AtEnd(next_)) {
      KeyScript::Place after = next_;
      const ScriptedKey step = keys_.Take(after);
      if (step.key.empty()) {
        idle_left_ = step.idle_polls;
        next_ = after;
      }
    }
    if (idle_left_ > 0) {
      // An idle step: this poll finds no key. A wait lets the idle polls pass and goes on.
      --idle_left_;
      clock_.Tick();
      if (!waits) return std::nullopt;
      continue;
    }
    if (!keys_.AtEnd(next_)) {
      if (use != KeyUse::kLineFollow) RecordScreen(screen);
      clock_.Tick();
      empty_polls_ = 0;
      return keys_.Take(next_).key;
    }
    if (waits) StopWithoutKeys(screen, "the key script ran out");
    clock_.Tick();
    if (++empty_polls_ >= kEmptyPollLimit) {
      StopWithoutKeys(screen, "the key script ran out and no key came for an hour");
    }
    return std::nullopt;
  }
}

void HeadlessDevice::PlayTone(const Screen&, double freq_hz, double ticks) {
  if (trace_) trace_->WriteTone(freq_hz, ticks);
}

void HeadlessDevice::PlayNotes(const Screen&, std::string_view text, const Music&) {
  if (trace_) trace_->WriteNotes(text);
}

ClockReading HeadlessDevice::Now() { return clock_.Now(); }

void HeadlessDevice::Pause(const Screen&, double seconds) {
  if (std::isfinite(seconds) && seconds > 0) paused_s_ += seconds;
}

void HeadlessDevice::Show(const Screen& screen, ShowReason) { RecordScreen(screen); }

void HeadlessDevice::Trace(const TraceEvent& event) {
  if (event.kind == TraceEvent::Kind::kStart) program_ = event.program;
  if (trace_) trace_->WriteEvent(event);
}

void HeadlessDevice::RecordScreen(const Screen& screen) {
  const auto paused_ms = static_cast<long long>(std::llround(paused_s_ * 1000));
  paused_s_ = 0;
  if (trace_) trace_->WriteScreen(program_, screen, paused_ms);
  if (!shots_.empty()) WriteShot(screen);
}

void HeadlessDevice::WriteShot(const Screen& screen) {
  // Once a shot could not be written, no more are tried: the error screen that follows would
  // fail the same way and hide the first error.
  if (shots_failed_) return;
  RenderOptions options;
  options.blink_on = true;
  options.cursor_shown = screen.typing;
  shot_rows_.resize(kShotBytes);
  RenderShotRows(screen, options, shot_rows_);
  if (last_png_.empty() || shot_rows_ != last_shot_rows_) {
    last_png_ = {};
    if (!png_) png_ = std::make_unique<IndexedPngEncoder>();
    last_png_ = png_->Encode(kPixelWidth, kPixelHeight, shot_rows_, Palette());
  }
  std::swap(shot_rows_, last_shot_rows_);
  try {
    WriteWholeShot(shots_ / ShotName(++shot_count_, program_), last_png_);
  } catch (const ConsoleError&) {
    shots_failed_ = true;
    throw;
  }
}

void HeadlessDevice::StopWithoutKeys(const Screen& screen, const std::string& reason) {
  RecordScreen(screen);
  if (trace_) trace_->WriteKeysExhausted();
  throw RunStopped{3, reason};
}

}  // namespace zorvan
