// SPDX-License-Identifier: GPL-3.0-or-later
// Adding a line to the end of a file that only grows (the journal), so that a long file costs no
// more to add to than a short one and nothing it held is ever at risk: the line goes in one
// write, under an exclusive lock, and reaches the disk before the call returns.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/file_trouble.h"

namespace zorvan {

// How long an append waits for another program's lock on the file: tried again every step_s,
// given up after longest_s. Between two tries wait(seconds) is called; it may throw to stop
// waiting (the run asked to end meanwhile), and nothing has been written then.
struct LockWait {
  double longest_s = 3;
  double step_s = 0.05;
  std::function<void(double seconds)> wait;  // empty: sleep
};

// Appends line and CR LF to the file at path, creating it when there is none. When the file
// does not end with a line end (a write cut short by a stop of the machine), the line starts on
// a new line, so that the torn one never swallows it. Two processes appending at once each add
// their whole line. On any failure the file is cut back to its length before the call, and the
// fault is returned (a link or what is not a file in its place, a lock another program keeps,
// or the system's error); nothing when the line is kept. A link in the file's place is never
// followed.
std::optional<FileFault> AppendLineToFile(const std::filesystem::path& path, std::string_view line,
                                          const LockWait& lock_wait = {});

// The bytes of a file the suite wrote; nothing when it does not exist. Throws ConsoleError when
// it exists but cannot be read, or is larger than limit_bytes.
std::optional<std::string> ReadWrittenFile(const std::filesystem::path& path,
                                           std::size_t limit_bytes);

}  // namespace zorvan
