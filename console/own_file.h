// SPDX-License-Identifier: GPL-3.0-or-later
// A file of the suite's own (the journal) read a piece at a time, wherever in it the piece is,
// so that a file of any length costs the memory of the pieces read and no more. The file is
// opened without following a link, and only when it is a file: what else stands in its place
// is told, so that the person can be told what to do.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace zorvan {

// Why a file of the suite's own could not be opened for reading.
enum class OwnFileTrouble {
  kNone,
  kLink,        // a symbolic link stands in its place: never followed
  kFolder,      // a folder of that name
  kNotAFile,    // a pipe, a device, a socket
  kNoRight,     // the right to read it is missing
  kReadFailed,  // the system could not read it (errno in OwnFileOpening::error)
};

class OwnFileReader {
 public:
  explicit OwnFileReader(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  ~OwnFileReader();
  OwnFileReader(const OwnFileReader&) = delete;
  OwnFileReader& operator=(const OwnFileReader&) = delete;

  // The length the file had when it was opened; pieces past it are not read, so that a line
  // another process is adding at this moment is left for the next reading.
  std::uint64_t size() const { return size_; }
  // Up to count bytes from offset into out, fewer at the length above; false when the system
  // fails to read (the file stays open).
  bool ReadAt(std::uint64_t offset, std::size_t count, std::string& out) const;

 private:
  int fd_;
  std::uint64_t size_;
};

struct OwnFileOpening {
  std::unique_ptr<OwnFileReader> file;  // null when missing or in trouble
  OwnFileTrouble trouble = OwnFileTrouble::kNone;
  int error = 0;  // the system's error for kReadFailed
};

// Opens path for reading. A missing file gives no file and no trouble.
OwnFileOpening OpenOwnFileAt(const std::filesystem::path& path);

}  // namespace zorvan
