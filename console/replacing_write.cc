// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/replacing_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "console/ends.h"
#include "console/folder_sync.h"

namespace zorvan {

namespace fs = std::filesystem;

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Reason(int error) { return std::strerror(error); }

// A file-size limit (ulimit -f) sends SIGXFSZ, which ends the process unless it is ignored;
// ignored, the write fails with EFBIG and the suite says so like any other failed write.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &before_);
  }
  ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &before_, nullptr); }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction before_ = {};
};

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 12;

// A temporary whose writer was killed stays behind; a later run writing the same file removes it
// once it can tell that no writer owns it: a writer holds a lock on its temporary from the
// moment it makes it until it has renamed or removed it, so a temporary that can be locked is
// nobody's, unless it was made so lately that its writer may not have locked it yet.
constexpr std::time_t kStaleSeconds = 10 * 60;

// The temporaries this process is writing: ours, whatever a lock says (where the locks of one
// process do not keep out one another, as on some network file systems).
std::mutex our_temporaries_mutex;
std::set<std::string> our_temporaries;

void KeepAsOurs(const fs::path& temporary, bool ours) {
  const std::lock_guard lock(our_temporaries_mutex);
  if (ours) {
    our_temporaries.insert(temporary.string());
  } else {
    our_temporaries.erase(temporary.string());
  }
}

bool IsOurs(const fs::path& temporary) {
  const std::lock_guard lock(our_temporaries_mutex);
  return our_temporaries.contains(temporary.string());
}

// A name no other write can be using: the target's own name, hidden, with random letters.
std::string TemporaryName(const std::string& target_name) {
  unsigned char random[kRandomLetters] = {};
  std::size_t got = 0;
  while (got < sizeof random) {
    const ssize_t n = ::getrandom(random + got, sizeof random - got, 0);
    if (n > 0) got += static_cast<std::size_t>(n);
    if (n < 0 && errno != EINTR) break;
  }
  std::string name = "." + target_name + ".";
  for (unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
  // Should the system give no random bytes, the process id and a count still set it apart.
  static unsigned count = 0;
  if (got < sizeof random) name += std::to_string(::getpid()) + "-" + std::to_string(++count);
  return name + ".tmp";
}

// True for a name TemporaryName gives for target_name, or for any file's when target_name is
// empty.
bool IsTemporaryNameOf(std::string_view name, const std::string& target_name);

// True for the temporary of any file whose name named_alike accepts.
bool IsTemporaryNameAlike(std::string_view name, bool (*named_alike)(std::string_view)) {
  constexpr std::string_view kSuffix = ".tmp";
  // ".TARGET.LETTERS.tmp": the letters hold no dot, so the target is what the last dot ends.
  if (!name.starts_with('.') || !name.ends_with(kSuffix)) return false;
  const std::size_t dot = name.substr(0, name.size() - kSuffix.size()).rfind('.');
  if (dot == std::string_view::npos || dot < 2) return false;
  const std::string target(name.substr(1, dot - 1));
  return named_alike(target) && IsTemporaryNameOf(name, target);
}

bool IsTemporaryNameOf(std::string_view name, const std::string& target_name) {
  constexpr std::string_view kSuffix = ".tmp";
  const std::string prefix = "." + target_name + ".";
  if (!name.starts_with(prefix) || !name.ends_with(kSuffix)) return false;
  name.remove_prefix(prefix.size());
  name.remove_suffix(kSuffix.size());
  if (name.size() < kRandomLetters) return false;
  const std::string_view letters = name.substr(0, kRandomLetters);
  const std::string_view rest = name.substr(kRandomLetters);  // the process id and a count
  auto is_letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
  auto is_count = [](char c) { return (c >= '0' && c <= '9') || c == '-'; };
  return std::ranges::all_of(letters, is_letter) && std::ranges::all_of(rest, is_count);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary at path if its writer is gone: a file of our user's, not written for a
// while, that no one holds locked. Anything else, or any doubt, leaves it be.
void RemoveIfStale(const fs::path& path) {
  if (IsOurs(path)) return;
  struct stat named = {};
  if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
  if (named.st_uid != ::geteuid()) return;
  const std::time_t now = std::time(nullptr);
  if (named.st_mtime > now || now - named.st_mtime < kStaleSeconds) return;
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return;
  struct stat opened = {};
  // Locked, it is ours until we close it: no writer can take it meanwhile.
  if (::fstat(fd, &opened) == 0 && SameFile(named, opened) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(path.c_str(), &named) == 0 && SameFile(named, opened)) {
    ::unlink(path.c_str());
  }
  ::close(fd);
}

// The temporaries that earlier writes of target_name (or of any file named alike, when
// named_alike is set), since killed, left in folder. Looked for at a run's first write of the
// file there: a temporary is stale only after some minutes, so one look a run finds what there
// is to find, and a folder of many files is not listed again at every write.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& target_name,
                            bool (*named_alike)(std::string_view)) {
  static std::mutex looked_mutex;
  static std::set<std::string> looked;
  {
    const std::lock_guard lock(looked_mutex);
    const std::string key =
        named_alike != nullptr
            ? folder.string() + '\0' + std::to_string(reinterpret_cast<std::uintptr_t>(named_alike))
            : folder.string() + '\0' + target_name;
    if (!looked.insert(key).second) return;
  }
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (named_alike != nullptr ? IsTemporaryNameAlike(name, named_alike)
                               : IsTemporaryNameOf(name, target_name)) {
      RemoveIfStale(it->path());
    }
  }
}

