// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/plain/plain_device.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "console/devices/local_clock.h"
#include "console/devices/plain/plain_keys.h"
#include "console/devices/speaker/speaker.h"
#include "console/ends.h"
#include "console/text_input.h"

namespace zorvan {
namespace {

// What is written holds no control character but the line end, whatever the screen holds.
std::string Printable(const std::string& line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c < 0x20 || c == 0x7F) continue;
    // C1 controls, U+0080 to U+009F, are C2 80 to C2 9F in UTF-8.
    if (c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(line[i + 1]) <= 0x9F) {
      ++i;
      continue;
    }
    out += static_cast<char>(c);
  }
  return out;
}

void Sleep(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

PlainDevice::PlainDevice(std::istream& in, std::ostream& out, PlainOptions options)
    : in_(in), out_(out), options_(options) {
  if (options_.sound == PlainSound::kOn) {
    speaker_ = std::make_unique<Speaker>(SpeakerSound::kAudible);
  }
}

PlainDevice::~PlainDevice() = default;

void PlainDevice::Say(const Screen& screen) {
  const auto lines = narrator_.NewLines(screen);
  if (lines.empty()) return;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == 0 && lines[i].empty() && !said_anything_) continue;  // nothing to set apart from
    out_ << Printable(lines[i]) << '\n';
  }
  out_.flush();
  said_anything_ = true;
}

std::string PlainDevice::ReadLine(const Screen& screen) {
  Say(screen);
  if (options_.help_line) {
    options_.help_line = false;
    out_ << "(Tapez une touche puis Entrée ; Entrée seule pour continuer ; touches nommées : "
         << KeyNamesText() << ".)\n";
    out_.flush();
  }
  std::string line;
  if (!std::getline(in_, line)) throw RunStopped{3, "the input ended"};
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::optional<std::string> PlainDevice::NextKey(const Screen& screen, KeyWait wait, KeyUse use) {
  if (use == KeyUse::kLineFirst && keys_.empty()) {
    // A typed line: the line itself, then Enter.
    for (std::string& key : KeysOfText(ReadLine(screen))) keys_.push_back(std::move(key));
    keys_.push_back("\r");
  }
  if (!keys_.empty()) {
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    polled_ = false;
    return key;
  }
  // A poll while the screen still changes (the intro's animation) says what is new and finds
  // no key; a poll of a screen that stands still waits for the reader's answer, as a wait for
  // a key does.
  if (wait == KeyWait::kPoll && (!polled_ || polled_version_ != screen.version)) {
    Say(screen);
    polled_ = true;
    polled_version_ = screen.version;
    return std::nullopt;
  }
  while (keys_.empty()) {
    for (std::string& key : KeysOfAnswer(ReadLine(screen))) keys_.push_back(std::move(key));
  }
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  polled_ = false;
  return key;
}

void PlainDevice::PlayTone(const Screen&, double freq_hz, double ticks) {
  if (speaker_) speaker_->PlayTone(freq_hz, ticks, Sleep);
}

void PlainDevice::PlayNotes(const Screen&, std::string_view, const Music& music) {
  if (speaker_) speaker_->Play(music, Sleep);
}

ClockReading PlainDevice::Now() { return LocalClockReading(); }

// The drawing is not shown as it goes: only what stands when a key is awaited.
void PlainDevice::Pause(const Screen&, double) {}

void PlainDevice::Show(const Screen& screen, ShowReason) { Say(screen); }

}  // namespace zorvan
