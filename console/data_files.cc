// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/data_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "console/embedded_data.h"
#include "console/ends.h"
#include "console/files.h"

namespace zorvan {

namespace fs = std::filesystem;

namespace {

// A file this small is read in one go; a larger one a piece at a time, as far as it is read.
constexpr std::size_t kWholeReadBytes = 1 << 20;
constexpr std::size_t kPieceBytes = 1 << 16;

// The file system stamps a change with a clock that moves a tick at a time (a few
// milliseconds); a change this close to the reading may share its stamp with a later one.
constexpr long long kStampTickNs = 50'000'000;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

long long Nanoseconds(const timespec& t) {
  return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

long long NowNs() {
  timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

FileIdentity IdentityOf(const struct stat& st) {
  FileIdentity identity;
  identity.device = st.st_dev;
  identity.inode = st.st_ino;
  identity.size = st.st_size;
  identity.modified = st.st_mtim;
  identity.changed = st.st_ctim;
  return identity;
}

bool ChangedNear(const FileIdentity& identity, long long read_ns) {
  return std::max(Nanoseconds(identity.modified), Nanoseconds(identity.changed)) >
         read_ns - kStampTickNs;
}

std::string Upper(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool IsRegularFile(const fs::path& path) {
  struct stat st = {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool FileIdentity::operator==(const FileIdentity& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         Nanoseconds(modified) == Nanoseconds(other.modified) &&
         Nanoseconds(changed) == Nanoseconds(other.changed);
}

// --- one file open for reading ---

FileBytes::FileBytes(std::shared_ptr<KeptFile> file, std::string name)
    : file_(std::move(file)), name_(std::move(name)) {}

FileBytes::~FileBytes() {
  if (fd_ >= 0) ::close(fd_);
}

std::string_view FileBytes::Available() const {
  if (file_->path.empty()) {
    return {reinterpret_cast<const char*>(file_->set.data()), file_->set.size()};
  }
  return file_->bytes;
}

std::size_t FileBytes::Read() const { return Available().size(); }

bool FileBytes::More() {
  if (file_->whole) return false;
  auto fail = [&](int error) {
    throw ConsoleError("cannot read " + Quoted(name_) + ": " + std::strerror(error));
  };
  if (fd_ < 0) {
    fd_ = ::open(file_->path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) fail(errno);
    struct stat st = {};
    if (::fstat(fd_, &st) != 0) fail(errno);
    if (!(IdentityOf(st) == file_->identity)) {
      throw ConsoleError("cannot read " + Quoted(name_) + ": it changed while it was read");
    }
  }
  std::string& bytes = file_->bytes;
  const std::size_t size = static_cast<std::size_t>(std::max<off_t>(file_->identity.size, 0));
  // One byte more than the file's size, to find its end in the same read.
  const std::size_t want =
      size <= kWholeReadBytes && bytes.size() <= size ? size - bytes.size() + 1 : kPieceBytes;
  const std::size_t had = bytes.size();
  bytes.resize(had + want);
  ssize_t got = 0;
  do {
    got = ::pread(fd_, bytes.data() + had, want, static_cast<off_t>(had));
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    const int error = errno;
    bytes.resize(had);
    fail(error);
  }
  bytes.resize(had + static_cast<std::size_t>(got));
  if (got > 0) return true;
  file_->whole = true;
  bytes.shrink_to_fit();
  ::close(fd_);
  fd_ = -1;
  return false;
}

// --- the folder's listing ---

struct DataFiles::Listing {
  bool taken = false;
  bool recent = false;
  FileIdentity identity;  // the folder's, when the listing was taken
  std::unordered_map<std::string, std::vector<std::string>> by_upper;  // in the folder's order
};

DataFiles::DataFiles(fs::path dir) : dir_(std::move(dir)), listing_(std::make_unique<Listing>()) {}

DataFiles::~DataFiles() = default;

const DataFiles::Listing& DataFiles::FolderListing() {
  struct stat st = {};
  if (::stat(dir_.c_str(), &st) != 0) {
    *listing_ = Listing{};
    return *listing_;
  }
  const FileIdentity identity = IdentityOf(st);
  if (listing_->taken && !listing_->recent && listing_->identity == identity) return *listing_;
  Listing listing;
  listing.taken = true;
  listing.identity = identity;
  listing.recent = ChangedNear(identity, NowNs());
  if (DIR* folder = ::opendir(dir_.c_str())) {
    while (const dirent* entry = ::readdir(folder)) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      listing.by_upper[Upper(name)].emplace_back(name);
    }
    ::closedir(folder);
  }
  *listing_ = std::move(listing);
  return *listing_;
}

std::optional<fs::path> DataFiles::InFolder(std::string_view name) {
  if (dir_.empty() || !IsPlainFileName(name)) return std::nullopt;
  const Listing& listing = FolderListing();
  const auto it = listing.by_upper.find(Upper(name));
  if (it == listing.by_upper.end()) return std::nullopt;
  // The exact name first, else the first that differs in letter case only.
  for (const std::string& found : it->second) {
    if (found == name && IsRegularFile(dir_ / found)) return dir_ / found;
  }
  for (const std::string& found : it->second) {
    if (found != name && IsRegularFile(dir_ / found)) return dir_ / found;
  }
  return std::nullopt;
}

bool DataFiles::Exists(std::string_view name) {
  return InFolder(name).has_value() || (IsPlainFileName(name) && FindEmbeddedFile(name));
}

std::unique_ptr<FileBytes> DataFiles::Open(std::string_view name) {
  if (const auto path = InFolder(name)) {
    struct stat st = {};
    if (::stat(path->c_str(), &st) != 0) {
      throw ConsoleError("cannot read " + Quoted(name) + ": " + std::strerror(errno));
    }
    const FileIdentity identity = IdentityOf(st);
    std::shared_ptr<KeptFile>& kept = kept_[path->string()];
    if (!kept || kept->recent || !(kept->identity == identity)) {
      kept = std::make_shared<KeptFile>();
      kept->path = *path;
      kept->identity = identity;
      kept->recent = ChangedNear(identity, NowNs());
    }
    auto bytes = std::make_unique<FileBytes>(kept, std::string(name));
    // The first read says at once whether the file can be read, and why not.
    if (kept->bytes.empty() && !kept->whole) bytes->More();
    return bytes;
  }
  if (!IsPlainFileName(name)) return nullptr;
  const auto set = FindEmbeddedFile(name);
  if (!set) return nullptr;
  auto kept = std::make_shared<KeptFile>();
  kept->set = *set;
  kept->whole = true;
  return std::make_unique<FileBytes>(std::move(kept), std::string(name));
}

std::optional<std::string_view> DataFiles::Whole(std::string_view name, std::size_t limit_bytes) {
  const std::unique_ptr<FileBytes> file = Open(name);
  if (!file) return std::nullopt;
  while (file->Read() <= limit_bytes && file->More()) {
  }
  if (file->Read() > limit_bytes) {
    throw ConsoleError("cannot read " + Quoted(name) + ": larger than " +
                       std::to_string(limit_bytes) + " bytes, more than such a file holds");
  }
  // The bytes stay with the kept file, which outlives this reader.
  return file->Available();
}

}  // namespace zorvan
