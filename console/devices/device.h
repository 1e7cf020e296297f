// SPDX-License-Identifier: GPL-3.0-or-later
// What the console needs from the machine it runs on: present the screen, deliver keys, play
// notes, tell the time, wait. One implementation per folder beside this file; the console
// takes a Device by reference and never knows which one it has.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/lines.h"
#include "console/screen.h"

namespace zorvan {

enum class KeyWait {
  kPoll,   // return at once; nothing when no key waits
  kBlock,  // wait for a key
};

// Why a key is taken, so that a recorder can show one screen per key or per typed line.
enum class KeyUse {
  kKey,         // ReadKey, WaitKeys
  kLineFirst,   // the first key of a typed line
  kLineFollow,  // the following keys of the same line
};

// One sound of the music language or of a tone: a frequency (0 for a rest), then how long it
// sounds and how long the silence after it lasts.
struct Note {
  double freq_hz = 0;
  double sound_s = 0;
  double silence_s = 0;
  bool operator==(const Note&) const = default;
};

struct Music {
  std::vector<Note> notes;
  bool background = false;  // MB: play on while the program goes on
};

struct ClockReading {
  int year = 2000;
  int month = 1;
  int day = 1;
  double seconds = 0;  // since midnight
};

enum class FileMode { kInput, kOutput };

// The console's own events, for a device that records them (the headless trace).
struct TraceEvent {
  enum class Kind { kStart, kOpen, kClose, kHandOver, kEnd, kError };
  Kind kind = Kind::kStart;
  std::string program;               // start: the program started; handover: the one handing over
  std::string to;                    // handover
  bool keep = false;                 // handover
  HandoverRecord record;             // start, handover
  std::string name;                  // open: the file name as the program gave it
  int number = 0;                    // open, close
  FileMode mode = FileMode::kInput;  // open
  std::string message;               // error
};

// When the console asks a device to show the screen as it stands.
enum class ShowReason { kHandOver, kEnd, kError };

class Device {
 public:
  virtual ~Device() = default;

  // The next key: one byte, or two with the first 0 for keys without a character. With
  // kPoll, nothing when no key waits (a device may present the screen and sleep briefly
  // first, so that polling costs no CPU). With kBlock, waits; a device that will never
  // deliver another key throws RunStopped.
  virtual std::optional<std::string> NextKey(const Screen& screen, KeyWait wait, KeyUse use) = 0;

  // A tone of ticks clock ticks (1/18.2 s); 0 ticks is the shortest click the device makes.
  virtual void PlayTone(const Screen& screen, double freq_hz, double ticks) = 0;
  // The notes of one PlayNotes text; foreground music returns when it has sounded.
  virtual void PlayNotes(const Screen& screen, std::string_view text, const Music& music) = 0;

  virtual ClockReading Now() = 0;

  // A fixed pause that paces drawing; a window presents the screen meanwhile.
  virtual void Pause(const Screen& screen, double seconds) = 0;

  // A wait of that many seconds of real time, whatever the device's clock, while the console
  // waits on something outside the suite (another program's lock on a file). A device the user
  // can end the run from (closing the window, Ctrl+C, SIGINT, SIGTERM, SIGHUP) answers that
  // meanwhile by throwing RunStopped. The others sleep.
  virtual void WaitOutside(const Screen& screen, double seconds);

  // Show the screen as it stands at a hand-over, the end or an error.
  virtual void Show(const Screen& screen, ShowReason reason) = 0;

  virtual void Trace(const TraceEvent& event) { (void)event; }

  // Forgets the keys pressed so far and not yet taken, so that a prompt is answered only by a
  // key pressed once its screen stands complete. A device that takes keys only when they are
  // asked for (a script, lines of answers) has none to forget.
  virtual void ForgetTypedKeys(const Screen& screen) { (void)screen; }

  // After a console error has ended the run: a device that the user looks at (the window) shows
  // this screen, which tells the error, until the user has read it (a key, or closing the
  // window). The others have nothing to show it on beyond the standard error.
  virtual void ShowFailure(const Screen& screen) { (void)screen; }
};

}  // namespace zorvan
