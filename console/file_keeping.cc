// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the console's folder can keep the files the programs write, asked before a person
// does the work that a file would keep; and the run's files kept in memory instead.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/data_files.h"
#include "console/ends.h"
#include "console/files.h"
#include "console/text_files.h"

namespace zorvan {

namespace {

namespace fs = std::filesystem;

WriteFault FaultOf(int error, const fs::path& where, bool in_folder) {
  return {WriteFaultOf(error, in_folder), where};
}

// A file of the folder's own, made and removed at once: what the folder answers to it is what it
// would answer to the file written after the cast.
std::optional<WriteFault> TryFolder(const fs::path& dir) {
  std::string name = (dir / ".zorvan-essai.XXXXXX").string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return FaultOf(errno, dir, /*in_folder=*/true);
  ::close(fd);
  ::unlink(name.c_str());
  return std::nullopt;
}

// A file added to where it lies: a file (not a link, nor anything else) that may be written.
std::optional<WriteFault> TryInPlace(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return FaultOf(errno, path, false);
  }
  if (S_ISLNK(info.st_mode)) return FaultOf(ELOOP, path, false);
  if (!S_ISREG(info.st_mode)) {
    return WriteFault{{S_ISDIR(info.st_mode) ? FileTrouble::kFolder : FileTrouble::kNotAFile, 0},
                      path};
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return FaultOf(errno, path, false);
  ::close(fd);
  return std::nullopt;
}

}  // namespace

std::optional<WriteFault> Console::CheckWriting(std::initializer_list<std::string_view> in_place) {
  const fs::path& dir = options_.dir;
  if (dir.empty()) {
    return WriteFault{{FileTrouble::kNoFolder, 0}, {}};
  }
  try {
    FolderForWriting(dir, options_.folder, "");
  } catch (const ConsoleError&) {
    return WriteFault{{FileTrouble::kFolderNotMade, 0}, dir};
  }
  if (auto fault = TryFolder(dir)) return fault;
  for (std::string_view name : in_place) {
    if (!IsPlainFileName(name)) continue;
    if (auto fault = TryInPlace(OutputPath(dir, name))) return fault;
  }
  return std::nullopt;
}

void Console::SetFileKeeping(FileKeeping keeping) {
  if (keeping == FileKeeping::kInFolder) data_files_->ForgetMemoryFiles();
  file_keeping_ = keeping;
  files_->SetFileKeeping(keeping);
}

}  // namespace zorvan
