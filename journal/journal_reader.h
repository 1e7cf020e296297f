// SPDX-License-Identifier: GPL-3.0-or-later
// The journal read where it is needed and nowhere else. carnet.dat is read a piece at a time:
// once through to count its entries and mark where every 1024th begins, and after that only the
// pieces that hold the entries asked for. What that first reading found is kept beside the
// journal in carnet.idx (only once the journal is long enough for it to matter), with the
// length of the journal it covers and what its first and last bytes were, so that a later run
// reads only the lines added since; an index that does not match its journal (edited, cut,
// replaced) is made again from the journal, which always has the last word.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/own_file.h"
#include "journal/entry.h"
#include "journal/journal.h"

namespace zorvan {

inline constexpr std::string_view kJournalIndexFile = "carnet.idx";

class JournalReader {
 public:
  // Where an entry's line begins: every kStride-th entry is marked.
  static constexpr int kStride = 256;
  // A journal line is short (under 700 bytes as the suite writes it); a longer one is no line
  // of the journal and is passed over without being held.
  static constexpr std::size_t kLongestLine = 4096;
  // The journal is indexed on the disk from this length on; a shorter one reads at once.
  static constexpr std::uint64_t kIndexedFrom = 1 << 20;
  // How many of its skipped lines a reading keeps to tell.
  static constexpr std::size_t kKeptSkipped = 16;

  explicit JournalReader(Console& console);
  ~JournalReader();
  JournalReader(const JournalReader&) = delete;
  JournalReader& operator=(const JournalReader&) = delete;

  // True when something named carnet.dat is in the folder (a file or anything else).
  bool exists() const { return exists_; }
  // The entries, numbered 1 to count().
  int count() const { return count_; }
  // The number of the newest cast (not construction); 0 when there is none.
  int last_cast() const { return last_cast_; }
  // That the journal cannot be read, in French (code page 437), naming the file: "le carnet
  // carnet.dat est illisible."; empty when it reads. Set as well when it holds lines but none
  // of them is an entry.
  const std::string& fault() const { return fault_; }
  // Why, in a few words ("c'est un dossier, non un fichier"), and the whole sentence.
  const std::string& why() const { return why_; }
  std::string FaultInFull() const;
  // The same why in the language of the command's messages (UTF-8), from the forms of the
  // console's messages; empty when it reads.
  const std::string& why_in_language() const { return why_in_language_; }
  // What the person can do about the fault (code page 437), or empty.
  const std::string& remedy() const { return remedy_; }
  // The lines passed over (the first kKeptSkipped of them), and how many there were in all.
  const std::vector<SkippedLine>& skipped() const { return skipped_; }
  std::int64_t skipped_count() const { return skipped_count_; }
  // The journal as the notices see it: no entries, the skipped lines and the fault.
  Journal Summary() const;

  // Entry n, 1 to count(), read from its line alone; with_later_lines: the latest reading again
  // and note given it further down the journal too (which reads the journal from the entry to
  // its end). Nothing when n is out of range or the file fails.
  std::optional<JournalEntry> Entry(int n, bool with_later_lines = false);

  // The entries numbered in numbers (ascending), each with its latest reading again and note as
  // Entry(n, true) gives them, the rest of the journal read once for all of them. Empty when
  // one of them cannot be read.
  std::vector<JournalEntry> EntriesWithLaterLines(const std::vector<int>& numbers);

  // Calls found with the number of each entry whose question holds every word of words
  // (QuestionWords), oldest first; with every entry when words holds none. Only the lines that
  // may hold the words are parsed, and the entries of a stretch are counted by its marks.
  void Matching(std::string_view words, const std::function<void(int)>& found);

 private:
  struct Mark {
    std::uint64_t offset = 0;  // where the entry's line begins
    std::int64_t line = 0;     // its line number, from 1
  };
  class Scan;

  void Open(Console& console);
  void CatchUp(std::uint64_t from, std::int64_t line);
  bool LoadIndex(Console& console);
  void SaveIndex(Console& console) const;
  std::string Fingerprint(std::uint64_t length) const;
  void Skip(std::int64_t line, std::string fault);
  // The line codes of entry n (for a reading again found in the scan), when it is there.
  std::optional<std::string> CodesOf(int n);
  // Reads the journal again from its start, the index on the disk set aside.
  void ScanAgain();
  // The offsets of the entries of mark m's stretch, read once and kept for the next call.
  const std::vector<std::uint64_t>& Stretch(std::size_t m);
  // Reads them into stretch_; false when what is read there is not what the marks say.
  bool ReadStretch(std::size_t m);

  std::unique_ptr<OwnFileReader> file_;
  bool exists_ = false;
  std::string fault_;
  std::string why_;
  std::string why_in_language_;
  std::string remedy_;
  int count_ = 0;
  int last_cast_ = 0;
  std::uint64_t covered_ = 0;  // whole lines read, from the start
  std::int64_t lines_ = 0;     // the lines in them
  // Mark m: read from the index on the disk for the first stored_marks_, then from marks_.
  std::optional<Mark> MarkAt(std::size_t m);
  static std::optional<Mark> ParseMark(std::string_view text, std::uint64_t covered);
  std::size_t MarkCount() const { return stored_marks_ + marks_.size(); }
  std::vector<Mark> marks_;
  std::unique_ptr<OwnFileReader> index_;
  std::size_t stored_marks_ = 0;
  std::uint64_t stored_marks_at_ = 0;  // where they begin in the index
  std::vector<SkippedLine> skipped_;
  std::int64_t skipped_count_ = 0;
  std::string fingerprint_;  // of the covered length, as the index stores it
  // The codes of the latest entries met in the scan, for the readings again that follow them.
  std::vector<std::pair<int, std::string>> recent_codes_;
  bool scanning_ = false;       // in CatchUp: no reading again from the start
  bool index_doubted_ = false;  // a stretch found out of step with the index while scanning
  std::size_t stretch_mark_ = static_cast<std::size_t>(-1);
  std::vector<std::uint64_t> stretch_;
};

}  // namespace zorvan
