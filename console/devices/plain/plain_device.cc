// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/plain/plain_device.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <iostream>
#include <limits>
#include <thread>

#include "console/devices/local_clock.h"
#include "console/devices/plain/plain_keys.h"
#include "console/devices/speaker/speaker.h"
#include "console/ends.h"
#include "console/text_input.h"
#include "console/utf8.h"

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

// The bytes of the line's first character (a malformed byte counts as one).
std::size_t FirstCharacterSize(std::string_view line) {
  std::size_t pos = 0;
  if (!DecodeUtf8At(line, pos)) pos = 1;
  return std::min(pos, line.size());
}

// The text cut at most bytes, never inside a character.
void CutAt(std::string& text, std::size_t most) {
  if (text.size() <= most) return;
  std::size_t end = most;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
}

}  // namespace

PlainDevice::PlainDevice(std::istream& in, std::ostream& out, PlainOptions options)
    : in_(in), out_(out), options_(options) {
  if (options_.sound == PlainSound::kOn) {
    speaker_ = std::make_unique<Speaker>(SpeakerSound::kAudible);
  }
}

// Sound asked for and not heard is told in one line on the standard error, at the end.
PlainDevice::~PlainDevice() {
  if (speaker_ && !speaker_->silent_reason().empty()) {
    std::cerr << "zorvan: " << speaker_->silent_reason() << "\n";
  }
}

void PlainDevice::Emit(std::string_view text) {
  errno = 0;
  out_ << text;
  out_.flush();
  if (!out_) {
    const int error = errno;
    throw ConsoleError(ConsoleErrorCode::kStandardOutput,
                       {error != 0 ? std::strerror(error) : std::strerror(EIO)});
  }
}

bool PlainDevice::Say(const Screen& screen) {
  const auto lines = narrator_.NewLines(screen);
  if (lines.empty()) return false;
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == 0 && lines[i].empty() && !said_anything_) continue;  // nothing to set apart from
    text += Printable(lines[i]) + '\n';
  }
  said_anything_ = true;
  key_given_ = false;
  Emit(text);
  return true;
}

std::string PlainDevice::ReadLine(const Screen& screen) {
  const bool said = Say(screen);
  if (!said && key_given_) Emit("(Sans effet : l'écran n'a pas changé.)\n");
  key_given_ = false;
  if (options_.help_line) {
    options_.help_line = false;
    Emit("(Une touche par ligne, puis Entrée ; Entrée seule pour continuer ; touches nommées : " +
         KeyNamesText() + ".)\n");
  }
  std::string line;
  bool cut = false;
  char c = 0;
  bool any = false;
  while (in_.get(c)) {
    any = true;
    if (c == '\n') break;
    if (line.size() == kLongestLine) {
      // The rest of an overlong line is passed over, not kept.
      cut = true;
      in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      break;
    }
    line += c;
  }
  if (!any) throw StoppedFor(3, ConsoleErrorCode::kInputEnded);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (cut) {
    CutAt(line, kLongestLine);
    Emit("(Ligne de plus de " + std::to_string(kLongestLine) +
         " octets : la suite est laissée de côté.)\n");
  }
  return line;
}

std::string PlainDevice::KeyOfLine(const std::string& line) {
  std::vector<std::string> keys = KeysOfAnswer(line);
  if (keys.size() > 1) {
    const std::size_t first = FirstCharacterSize(line);
    Emit("(Une touche par ligne : « " + Printable(line.substr(0, first)) + " » est prise, « " +
         Printable(line.substr(first)) + " » est laissé de côté.)\n");
  }
  key_given_ = true;
  return keys.empty() ? std::string() : std::move(keys.front());
}

std::optional<std::string> PlainDevice::NextKey(const Screen& screen, KeyWait wait, KeyUse use) {
  if (use == KeyUse::kLineFirst || (use == KeyUse::kLineFollow && keys_.empty())) {
    // A typed line: the line read whole, then Enter.
    keys_.clear();
    for (std::string& key : KeysOfText(ReadLine(screen))) keys_.push_back(std::move(key));
    keys_.push_back("\r");
  }
  if (use != KeyUse::kKey) {
    std::string key = std::move(keys_.front());
    keys_.pop_front();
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
  polled_ = false;
  std::string key;
  while (key.empty()) key = KeyOfLine(ReadLine(screen));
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
