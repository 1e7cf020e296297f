// SPDX-License-Identifier: GPL-3.0-or-later
// The ways a program ends. They unwind to the hand-over loop, so a program's screens never
// return into one another and a thousand hand-overs do not grow the stack. Programs never
// catch them.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/console_error.h"
#include "console/file_trouble.h"

namespace zorvan {

enum class Keep { kNo, kYes };

struct HandOverSignal {
  std::string to;
  Keep keep;
};

struct EndSignal {};

// A failure of the run time itself: a file that cannot be opened or read, a bad memory image,
// a program that cannot be started. The message names what failed and where; its code and
// values let the command say it in the language of its messages.
class ConsoleError : public std::runtime_error {
 public:
  // A message worded already (one in the language of the messages, or a program's own).
  using std::runtime_error::runtime_error;
  ConsoleError(ConsoleErrorCode code, std::vector<std::string> values)
      : std::runtime_error(FillForm(EnglishForm(code), values)),
        code_(code),
        values_(std::move(values)) {}
  // A file of the suite's own that could not be read or written, and why: what a program tells
  // on its screens, in its own words.
  ConsoleError(ConsoleErrorCode code, std::vector<std::string> values, FileFault file_fault)
      : ConsoleError(code, std::move(values)) {
    file_fault_ = file_fault;
  }

  ConsoleErrorCode code() const { return code_; }
  // kNone for an error of no file of the suite's own.
  const FileFault& file_fault() const { return file_fault_; }
  // kWorded: the message alone.
  std::vector<std::string> values() const {
    return code_ == ConsoleErrorCode::kWorded ? std::vector<std::string>{what()} : values_;
  }

 private:
  ConsoleErrorCode code_ = ConsoleErrorCode::kWorded;
  std::vector<std::string> values_;
  FileFault file_fault_;
};

// A device ends the run from outside the programs: the key script is used up (status 3), the
// window is closed or the terminal interrupted (status 0). A reason with a code is said in the
// language of the messages.
struct RunStopped {
  int exit_status;
  std::string reason;
  ConsoleErrorCode code = ConsoleErrorCode::kWorded;
};

inline RunStopped StoppedFor(int exit_status, ConsoleErrorCode code) {
  return {exit_status, EnglishForm(code), code};
}

}  // namespace zorvan
