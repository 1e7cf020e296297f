// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/headless_device.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/devices/headless/pixel_digest.h"
#include "console/devices/headless/shot_rows.h"
#include "console/ends.h"
#include "console/render.h"
#include "console/replacing_write.h"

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

// A shot's name as ShotName makes it: four digits or more, a hyphen and the program's name or
// nothing, ".png".
bool IsShotName(std::string_view name) {
  if (!name.ends_with(".png")) return false;
  name.remove_suffix(4);
  std::size_t digits = 0;
  while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
  if (digits < 4) return false;
  name.remove_prefix(digits);
  if (name.empty()) return true;
  if (name.front() != '-' || name.size() == 1) return false;
  return std::all_of(name.begin() + 1, name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

RenderOptions ShotOptions(const Screen& screen) {
  RenderOptions options;
  options.blink_on = true;
  options.cursor_shown = screen.typing;
  return options;
}

// The PNG files kept of earlier shots, at most: 16 MiB, some thousands of different screens.
constexpr std::size_t kKeptShotBytes = 16u << 20;

// What a shot is drawn from, as a 128-bit digest: the mode, how cells blink, the cursor, and the
// cells in the text mode or the plane in the graphics mode. Two screens of one key draw the
// same shot.
std::string ShotKey(const Screen& screen) {
  const int header[] = {screen.mode,           screen.blink == Blink::kSteady ? 1 : 0,
                        screen.typing ? 1 : 0, screen.row,
                        screen.column,         screen.foreground & 15};
  std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
  if (screen.mode == kGraphicsMode) {
    bytes += PixelDigestHexOfIndices(screen.pixels);
  } else {
    static_assert(sizeof(Cell) == 2);
    bytes.append(reinterpret_cast<const char*>(screen.cells.data()),
                 screen.cells.size() * sizeof(Cell));
  }
  return PixelDigestHex(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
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
      throw ConsoleError(ConsoleErrorCode::kShotsFolder, {shots_.string()});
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
    if (waits) StopWithoutKeys(screen, ConsoleErrorCode::kKeyScriptRanOut);
    clock_.Tick();
    if (++empty_polls_ >= kEmptyPollLimit) {
      StopWithoutKeys(screen, ConsoleErrorCode::kNoKeyForAnHour);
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
  // A screen shown again as it stood at an earlier shot is written from that shot's PNG,
  // neither drawn nor compressed again.
  const std::string key = ShotKey(screen);
  std::span<const std::uint8_t> png;
  if (const auto kept = kept_shots_.find(key); kept != kept_shots_.end()) {
    png = kept->second;
  } else {
    shot_rows_.resize(kShotBytes);
    RenderShotRows(screen, ShotOptions(screen), shot_rows_);
    if (!png_) png_ = std::make_unique<IndexedPngEncoder>();
    png = png_->Encode(kPixelWidth, kPixelHeight, shot_rows_, Palette());
    if (kept_shot_bytes_ + png.size() <= kKeptShotBytes) {
      kept_shot_bytes_ += png.size();
      png =
          kept_shots_.emplace(key, std::vector<std::uint8_t>(png.begin(), png.end())).first->second;
    }
  }
  // Written whole or not at all, as every file the suite writes; a shot is a record of the run,
  // made again by running it again, so it is not synced. The first shot of a run removes what
  // killed runs left in the folder of shots' temporaries (and of nothing else), whatever shot
  // it was of, and the folder is not listed again for each shot's name. Its permissions are
  // those the file mode mask leaves, as for any picture a program makes.
  const std::filesystem::path path = shots_ / ShotName(++shot_count_, program_);
  WriteWholeFile(path, path.string(),
                 std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                 {.synced = false,
                  .stale = StaleLook::kFilesNamedAlike,
                  .named_alike = IsShotName,
                  .permissions = 0666});
}

void HeadlessDevice::StopWithoutKeys(const Screen& screen, ConsoleErrorCode reason) {
  RecordScreen(screen);
  if (trace_) trace_->WriteKeysExhausted();
  throw StoppedFor(3, reason);
}

}  // namespace zorvan
