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

#include "console/ends.h"
#include "console/files.h"
#include "data/embedded_data.h"

namespace zorvan {

namespace fs = std::filesystem;

namespace {

// A file this small is read in one go; a larger one a piece at a time, as far as it is read.
constexpr std::size_t kWholeReadBytes = 1 << 20;
constexpr std::size_t kPieceBytes = 1 << 16;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

long long Nanoseconds(const timespec& t) {
  return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The file system stamps a change with the coarse clock, which moves a tick (a few
// milliseconds) at a time: a file stamped in the tick it is read in may change again in that
// tick without its stamp changing.
long long CoarseNowNs() {
  timespec now = {};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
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
  return std::max(Nanoseconds(identity.modified), Nanoseconds(identity.changed)) >= read_ns;
}

std::string Upper(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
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

std::string_view KeptFile::Bytes() const {
  if (path.empty()) return {reinterpret_cast<const char*>(set.data()), set.size()};
  return bytes;
}

std::string_view FileBytes::Available() const { return file_->Bytes(); }

std::size_t FileBytes::Read() const { return Available().size(); }

bool FileBytes::More() {
  if (file_->whole) return false;
  auto fail = [&](int error) {
    throw ConsoleError(ConsoleErrorCode::kCannotRead, {Quoted(name_), std::strerror(error)});
  };
  if (fd_ < 0) {
    fd_ = ::open(file_->path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) fail(errno);
    struct stat st = {};
    if (::fstat(fd_, &st) != 0) fail(errno);
    if (!(IdentityOf(st) == file_->identity)) {
      // Changed since it was looked up: before a byte is read it is simply the new file.
      if (!file_->bytes.empty()) {
        throw ConsoleError(ConsoleErrorCode::kChangedWhileRead, {Quoted(name_)});
      }
      file_->identity = IdentityOf(st);
      file_->read_tick = CoarseNowNs();
      file_->recent = ChangedNear(file_->identity, file_->read_tick);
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
  bool recent = false;    // see KeptFile::recent
  long long tick = 0;     // the coarse clock when it was taken
  FileIdentity identity;  // the folder's, when the listing was taken
  struct Entry {
    std::string name;
    // A regular file as the listing says: 1 yes, 0 no (a folder), -1 not said (a link, a file
    // system that does not say), which a look at it tells at each lookup, as what a link names
    // may come and go while the folder stays the same.
    int regular = -1;
  };
  std::unordered_map<std::string, std::vector<Entry>> by_upper;  // in the folder's order
  // The folder may be searched but not listed (mode 0333, say): its files are found by their
  // exact names only.
  bool unlisted = false;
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
  if (listing_->taken && listing_->identity == identity &&
      (!listing_->recent || listing_->tick == CoarseNowNs())) {
    return *listing_;
  }
  Listing listing;
  listing.taken = true;
  listing.identity = identity;
  listing.tick = CoarseNowNs();
  listing.recent = ChangedNear(identity, listing.tick);
  if (DIR* folder = ::opendir(dir_.c_str())) {
    while (const dirent* entry = ::readdir(folder)) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      const int regular = entry->d_type == DT_REG   ? 1
                          : entry->d_type == DT_DIR ? 0
                                                    : -1;  // a link, or a type not given
      listing.by_upper[Upper(name)].push_back({std::string(name), regular});
    }
    ::closedir(folder);
  } else {
    listing.unlisted = errno == EACCES;
  }
  *listing_ = std::move(listing);
  return *listing_;
}

std::optional<DataFiles::Found> DataFiles::Locate(std::string_view name) {
  if (dir_.empty() || !IsPlainFileName(name)) return std::nullopt;
  const std::string upper = Upper(name);
  // A file that is there but that the look cannot reach (a folder the user may not search) is
  // found, so that its opening says why it cannot be read.
  auto look = [&](const fs::path& path) -> std::optional<Found> {
    Found found{path, {}, 0};
    if (::stat(path.c_str(), &found.status) != 0) {
      if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP) return std::nullopt;
      found.error = errno;
      return found;
    }
    if (!S_ISREG(found.status.st_mode)) return std::nullopt;
    return found;
  };
  // The listing's entry of the exact name, unless the listing says it is a folder.
  auto exact_entry = [&]() -> const Listing::Entry* {
    const auto it = listing_->by_upper.find(upper);
    if (it == listing_->by_upper.end()) return nullptr;
    for (const Listing::Entry& entry : it->second) {
      if (entry.name == name) return entry.regular == 0 ? nullptr : &entry;
    }
    return nullptr;
  };
  // A file of the exact name wins whatever else the folder holds, so when the last listing had
  // it, a look at the file alone says whether it still stands: one look at the disk a lookup.
  if (listing_->taken) {
    if (const Listing::Entry* entry = exact_entry()) {
      if (auto found = look(dir_ / entry->name)) return found;
    }
  }
  FolderListing();
  if (listing_->unlisted) return look(dir_ / std::string(name));
  // The exact name first, else the first that differs in letter case only.
  if (const Listing::Entry* entry = exact_entry()) {
    if (auto found = look(dir_ / entry->name)) return found;
  }
  const auto it = listing_->by_upper.find(upper);
  if (it == listing_->by_upper.end()) return std::nullopt;
  for (const Listing::Entry& entry : it->second) {
    if (entry.name == name || entry.regular == 0) continue;
    if (auto found = look(dir_ / entry.name)) return found;
  }
  return std::nullopt;
}

std::optional<fs::path> DataFiles::InFolder(std::string_view name) {
  if (auto found = Locate(name)) return std::move(found->path);
  return std::nullopt;
}

void DataFiles::Wrote(const fs::path& path) {
  listing_->taken = false;
  kept_.erase(path.string());
}

bool DataFiles::Exists(std::string_view name) {
  return in_memory_.contains(Upper(name)) || InFolder(name).has_value() ||
         (IsPlainFileName(name) && FindEmbeddedFile(name));
}

void DataFiles::KeepInMemory(std::string_view name, std::string bytes) {
  auto kept = std::make_shared<KeptFile>();
  kept->bytes = std::move(bytes);
  // A file without a path serves its bytes from set, as the data set's files do.
  kept->set = {reinterpret_cast<const std::uint8_t*>(kept->bytes.data()), kept->bytes.size()};
  kept->whole = true;
  in_memory_[Upper(name)] = std::move(kept);
}

void DataFiles::ForgetMemoryFiles() { in_memory_.clear(); }

std::unique_ptr<FileBytes> DataFiles::Open(std::string_view name) {
  if (const auto it = in_memory_.find(Upper(name)); it != in_memory_.end()) {
    return std::make_unique<FileBytes>(it->second, std::string(name));
  }
  if (const auto found = Locate(name)) {
    if (found->error != 0) {
      throw ConsoleError(ConsoleErrorCode::kCannotRead,
                         {Quoted(name), std::strerror(found->error)});
    }
    const FileIdentity identity = IdentityOf(found->status);
    std::shared_ptr<KeptFile>& kept = kept_[found->path.string()];
    if (!kept || !(kept->identity == identity) ||
        (kept->recent && kept->read_tick != CoarseNowNs())) {
      kept = std::make_shared<KeptFile>();
      kept->path = found->path;
      kept->identity = identity;
      kept->read_tick = CoarseNowNs();
      kept->recent = ChangedNear(identity, kept->read_tick);
    }
    auto bytes = std::make_unique<FileBytes>(kept, std::string(name));
    // The first read says at once whether the file can be read, and why not.
    if (kept->bytes.empty() && !kept->whole) bytes->More();
    return bytes;
  }
  if (!IsPlainFileName(name)) return nullptr;
  // The data set's files are kept too, so that a file is the same pointer at every opening.
  std::shared_ptr<KeptFile>& kept = kept_[std::string(1, '\0') + Upper(name)];
  if (!kept) {
    const auto set = FindEmbeddedFile(name);
    if (!set) return nullptr;
    kept = std::make_shared<KeptFile>();
    kept->set = *set;
    kept->whole = true;
  }
  return std::make_unique<FileBytes>(kept, std::string(name));
}

std::shared_ptr<const KeptFile> DataFiles::WholeFile(std::string_view name,
                                                     std::size_t limit_bytes) {
  const std::unique_ptr<FileBytes> file = Open(name);
  if (!file) return nullptr;
  while (file->Read() <= limit_bytes && file->More()) {
  }
  if (file->Read() > limit_bytes) {
    throw ConsoleError(ConsoleErrorCode::kDataFileTooLarge,
                       {Quoted(name), std::to_string(limit_bytes)});
  }
  return file->kept();
}

std::optional<std::string_view> DataFiles::Whole(std::string_view name, std::size_t limit_bytes) {
  // The bytes stay with the kept file, which the folder's list of kept files holds on to.
  if (const auto kept = WholeFile(name, limit_bytes)) return kept->Bytes();
  return std::nullopt;
}

}  // namespace zorvan
