// SPDX-License-Identifier: GPL-3.0-or-later
// The files the console reads, found by name (in the console's folder in any letter case, else
// in the data set built into the program) and read from the disk once a run: what was read is
// kept and served from memory to the next lookup of the same file, as long as the file on the
// disk is the same one (its device, inode, size, change and modification times). A file is
// read only as far as its reader asks, so a huge file costs what is read of it, not its size.
// The folder's listing, for names in another letter case, is kept the same way, taken again
// when the folder changes.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvan {

// What tells a file on the disk from another, or from itself changed.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified = {};
  timespec changed = {};
  bool operator==(const FileIdentity& other) const;
};

// A file's bytes as far as they were read; shared by every reader of the file in a run.
struct KeptFile {
  std::filesystem::path path;  // empty for a file of the built-in data set
  FileIdentity identity;
  std::string bytes;                  // the file's first bytes (a folder's file)
  std::span<const std::uint8_t> set;  // the whole file (the built-in data set)
  bool whole = false;
  // Changed in the same tick of the file system's clock as it was read, so that a later change
  // in that tick would leave it looking the same: read again at its first opening in a later
  // tick (a change made by another process in that tick is seen one tick late, at most).
  bool recent = false;
  long long read_tick = 0;  // the coarse clock when it was first read
  // The items read from the file's start so far, as places in its bytes, so that a file read
  // again from the top (a lookup goes through it item by item) is not parsed again.
  struct ItemPlace {
    std::size_t begin = 0, size = 0;  // the item's text
    std::size_t next = 0;             // where the next item's blanks begin
    int line = 1, next_line = 1;
    bool quoted = false;
    std::uint8_t ending = 0;
  };
  std::vector<ItemPlace> items;

  std::string_view Bytes() const;
};

// One file open for reading: its bytes so far, and more on demand.
class FileBytes {
 public:
  FileBytes(std::shared_ptr<KeptFile> file, std::string name);
  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  std::string_view Available() const;
  // Reads more of the file; false when it holds no more. Throws ConsoleError when the read fails.
  bool More();
  // How many bytes were read in all.
  std::size_t Read() const;
  const std::shared_ptr<KeptFile>& kept() const { return file_; }

 private:
  std::shared_ptr<KeptFile> file_;
  std::string name_;
  int fd_ = -1;
};

class DataFiles {
 public:
  explicit DataFiles(std::filesystem::path dir);
  ~DataFiles();
  DataFiles(const DataFiles&) = delete;
  DataFiles& operator=(const DataFiles&) = delete;

  // The file of that name in the folder (the exact name first, else one that differs in letter
  // case only); nothing when there is none.
  std::optional<std::filesystem::path> InFolder(std::string_view name);
  // True when the folder or the data set holds the file.
  bool Exists(std::string_view name);
  // The console wrote the file at path (in the folder): what was kept of it and of the listing
  // is taken again, whatever the clock.
  void Wrote(const std::filesystem::path& path);
  // The file for reading; nothing when neither the folder nor the data set holds it. Throws
  // ConsoleError when it is there but cannot be read, saying why.
  std::unique_ptr<FileBytes> Open(std::string_view name);
  // The whole file, read at most to limit_bytes; nothing when there is none. Throws ConsoleError
  // when it cannot be read or is larger than limit_bytes.
  std::optional<std::string_view> Whole(std::string_view name, std::size_t limit_bytes);
  // The same, as the kept file itself: the same pointer as long as the file is the same, so
  // that what is made of its bytes can be kept along with it.
  std::shared_ptr<const KeptFile> WholeFile(std::string_view name, std::size_t limit_bytes);

  // A file written into memory rather than the folder: found under its name (in any letter
  // case) before the folder's and the data set's, until the memory files are forgotten.
  void KeepInMemory(std::string_view name, std::string bytes);
  void ForgetMemoryFiles();

 private:
  struct Listing;
  const Listing& FolderListing();
  // The file of that name in the folder, with what a look at it said: its status, or why the
  // look failed.
  struct Found {
    std::filesystem::path path;
    struct stat status;
    int error;
  };
  std::optional<Found> Locate(std::string_view name);

  std::filesystem::path dir_;
  std::unique_ptr<Listing> listing_;
  std::map<std::string, std::shared_ptr<KeptFile>> kept_;       // by path
  std::map<std::string, std::shared_ptr<KeptFile>> in_memory_;  // by upper-case name
};

}  // namespace zorvan
