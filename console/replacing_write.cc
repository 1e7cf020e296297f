// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/replacing_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/ends.h"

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

// A name no other write can be using: the target's own name, hidden, with random letters.
std::string TemporaryName(const std::string& target_name) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[12] = {};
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

// The folder a path's file is in, for opening: "." for a bare name.
fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

int OpenFolder(const fs::path& folder) {
  return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The rename reaches the disk: the folder's entries synced. A file system that cannot sync a
// folder (EINVAL) keeps its entries as it can; nothing more is asked of it.
int SyncFolder(const fs::path& folder) {
  const int fd = OpenFolder(folder);
  if (fd < 0) return errno;
  int error = 0;
  if (::fsync(fd) != 0 && errno != EINVAL) error = errno;
  ::close(fd);
  return error;
}

}  // namespace

ReplacingWrite::ReplacingWrite(fs::path target, std::string name)
    : target_(std::move(target)), name_(std::move(name)) {
  const fs::path folder = FolderOf(target_);
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts && fd_ < 0; ++attempt) {
    temporary_ = folder / TemporaryName(target_.filename().string());
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0 && errno != EEXIST) {
      const int error = errno;
      temporary_.clear();
      throw ConsoleError("cannot write " + Quoted(name_) + ": " + Reason(error));
    }
  }
  if (fd_ < 0) {
    temporary_.clear();
    throw ConsoleError("cannot write " + Quoted(name_) + ": no free name for its temporary file");
  }
}

ReplacingWrite::~ReplacingWrite() { Drop(); }

void ReplacingWrite::Drop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void ReplacingWrite::Fail(const std::string& why) {
  Drop();
  throw ConsoleError("cannot write " + Quoted(name_) + ": " + why);
}

void ReplacingWrite::Write(std::string_view bytes) {
  if (fd_ < 0) Fail("the file is no longer open");
  FileSizeSignalIgnored file_size_signal;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(Reason(errno));
    if (n == 0) Fail("the write failed");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ReplacingWrite::Commit() {
  if (fd_ < 0) Fail("the file is no longer open");
  // The new text reaches the disk before it takes the old one's name, so that a machine that
  // stops at any moment keeps one whole file or the other.
  if (::fsync(fd_) != 0) Fail(Reason(errno));
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) Fail(Reason(errno));
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(Reason(errno));
  temporary_.clear();
  // Renamed, the new text is the file; what is left is to make the name itself last.
  if (const int error = SyncFolder(FolderOf(target_)); error != 0) {
    throw ConsoleError("cannot write " + Quoted(name_) + ": " + Reason(error) +
                       " (the new file is in place but may not last a power cut)");
  }
}

void WriteWholeFile(const fs::path& target, const std::string& name, std::string_view bytes) {
  ReplacingWrite write(target, name);
  write.Write(bytes);
  write.Commit();
}

}  // namespace zorvan
