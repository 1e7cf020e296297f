// SPDX-License-Identifier: GPL-3.0-or-later
// The ways a program ends. They unwind to the hand-over loop, so a program's screens never
// return into one another and a thousand hand-overs do not grow the stack. Programs never
// catch them.
#pragma once

#include <stdexcept>
#include <string>

namespace zorvan {

enum class Keep { kNo, kYes };

struct HandOverSignal {
  std::string to;
  Keep keep;
};

struct EndSignal {};

// A failure of the run time itself: a file that cannot be opened or read, a bad memory image,
// a program that cannot be started. The message names what failed and where.
class ConsoleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A device ends the run from outside the programs: the key script is used up (status 3), the
// window is closed or the terminal interrupted (status 0).
struct RunStopped {
  int exit_status;
  std::string reason;
};

}  // namespace zorvan
