// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/own_file.h"

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/console.h"
#include "console/data_files.h"
#include "console/files.h"
#include "console/replacing_write.h"

namespace zorvan {

// Opens a file by path only if it is a regular one, reads pieces of it at given offsets, and
// replaces whole files by name. OpenOwnFileAt hands its descriptor to an OwnFileReader once fstat
// has shown a regular file; the reader then owns it and closes it here, while the failing paths
// after a successful open close it themselves. The two Console calls accept plain file names only,
// but they refuse others differently: opening returns an empty result, replacing throws.
OwnFileReader::~OwnFileReader() { ::close(fd_); }

bool OwnFileReader::ReadAt(std::uint64_t offset, std::size_t count, std::string& out) const {
  out.clear();
  if (offset >= size_) return true;
  // The check above keeps the subtraction from wrapping, and offset + count, which could overflow,
  // is never formed. With size_ 100, offset 90 and count 20, count becomes 10.
  if (count > size_ - offset) count = static_cast<std::size_t>(size_ - offset);
  out.resize(count);
  std::size_t got = 0;
  // pread may deliver fewer bytes than asked, so the loop goes on from got. It takes an explicit
  // offset and leaves the descriptor's position alone, so calls do not depend on their order.
  while (got < count) {
    const ssize_t n = ::pread(fd_, out.data() + got, count - got, static_cast<off_t>(offset + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      out.clear();
      return false;
    }
    if (n == 0) break;  // cut shorter since it was opened
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return true;
}

OwnFileOpening OpenOwnFileAt(const std::filesystem::path& path) {
  OwnFileOpening opening;
  // O_NONBLOCK: a pipe in the file's place must not hold the run until a writer comes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT) return opening;
    // ELOOP: with O_NOFOLLOW, a link in the file's place.
    opening.fault = ReadFaultOf(error);
    return opening;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // errno is read before the close, which could overwrite it.
    opening.fault = ReadFaultOf(errno);
    ::close(fd);
    return opening;
  }
  if (!S_ISREG(info.st_mode)) {
    opening.fault.trouble = S_ISDIR(info.st_mode) ? FileTrouble::kFolder : FileTrouble::kNotAFile;
    ::close(fd);
    return opening;
  }
  opening.file = std::make_unique<OwnFileReader>(fd, static_cast<std::uint64_t>(info.st_size));
  return opening;
}

// --- the console's calls ---

OwnFileOpening Console::OpenOwnFile(std::string_view name) {
  if (!IsPlainFileName(name) || options_.dir.empty()) return {};
  const auto path = FindAnyInDirectory(options_.dir, name);
  if (!path) return {};
  return OpenOwnFileAt(*path);
}

void Console::ReplaceOwnFile(std::string_view name, std::string_view bytes, bool synced) {
  if (!IsPlainFileName(name)) {
    throw ConsoleError(ConsoleErrorCode::kNameWithoutFolder, {"\"" + std::string(name) + "\""});
  }
  const std::filesystem::path folder = FolderForWriting(options_.dir, options_.folder, name);
  const std::filesystem::path path = OutputPath(folder, name);
  ReplacingWriteOptions options;
  options.synced = synced;
  WriteWholeFile(path, std::string(name), bytes, options);
  // Reached only when WriteWholeFile returns normally; if it throws, data_files_ is not told of a
  // write.
  data_files_->Wrote(path);
}

}  // namespace zorvan
