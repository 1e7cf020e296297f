// SPDX-License-Identifier: GPL-3.0-or-later
// The file the trace is written to, a whole line at a time. A line that cannot be written
// (a full disk, a file that takes no writing) ends the run with a message naming the file and
// why, and the file keeps the whole lines written before it, then the run's error line where
// there is room for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zorvan {

class TraceFile {
 public:
  // Creates or empties the file. A pipe with no process reading it is refused at once rather
  // than waited for. Throws ConsoleError naming the file and why.
  explicit TraceFile(std::filesystem::path path);
  ~TraceFile();
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  // Writes the lines held so far, then line and a line end. Throws ConsoleError when it
  // cannot; the lines after that one are not written.
  void WriteLine(std::string_view line);
  // Keeps line to be written with the next line written (or when the file is closed), so that
  // the small lines between two screens cost no write of their own.
  void HoldLine(std::string_view line);
  // The run's last line (its error), written as WriteLine writes; when the lines held cannot
  // all be written, or a line failed before, it is written alone after the last whole line, so
  // that the file still ends telling why the run ended, as far as there is room for it. Throws
  // as WriteLine when the lines held cannot be written.
  void WriteLastLine(std::string_view line);

 private:
  void Flush();
  // Writes text from done on, done moving with what was written: 0, or the system's error.
  int WriteAll(std::string_view text, std::size_t& done);
  [[noreturn]] void Fail(int error, std::size_t written);
  void WriteAlone(std::string_view line);

  std::filesystem::path path_;
  int fd_ = -1;
  bool failed_ = false;
  std::uint64_t whole_ = 0;  // the bytes of the whole lines written
  std::string buffer_;       // lines not yet written
};

}  // namespace zorvan
