// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/file_append.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/console.h"
#include "console/data_files.h"
#include "console/ends.h"
#include "console/files.h"
#include "console/folder_sync.h"

namespace zorvan {

namespace {

// Adds lines to the end of a growing file and reads such files back whole, up to a limit. An
// append opens, locks, measures, writes and syncs in that order, and the lock goes when the
// descriptor closes. AppendLineToFile returns a failure as text while ReadWrittenFile throws it;
// the Console methods turn a plain name into a path for them, and AppendLine turns returned text
// into a ConsoleError.
constexpr mode_t kNewFileMode = 0644;

// A descriptor closed on every way out.
class OpenDescriptor {
 public:
  // Takes the result of open as it is: a negative value makes ok() false and is never closed.
  explicit OpenDescriptor(int fd) : fd_(fd) {}
  ~OpenDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor number twice, the second time perhaps after another
  // open had been given it.
  OpenDescriptor(const OpenDescriptor&) = delete;
  OpenDescriptor& operator=(const OpenDescriptor&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

// The file's length, or -1 when it cannot be known.
off_t LengthOf(int fd) {
  struct stat facts {};
  return ::fstat(fd, &facts) == 0 ? facts.st_size : -1;
}

// The lock, once no other program holds it; EWOULDBLOCK when one still held it after the
// longest wait. Each try returns at once, so a signal that comes meanwhile is answered by
// lock_wait.wait rather than lost in a wait without end. While the file grows the lock is
// being taken in turn by writers that let it go (other casts at the same moment), not held by
// one that is stuck: the longest wait then counts again from the last growth.
int LockExclusive(int fd, const LockWait& lock_wait) {
  using Clock = std::chrono::steady_clock;
  const auto longest = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(std::max(0.0, lock_wait.longest_s)));
  auto deadline = Clock::now() + longest;
  off_t length = LengthOf(fd);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return errno;
    if (const off_t now = LengthOf(fd); now != length) {
      length = now;
      deadline = Clock::now() + longest;
    }
    const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
    if (left <= 0) return EWOULDBLOCK;
    const double step = std::min(left, std::max(lock_wait.step_s, 0.001));
    if (lock_wait.wait) {
      lock_wait.wait(step);
    } else {
      std::this_thread::sleep_for(std::chrono::duration<double>(step));
    }
  }
}

// Writes all of bytes, going on after an interrupted or partial write; the system's error, or
// 0 when every byte went.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes nothing is reported as a full disk, since going round again might never
    // end.
    if (written == 0) return ENOSPC;
    // If 4 of 10 bytes went, the next round starts at the fifth and asks for the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// An empty file counts as ended. A failed read counts as not ended, which costs at most a blank
// line and never joins two lines.
bool EndsWithLineEnd(int fd, off_t size) {
  char last = '\n';
  return size == 0 || (::pread(fd, &last, 1, size - 1) == 1 && last == '\n');
}

}  // namespace

std::optional<FileFault> AppendLineToFile(const std::filesystem::path& path, std::string_view line,
                                          const LockWait& lock_wait) {
  // A planted link is never followed: the file is the suite's own or nothing.
  struct stat before_open {};
  const bool existed = ::lstat(path.c_str(), &before_open) == 0;
  OpenDescriptor fd(
      ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, kNewFileMode));
  if (!fd.ok()) {
    const int error = errno;
    if (error == ELOOP || (existed && S_ISLNK(before_open.st_mode))) {
      return FileFault{FileTrouble::kLink, ELOOP};
    }
    // A file that is not there yet is made in the folder: the folder's right is wanted.
    return WriteFaultOf(error, /*in_folder=*/!existed);
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return WriteFaultOf(errno);
  if (!S_ISREG(info.st_mode)) return FileFault{FileTrouble::kNotAFile, 0};
  if (const int error = LockExclusive(fd.get(), lock_wait); error != 0) {
    return error == EWOULDBLOCK ? FileFault{FileTrouble::kHeldByAnotherProgram, 0}
                                : WriteFaultOf(error);
  }

  // Under the lock the length is the one every other writer left.
  const off_t before = ::lseek(fd.get(), 0, SEEK_END);
  if (before < 0) return WriteFaultOf(errno);
  std::string bytes;
  if (!EndsWithLineEnd(fd.get(), before)) bytes = "\r\n";
  bytes.append(line);
  bytes += "\r\n";

  int error = WriteAll(fd.get(), bytes);
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  if (error != 0) {
    // What did go in is taken back, so the file ends where it ended.
    if (::ftruncate(fd.get(), before) == 0) ::fsync(fd.get());
    return WriteFaultOf(error);
  }
  // A new name in a folder is durable once the folder itself is synced.
  if (!existed) SyncFolderOf(path, fd.get());
  return std::nullopt;
}

std::optional<std::string> ReadWrittenFile(const std::filesystem::path& path,
                                           std::size_t limit_bytes) {
  const std::string name = path.filename().string();
  OpenDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.ok()) {
    if (errno == ENOENT) return std::nullopt;
    throw ConsoleError(ConsoleErrorCode::kCannotRead, {"\"" + name + "\"", std::strerror(errno)});
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    throw ConsoleError(ConsoleErrorCode::kNotARegularFileToRead, {"\"" + name + "\""});
  }
  if (static_cast<std::size_t>(info.st_size) > limit_bytes) {
    throw ConsoleError(ConsoleErrorCode::kOwnFileTooLarge,
                       {"\"" + name + "\"", std::to_string(limit_bytes / (1024 * 1024))});
  }
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw ConsoleError(ConsoleErrorCode::kCannotRead, {"\"" + name + "\"", std::strerror(errno)});
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > limit_bytes) {
      throw ConsoleError(ConsoleErrorCode::kOwnFileTooLarge,
                         {"\"" + name + "\"", std::to_string(limit_bytes / (1024 * 1024))});
    }
  }
  return bytes;
}

// --- the console's calls ---

void Console::AppendLine(std::string_view name, std::string_view line, LockWaiting waiting) {
  if (!IsPlainFileName(name)) {
    throw ConsoleError(ConsoleErrorCode::kNameWithoutFolder, {"\"" + std::string(name) + "\""});
  }
  const std::filesystem::path folder = FolderForWriting(options_.dir, options_.folder, name);
  const std::filesystem::path path = OutputPath(folder, name);
  // Another program's lock is waited for a few seconds at most, the device answering the run's
  // end (a closed window, Ctrl+C, a signal) meanwhile.
  LockWait lock_wait;
  if (waiting == LockWaiting::kNone) lock_wait.longest_s = 0;
  lock_wait.wait = [this](double seconds) { device_.WaitOutside(screen_, seconds); };
  const auto fault = AppendLineToFile(path, line, lock_wait);
  data_files_->Wrote(path);
  if (fault) {
    throw ConsoleError(ConsoleErrorCode::kCannotWrite,
                       {"\"" + std::string(name) + "\"", TroubleInLanguage(*fault)}, *fault);
  }
}

// Looks only in the console's own folder. A name with a folder part gives nothing, just as a
// missing file does, but an unreadable or too large file throws.
std::optional<std::string> Console::ReadOwnFile(std::string_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  const auto path = FindInDirectory(options_.dir, name);
  if (!path) return std::nullopt;
  return ReadWrittenFile(*path, kLargestOwnFile);
}

}  // namespace zorvan