// The writer's lock on its new temporary. A remover may hold it for a moment: it then finds
// the temporary too new to remove, and lets go. A file system without locks has none to take,
// and nothing is removed there either.
void LockAsWriter(int fd) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

ReplacingWrite::ReplacingWrite(fs::path target, std::string name, ReplacingWriteOptions options)
    : target_(std::move(target)), name_(std::move(name)), options_(options) {
  const fs::path folder = FolderOf(target_);
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts && fd_ < 0; ++attempt) {
    temporary_ = folder / TemporaryName(target_.filename().string());
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                 options_.permissions);
    if (fd_ < 0 && errno != EEXIST) {
      const int error = errno;
      temporary_.clear();
      throw ConsoleError(ConsoleErrorCode::kCannotWrite, {Quoted(name_), Reason(error)});
    }
  }
  if (fd_ < 0) {
    temporary_.clear();
    throw ConsoleError(ConsoleErrorCode::kNoTemporaryName, {Quoted(name_)});
  }
  LockAsWriter(fd_);
  KeepAsOurs(temporary_, true);
  RemoveStaleTemporaries(
      folder, target_.filename().string(),
      options_.stale == StaleLook::kFilesNamedAlike ? options_.named_alike : nullptr);
}

ReplacingWrite::~ReplacingWrite() { Drop(); }

void ReplacingWrite::Drop() {
  // Removed before it is closed, so that its lock lasts as long as its name.
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) KeepAsOurs(temporary_, false);
  temporary_.clear();
}

void ReplacingWrite::Fail(const std::string& why) {
  Drop();
  throw ConsoleError(ConsoleErrorCode::kCannotWrite, {Quoted(name_), why});
}

void ReplacingWrite::Write(std::string_view bytes) {
  if (fd_ < 0) Fail(Reason(EBADF));
  FileSizeSignalIgnored file_size_signal;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(Reason(errno));
    if (n == 0) Fail(Reason(ENOSPC));
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ReplacingWrite::Commit() {
  if (fd_ < 0) Fail(Reason(EBADF));
  // The new text reaches the disk before it takes the old one's name, so that a machine that
  // stops at any moment keeps one whole file or the other.
  if (options_.synced) {
    if (::fsync(fd_) != 0) Fail(Reason(errno));
  } else {
    // Unsynced, the closing is where a file system that writes later (a network one) tells
    // of a write that failed: closed before the rename, a failure leaves the target as it
    // was. The temporary stands unlocked a moment, far too new for a remover to take.
    if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) Fail(Reason(errno));
  }
  // Synced, it is renamed while still open and locked: its name never stands unlocked.
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(Reason(errno));
  KeepAsOurs(temporary_, false);
  temporary_.clear();
  if (!options_.synced) return;
  // Renamed, the new text is the file; what is left is to make the name itself last. The text
  // reached the disk with the sync; closing can lose nothing of it now.
  const int error = SyncFolderOf(target_, fd_);
  ::close(std::exchange(fd_, -1));
  if (error != 0) {
    throw ConsoleError(ConsoleErrorCode::kWrittenButNotLasting, {Quoted(name_), Reason(error)});
  }
}

void WriteWholeFile(const fs::path& target, const std::string& name, std::string_view bytes,
                    ReplacingWriteOptions options) {
  ReplacingWrite write(target, name, options);
  write.Write(bytes);
  write.Commit();
}

}  // namespace zorvan
