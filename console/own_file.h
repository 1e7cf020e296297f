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

#include "console/file_trouble.h"

namespace zorvan {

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
  // Why it could not be opened: a link, a folder, what is not a file, the right to read it
  // missing, or the system's error.
  FileFault fault;
};

// Opens path for reading. A missing file gives no file and no trouble.
OwnFileOpening OpenOwnFileAt(const std::filesystem::path& path);

}  // namespace zorvan
