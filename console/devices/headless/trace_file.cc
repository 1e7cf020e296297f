// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/trace_file.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/ends.h"

namespace zorvan {
namespace {

std::string Why(int error) {
  if (error == ENXIO) return "it is a pipe that no process reads";
  return std::strerror(error);
}

}  // namespace

TraceFile::TraceFile(std::filesystem::path path) : path_(std::move(path)) {
  // Without O_NONBLOCK, opening a pipe that no one reads would wait for a reader for ever.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) {
    throw ConsoleError(ConsoleErrorCode::kTraceFile, {path_.string(), Why(errno)});
  }
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
}

TraceFile::~TraceFile() {
  if (fd_ < 0) return;
  try {
    Flush();
  } catch (const ConsoleError&) {
    // Closing cannot report: the file keeps its whole lines.
  }
  ::close(fd_);
}

void TraceFile::HoldLine(std::string_view line) {
  if (failed_) return;
  buffer_ += line;
  buffer_ += '\n';
  constexpr std::size_t kHeldAtMost = 64 * 1024;
  if (buffer_.size() >= kHeldAtMost) Flush();
}

void TraceFile::WriteLine(std::string_view line) {
  if (failed_) return;
  buffer_ += line;
  buffer_ += '\n';
  Flush();
}

int TraceFile::WriteAll(std::string_view text, std::size_t& done) {
  while (done < text.size()) {
    const ssize_t written = ::write(fd_, text.data() + done, text.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      pollfd out{fd_, POLLOUT, 0};
      ::poll(&out, 1, -1);
    } else {
      return written < 0 ? errno : ENOSPC;
    }
  }
  return 0;
}

void TraceFile::Flush() {
  if (failed_ || buffer_.empty()) return;
  std::size_t done = 0;
  if (const int error = WriteAll(buffer_, done); error != 0) Fail(error, done);
  whole_ += buffer_.size();
  buffer_.clear();
}

void TraceFile::Fail(int error, std::size_t written) {
  failed_ = true;
  // The part of a line that was written goes, so that the file ends with a whole line.
  const std::size_t end = buffer_.rfind('\n', written == 0 ? 0 : written - 1);
  whole_ += end == std::string::npos || written == 0 ? 0 : end + 1;
  buffer_.clear();
  if (::ftruncate(fd_, static_cast<off_t>(whole_)) != 0) {
    // Not a file that can be cut (a device, a pipe): nothing more to do.
  }
  throw ConsoleError(ConsoleErrorCode::kTraceFile, {path_.string(), Why(error)});
}

void TraceFile::WriteLastLine(std::string_view line) {
  if (!failed_) {
    try {
      WriteLine(line);
      return;
    } catch (const ConsoleError&) {
      WriteAlone(line);
      throw;
    }
  }
  WriteAlone(line);
}

// After a failure: line alone, in place of the part of a line the failure left, or nothing.
void TraceFile::WriteAlone(std::string_view line) {
  const std::string text = std::string(line) + '\n';
  // A pipe has no place to go back to, and what it was given of a line stays: nothing more.
  if (::lseek(fd_, static_cast<off_t>(whole_), SEEK_SET) < 0) return;
  std::size_t done = 0;
  if (WriteAll(text, done) != 0) {
    if (::ftruncate(fd_, static_cast<off_t>(whole_)) != 0) {
      // Not a file that can be cut: nothing more to do.
    }
    return;
  }
  whole_ += text.size();
}

}  // namespace zorvan
