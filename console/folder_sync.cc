// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/folder_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace zorvan {

// Makes a new file name durable by syncing the folder that holds it. FolderOf gives "." for
// "a.txt", because an empty path could not be opened.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

int SyncFolderOf(const std::filesystem::path& file, int file_fd) {
  const int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
#ifdef __linux__
    if (errno == EACCES) return ::syncfs(file_fd) == 0 ? 0 : errno;
#else
    static_cast<void>(file_fd);
#endif
    return errno;
  }
  int error = 0;
  // The error is copied at once, since the close below may change errno.
  if (::fsync(fd) != 0 && errno != EINVAL) error = errno;
  ::close(fd);
  return error;
}

}  // namespace zorvan
