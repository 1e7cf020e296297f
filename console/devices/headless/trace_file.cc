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
    throw ConsoleError("cannot write the trace file " + path_.string() + ": " + Why(errno));
  }
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
}

TraceFile::~TraceFile() {
  if (fd_ >= 0) ::close(fd_);
}

void TraceFile::WriteLine(std::string_view line) {
  if (failed_) return;
  buffer_.assign(line);
  buffer_ += '\n';
  std::string_view left = buffer_;
  while (!left.empty()) {
    const ssize_t written = ::write(fd_, left.data(), left.size());
    if (written > 0) {
      left.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      pollfd out{fd_, POLLOUT, 0};
      ::poll(&out, 1, -1);
    } else {
      Fail(written < 0 ? errno : ENOSPC);
    }
  }
  whole_ += buffer_.size();
}

void TraceFile::Fail(int error) {
  failed_ = true;
  // The part of the line that was written goes, so that the file ends with a whole line.
  if (::ftruncate(fd_, static_cast<off_t>(whole_)) != 0) {
    // Not a file that can be cut (a device, a pipe): nothing more to do.
  }
  throw ConsoleError("cannot write the trace file " + path_.string() + ": " + Why(error));
}

}  // namespace zorvan
