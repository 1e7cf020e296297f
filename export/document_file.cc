// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/document_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvan {

namespace {

// Writes a file by way of a temporary one in the same folder, which rename then puts in the
// target's place in one step. The steps share one error number: the first failure is kept, later
// steps are skipped, and the temporary file is removed before the reason is returned.
std::string Fault(int error) { return std::strerror(error); }

}  // namespace

std::optional<std::string> WriteWholeFile(const std::filesystem::path& path,
                                          std::string_view bytes) {
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    return std::string("not a regular file");
  }
  // mkstemp makes the name exclusively: no other writer, no planted link, shares it.
  std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Fault(errno);
  ::fchmod(fd, 0644);
  int error = 0;
  for (std::string_view left = bytes; !left.empty() && error == 0;) {
    const ssize_t written = ::write(fd, left.data(), left.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write of zero bytes sets no errno, so it is reported as a full disk instead of being
      // tried for ever.
      error = written < 0 ? errno : ENOSPC;
    } else {
      left.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // Closed even after a failure, so the descriptor is not leaked; an earlier error keeps its
  // place.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return Fault(error);
  }
  // Syncing the folder makes the new name itself last through a crash. The file is already in
  // place, so a failure here is not reported.
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
  return std::nullopt;
}

}  // namespace zorvan
