// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journal_lines.h"

#include <algorithm>
#include <cstring>

#include "console/cp437.h"

namespace zorvan {

namespace {

// Walks a range of a file line by line and sorts each line into a kind the journal knows. The
// walker makes sure its buffer reaches past the longest line, hands out a view into it and moves
// its offset to the next line; an overlong line is passed over through a second buffer. After a
// failed read the walk gives no more lines. The classifier looks at the walker's flags before it
// parses, and two tests of the first word let a scan leave lines unparsed.
constexpr std::size_t kPiece = 1 << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlankLine(std::string_view line) {
  // A loop, not find_first_not_of, which looks up each byte in the set with a call of its own.
  return std::ranges::all_of(line, [](char c) { return c == ' ' || c == '\t' || c == '\x1A'; });
}

}  // namespace

LineWalker::LineWalker(const OwnFileReader& file, std::uint64_t from, std::size_t longest,
                       std::uint64_t until, std::size_t piece)
    : file_(file),
      at_(from),
      longest_(longest),
      until_(std::min(until, file.size())),
      piece_size_(piece) {}

bool LineWalker::Hold(std::size_t wanted) {
  const std::uint64_t want_end = std::min<std::uint64_t>(until_, at_ + wanted);
  if (at_ >= buffer_offset_ && want_end <= buffer_offset_ + buffer_.size()) return true;
  // The read starts at at_, not at the buffer's end, so a line cut by the buffer's edge is held
  // again in one piece. Next has checked that at_ is below until_, so the subtraction cannot wrap.
  const std::size_t count = static_cast<std::size_t>(
      std::min<std::uint64_t>(until_ - at_, std::max(wanted, piece_size_)));
  if (!file_.ReadAt(at_, count, buffer_)) {
    failed_ = true;
    return false;
  }
  buffer_offset_ = at_;
  return true;
}

bool LineWalker::Next(WalkedLine& line) {
  if (failed_ || at_ >= until_) return false;
  line = WalkedLine{};
  line.offset = at_;
  // The two extra bytes are for CR LF. With a longest of 10, ten bytes and CR LF make 12 and fit;
  // eleven bytes and LF also make 12, but the text is then refused as too long.
  if (!Hold(longest_ + 2)) return false;
  std::string_view view(buffer_);
  view.remove_prefix(static_cast<std::size_t>(at_ - buffer_offset_));
  const std::string_view head = view.substr(0, longest_ + 2);
  const std::size_t end = head.find('\n');
  if (end != std::string_view::npos && end <= longest_ + 1) {
    std::string_view text = head.substr(0, end);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.size() <= longest_) {
      line.text = text;
      at_ += end + 1;
      line.end = at_;
      return true;
    }
  } else if (end == std::string_view::npos && head.size() <= longest_ &&
             at_ + head.size() == until_) {
    line.text = head;
    line.whole = false;
    at_ = until_;
    line.end = at_;
    return true;
  }
  // Too long: passed over to its line end, a piece at a time.
  line.too_long = true;
  for (;;) {
    if (!file_.ReadAt(at_, static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, until_ - at_)),
                      piece_)) {
      failed_ = true;
      return false;
    }
    // Without this test, a read that gives no bytes would leave at_ where it is and the loop would
    // not end.
    if (piece_.empty()) {
      line.whole = false;
      break;
    }
    const void* found = std::memchr(piece_.data(), '\n', piece_.size());
    if (found != nullptr) {
      at_ += static_cast<std::size_t>(static_cast<const char*>(found) - piece_.data()) + 1;
      break;
    }
    at_ += piece_.size();
    if (at_ >= until_) {
      line.whole = false;
      break;
    }
  }
  line.end = at_;
  return true;
}

JournalLineKind ClassifyJournalLine(const WalkedLine& line, ParsedLine& parsed) {
  parsed = ParsedLine{};
  if (line.too_long) {
    parsed.fault = "une ligne trop longue"_cp437;
    return JournalLineKind::kFault;
  }
  // Tested before the missing line end, so blanks left at the end of the file are no fault.
  if (IsBlankLine(line.text)) return JournalLineKind::kBlank;
  if (!line.whole) {
    parsed.fault = "une ligne inachevée"_cp437;
    return JournalLineKind::kFault;
  }
  // JournalReader searches this fault for "UTF-8" to choose its remedy, so the word must stay in
  // the text.
  if (line.offset == 0 && line.text.starts_with(kByteOrderMark)) {
    parsed.fault = "une marque UTF-8 en tête"_cp437;
    return JournalLineKind::kFault;
  }
  parsed = ParseJournalLine(line.text);
  if (std::holds_alternative<JournalEntry>(parsed.content)) return JournalLineKind::kEntry;
  if (std::holds_alternative<ReadingAgain>(parsed.content)) return JournalLineKind::kReadingAgain;
  if (std::holds_alternative<EntryNote>(parsed.content)) return JournalLineKind::kNote;
  return JournalLineKind::kFault;
}

bool MayBeEntryLine(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Only the start of the word is compared, so a damaged entry passes too; callers count or parse
  // the lines that do.
  if (text.starts_with('"')) text.remove_prefix(1);
  return text.starts_with("tirage") || text.starts_with("construction");
}

bool MayBeLaterLine(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (text.starts_with('"')) text.remove_prefix(1);
  return text.starts_with("lecture") || text.starts_with("note");
}

}  // namespace zorvan
