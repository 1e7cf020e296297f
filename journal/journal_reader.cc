// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journal_reader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "console/cp437.h"
#include "journal/journal_lines.h"
#include "journal/question_words.h"

namespace zorvan {

namespace {

constexpr std::size_t kRecentCodes = 64;
constexpr std::size_t kFingerprintBytes = 4096;
constexpr std::string_view kIndexHeading = "zorvan carnet.idx 3";
// A mark as the index stores it, of a fixed length so that mark m is read alone: its offset and
// its line number, in 16 hexadecimal digits each, a blank between, and CR LF.
constexpr std::size_t kMarkBytes = 35;

// A digest of the marks, eight bytes at a time, so that the index's marks are checked whole
// without each being read: a mark edited or damaged sets the index aside.
std::string MarksDigest(std::string_view bytes) {
  std::uint64_t hash = 0x243F6A8885A308D3ull ^ bytes.size();
  while (bytes.size() >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data(), 8);
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    hash ^= hash >> 29;
    bytes.remove_prefix(8);
  }
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string MarkText(std::uint64_t offset, std::int64_t line) {
  char text[kMarkBytes + 1];
  std::snprintf(text, sizeof text, "%016llx %016llx\r\n", static_cast<unsigned long long>(offset),
                static_cast<unsigned long long>(line));
  return text;
}
constexpr std::uint64_t kLongestIndex = 64 << 20;

// FNV-1a, 64 bits.
std::uint64_t Hash(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string TroubleRemedy(FileTrouble trouble) {
  switch (trouble) {
    case FileTrouble::kLink:
      return "Mettez le fichier lui-même à la place du lien."_cp437;
    case FileTrouble::kFolder:
    case FileTrouble::kNotAFile:
      return "Déplacez-le : le ZORVAN commencera un carnet neuf."_cp437;
    case FileTrouble::kNoRightToRead:
      return "Rendez-le lisible (chmod u+rw carnet.dat)."_cp437;
    default:
      break;
  }
  return "Copiez-le ailleurs s'il le peut encore, et vérifiez le disque."_cp437;
}

bool ParseUnsigned(std::string_view text, std::uint64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseSigned(std::string_view text, std::int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// The blank-separated words of a line, at most count of them; the last holds the rest.
std::vector<std::string_view> Fields(std::string_view line, std::size_t count) {
  std::vector<std::string_view> fields;
  while (!line.empty() && fields.size() + 1 < count) {
    const std::size_t blank = line.find(' ');
    fields.push_back(line.substr(0, blank));
    if (blank == std::string_view::npos) return fields;
    line.remove_prefix(blank + 1);
  }
  if (!line.empty()) fields.push_back(line);
  return fields;
}

}  // namespace

JournalReader::JournalReader(Console& console) { Open(console); }
JournalReader::~JournalReader() = default;

void JournalReader::Open(Console& console) {
  OwnFileOpening opening = console.OpenOwnFile(kJournalFile);
  if (opening.fault.trouble != FileTrouble::kNone) {
    exists_ = true;
    why_ = TroubleInFrench(opening.fault.trouble);
    remedy_ = TroubleRemedy(opening.fault.trouble);
    fault_ = "le carnet carnet.dat est illisible."_cp437;
    why_in_language_ = TroubleInLanguage(opening.fault);
    return;
  }
  if (!opening.file) return;
  exists_ = true;
  file_ = std::move(opening.file);
  const bool indexed = file_->size() >= kIndexedFrom;
  const bool loaded = indexed && LoadIndex(console);
  const std::int64_t lines_before = lines_;
  CatchUp(covered_, lines_);
  if (index_doubted_) {
    index_doubted_ = false;
    ScanAgain();
  }
  // The index is written again when it gains a mark (once every kStride entries), or when the
  // lines read past it pass what a stretch holds: until then a run reads the few lines added
  // since, cheaper than writing the index after every consultation.
  if (indexed && (!loaded || !marks_.empty() || lines_ - lines_before > 2 * kStride)) {
    SaveIndex(console);
  }
  // A line still being written, or cut short, is told but left out of what the index covers.
  LineWalker walker(*file_, covered_, kLongestLine, file_->size());
  WalkedLine line;
  ParsedLine parsed;
  if (walker.Next(line) && ClassifyJournalLine(line, parsed) == JournalLineKind::kFault) {
    Skip(lines_ + 1, parsed.fault);
  }
  if (walker.failed() || !why_.empty()) {
    why_ = TroubleInFrench(FileTrouble::kReadFailed);
    remedy_ = TroubleRemedy(FileTrouble::kReadFailed);
    why_in_language_ = TroubleInLanguage({FileTrouble::kReadFailed, 0});
  } else if (count_ == 0 && skipped_count_ > 0) {
    // One line: what is wrong with it; more: that none of them is one.
    why_ = skipped_count_ == 1 ? skipped_.front().fault
                               : "aucune de ses lignes n'est une consultation"_cp437;
    why_in_language_ = MessageInLanguage(
        ConsoleErrorCode::kJournalHoldsNoEntry,
        {std::to_string(skipped_.front().line), Utf8FromCp437(skipped_.front().fault)});
    remedy_ = !skipped_.empty() && skipped_.front().fault.find("UTF-8") != std::string::npos
                  ? "Un éditeur l'a réécrit : enregistrez-le sans marque UTF-8."_cp437
                  : "Déplacez-le : le ZORVAN commencera un carnet neuf."_cp437;
  } else if (count_ == std::numeric_limits<int>::max()) {
    why_ = "il est plein, il ne peut compter plus de consultations"_cp437;
    why_in_language_ = MessageInLanguage(ConsoleErrorCode::kJournalFull, {});
    remedy_ = "Déplacez-le : le ZORVAN commencera un carnet neuf."_cp437;
    fault_ = "le carnet carnet.dat est plein."_cp437;
  }
  if (!why_.empty() && fault_.empty()) fault_ = "le carnet carnet.dat est illisible."_cp437;
}

void JournalReader::Skip(std::int64_t line, std::string fault) {
  ++skipped_count_;
  if (skipped_.size() < kKeptSkipped) {
    skipped_.push_back(
        {static_cast<int>(std::min<std::int64_t>(line, std::numeric_limits<int>::max())),
         std::move(fault)});
  }
}

void JournalReader::CatchUp(std::uint64_t from, std::int64_t line_number) {
  scanning_ = true;
  LineWalker walker(*file_, from, kLongestLine, file_->size());
  WalkedLine line;
  ParsedLine parsed;
  while (walker.Next(line)) {
    if (!line.whole) break;  // left for the last look, above
    ++line_number;
    covered_ = line.end;
    lines_ = line_number;
    switch (ClassifyJournalLine(line, parsed)) {
      case JournalLineKind::kBlank:
        break;
      case JournalLineKind::kFault:
        Skip(line_number, parsed.fault);
        break;
      case JournalLineKind::kEntry: {
        if (count_ == std::numeric_limits<int>::max()) {
          Skip(line_number, "une entrée au-delà du nombre limite"_cp437);
          break;
        }
        const auto& entry = std::get<JournalEntry>(parsed.content);
        if (count_ % kStride == 0) marks_.push_back({line.offset, line_number});
        ++count_;
        if (stretch_mark_ == MarkCount() - 1) stretch_mark_ = static_cast<std::size_t>(-1);
        if (entry.kind == EntryKind::kCast) last_cast_ = count_;
        if (recent_codes_.size() == kRecentCodes) recent_codes_.erase(recent_codes_.begin());
        recent_codes_.emplace_back(count_, entry.line_codes);
        break;
      }
      case JournalLineKind::kReadingAgain: {
        const auto& reading = std::get<ReadingAgain>(parsed.content);
        const std::optional<std::string> codes =
            reading.number <= count_ ? CodesOf(reading.number) : std::nullopt;
        if (!codes || *codes != reading.record.LineCodes) {
          Skip(line_number, "la relecture d'une entrée absente"_cp437);
        }
        break;
      }
      case JournalLineKind::kNote:
        if (std::get<EntryNote>(parsed.content).number > count_) {
          Skip(line_number, "la note d'une entrée absente"_cp437);
        }
        break;
    }
  }
  if (walker.failed()) why_ = TroubleInFrench(FileTrouble::kReadFailed);
  scanning_ = false;
}

std::optional<std::string> JournalReader::CodesOf(int n) {
  for (auto it = recent_codes_.rbegin(); it != recent_codes_.rend(); ++it) {
    if (it->first == n) return it->second;
  }
  const std::optional<JournalEntry> entry = Entry(n);
  if (!entry) return std::nullopt;
  return entry->line_codes;
}

std::optional<JournalReader::Mark> JournalReader::ParseMark(std::string_view text,
                                                            std::uint64_t covered) {
  if (text.size() != kMarkBytes || text[16] != ' ' || !text.ends_with("\r\n")) return std::nullopt;
  // Sixteen small hexadecimal digits, by hand: the marks are all read when the index is.
  const auto hex = [](std::string_view digits, std::uint64_t& value) {
    value = 0;
    for (const char c : digits) {
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return false;
      value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return true;
  };
  Mark mark;
  std::uint64_t line = 0;
  if (!hex(text.substr(0, 16), mark.offset) || !hex(text.substr(17, 16), line) ||
      mark.offset >= covered || line > static_cast<std::uint64_t>(INT64_MAX)) {
    return std::nullopt;
  }
  mark.line = static_cast<std::int64_t>(line);
  return mark;
}

std::optional<JournalReader::Mark> JournalReader::MarkAt(std::size_t m) {
  if (m >= stored_marks_) return marks_.at(m - stored_marks_);
  std::string text;
  if (!index_ || !index_->ReadAt(stored_marks_at_ + m * kMarkBytes, kMarkBytes, text)) {
    return std::nullopt;
  }
  return ParseMark(text, covered_);
}

void JournalReader::ScanAgain() {
  count_ = 0;
  last_cast_ = 0;
  covered_ = 0;
  lines_ = 0;
  marks_.clear();
  index_.reset();
  stored_marks_ = 0;
  skipped_.clear();
  skipped_count_ = 0;
  recent_codes_.clear();
  stretch_mark_ = static_cast<std::size_t>(-1);
  CatchUp(0, 0);
}

bool JournalReader::ReadStretch(std::size_t m) {
  stretch_.clear();
  const std::optional<Mark> mark = MarkAt(m);
  if (!mark) return false;
  const std::optional<Mark> next = m + 1 < MarkCount() ? MarkAt(m + 1) : std::nullopt;
  if (m + 1 < MarkCount() && !next) return false;
  // The index tells where the stretch begins and ends, and how many entries lie between: a
  // journal edited in its middle (the same length, the same first and last bytes) no longer
  // matches, and its entries are not given under the numbers of others.
  const std::uint64_t until = next ? next->offset : covered_;
  if (until <= mark->offset) return false;
  const int first = static_cast<int>(m) * kStride + 1;
  const auto in_stretch = static_cast<std::size_t>(std::min(kStride, count_ - first + 1));
  // The lines that can be entries, to the next mark: as many as the stretch has entries, each
  // one is (an entry always can be one); else each is parsed to know. The walk starts on the
  // line end before the mark, which shows the mark at the start of a line.
  LineWalker walker(*file_, mark->offset > 0 ? mark->offset - 1 : 0, kLongestLine, until);
  WalkedLine line;
  if (mark->offset > 0 && (!walker.Next(line) || line.end != mark->offset)) return false;
  while (walker.Next(line)) {
    if (line.whole && !line.too_long && MayBeEntryLine(line.text)) stretch_.push_back(line.offset);
  }
  if (walker.failed()) return false;
  if (stretch_.size() != in_stretch) {
    stretch_.clear();
    ParsedLine parsed;
    LineWalker again(*file_, mark->offset, kLongestLine, until);
    while (again.Next(line)) {
      if (ClassifyJournalLine(line, parsed) == JournalLineKind::kEntry) {
        stretch_.push_back(line.offset);
      }
    }
    if (again.failed()) return false;
  }
  return stretch_.size() == in_stretch && stretch_.front() == mark->offset;
}

const std::vector<std::uint64_t>& JournalReader::Stretch(std::size_t m) {
  if (stretch_mark_ == m) return stretch_;
  stretch_mark_ = static_cast<std::size_t>(-1);
  if (ReadStretch(m)) {
    stretch_mark_ = m;
    return stretch_;
  }
  stretch_.clear();
  if (scanning_) {
    // Told once the scan is over, which then reads the journal again from its start.
    index_doubted_ = true;
    return stretch_;
  }
  // The index does not match its journal: the journal is read again whole.
  ScanAgain();
  if (ReadStretch(m)) {
    stretch_mark_ = m;
  } else {
    stretch_.clear();
  }
  return stretch_;
}

std::optional<JournalEntry> JournalReader::Entry(int n, bool with_later_lines) {
  if (!file_ || n < 1 || n > count_) return std::nullopt;
  const auto m = static_cast<std::size_t>((n - 1) / kStride);
  const std::vector<std::uint64_t>& offsets = Stretch(m);
  const auto index = static_cast<std::size_t>((n - 1) % kStride);
  if (index >= offsets.size()) return std::nullopt;
  // The entry's line alone, read in a piece of its own length.
  LineWalker one(*file_, offsets[index], kLongestLine, covered_, kLongestLine + 2);
  WalkedLine line;
  ParsedLine parsed;
  if (!one.Next(line) || ClassifyJournalLine(line, parsed) != JournalLineKind::kEntry) {
    return std::nullopt;
  }
  JournalEntry entry = std::get<JournalEntry>(std::move(parsed.content));
  entry.number = n;
  if (!with_later_lines) return entry;
  LineWalker walker(*file_, line.end, kLongestLine, covered_);
  while (walker.Next(line)) {
    if (!line.whole || line.too_long || !MayBeLaterLine(line.text)) continue;
    const JournalLineKind kind = ClassifyJournalLine(line, parsed);
    if (kind == JournalLineKind::kReadingAgain) {
      const auto& reading = std::get<ReadingAgain>(parsed.content);
      if (reading.number == n && reading.record.LineCodes == entry.line_codes) {
        entry.record = reading.record;
      }
    } else if (kind == JournalLineKind::kNote) {
      const auto& note = std::get<EntryNote>(parsed.content);
      if (note.number == n) entry.note = note.text;
    }
  }
  return entry;
}

std::vector<JournalEntry> JournalReader::EntriesWithLaterLines(const std::vector<int>& numbers) {
  std::vector<JournalEntry> entries;
  std::vector<std::uint64_t> offsets;  // where each entry's line begins
  entries.reserve(numbers.size());
  offsets.reserve(numbers.size());
  for (const int n : numbers) {
    if (!entries.empty() && n <= entries.back().number) return {};
    std::optional<JournalEntry> entry = Entry(n);
    if (!entry) return {};
    const std::vector<std::uint64_t>& stretch =
        Stretch(static_cast<std::size_t>((n - 1) / kStride));
    const auto index = static_cast<std::size_t>((n - 1) % kStride);
    if (index >= stretch.size()) return {};
    offsets.push_back(stretch[index]);
    entries.push_back(std::move(*entry));
  }
  if (entries.empty()) return entries;
  // Which of the entries asked for has number n, if one has.
  const auto find = [&](int n) -> std::optional<std::size_t> {
    const auto it = std::lower_bound(numbers.begin(), numbers.end(), n);
    if (it == numbers.end() || *it != n) return std::nullopt;
    return static_cast<std::size_t>(it - numbers.begin());
  };
  LineWalker walker(*file_, offsets.front(), kLongestLine, covered_);
  WalkedLine line;
  ParsedLine parsed;
  while (walker.Next(line)) {
    if (!line.whole || line.too_long || !MayBeLaterLine(line.text)) continue;
    const JournalLineKind kind = ClassifyJournalLine(line, parsed);
    if (kind == JournalLineKind::kReadingAgain) {
      const auto& reading = std::get<ReadingAgain>(parsed.content);
      const std::optional<std::size_t> i = find(reading.number);
      if (i && line.offset > offsets[*i] && reading.record.LineCodes == entries[*i].line_codes) {
        entries[*i].record = reading.record;
      }
    } else if (kind == JournalLineKind::kNote) {
      const auto& note = std::get<EntryNote>(parsed.content);
      const std::optional<std::size_t> i = find(note.number);
      if (i && line.offset > offsets[*i]) entries[*i].note = note.text;
    }
  }
  return entries;
}

namespace {

// The third item of a line, as the item reader reads it, for a line with no line end of its own
// inside it; nothing for another.
std::optional<std::string_view> ThirdItem(std::string_view text) {
  if (std::ranges::any_of(text, [](char c) { return c == '\r' || c == '\n'; })) return std::nullopt;
  std::size_t pos = 0;
  for (int k = 0;; ++k) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    std::string_view item;
    if (pos < text.size() && text[pos] == '"') {
      const std::size_t begin = pos + 1;
      std::size_t end = text.find('"', begin);
      if (end == std::string_view::npos) end = text.size();
      item = text.substr(begin, end - begin);
      pos = std::min(end + 1, text.size());
    } else {
      std::size_t end = text.find(',', pos);
      if (end == std::string_view::npos) end = text.size();
      item = text.substr(pos, end - pos);
      while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
      pos = end;
    }
    if (k == 2) return item;
    pos = text.find(',', pos);
    if (pos == std::string_view::npos) return std::nullopt;
    ++pos;
  }
}

}  // namespace

void JournalReader::Matching(std::string_view words, const std::function<void(int)>& found) {
  const std::vector<std::string> wanted = QuestionWords(words);
  if (!file_) return;
  if (wanted.empty()) {
    for (int n = 1; n <= count_; ++n) found(n);
    return;
  }
  ParsedLine parsed;
  for (std::size_t m = 0; m < MarkCount(); ++m) {
    const std::optional<Mark> mark = MarkAt(m);
    const std::optional<Mark> next = m + 1 < MarkCount() ? MarkAt(m + 1) : std::nullopt;
    if (!mark || (m + 1 < MarkCount() && !next)) return;
    const std::uint64_t until = next ? next->offset : covered_;
    const int first = static_cast<int>(m) * kStride + 1;
    const int in_stretch = std::min(kStride, count_ - first + 1);
    // The lines that can be entries: as many as the stretch has entries, each one is, and only
    // its question need be read; else each is parsed to know.
    int candidates = 0;
    WalkedLine line;
    for (LineWalker walker(*file_, mark->offset, kLongestLine, until); walker.Next(line);) {
      if (line.whole && !line.too_long && MayBeEntryLine(line.text)) ++candidates;
    }
    const bool all_entries = candidates == in_stretch;
    int n = first;
    for (LineWalker walker(*file_, mark->offset, kLongestLine, until); walker.Next(line);) {
      if (!line.whole || line.too_long || !MayBeEntryLine(line.text)) continue;
      std::optional<std::string_view> question = all_entries ? ThirdItem(line.text) : std::nullopt;
      if (!question) {
        if (ClassifyJournalLine(line, parsed) != JournalLineKind::kEntry) continue;
        question = std::get<JournalEntry>(parsed.content).question;
      }
      if (MayHoldEveryWord(*question, wanted) && HoldsEveryWord(*question, wanted)) found(n);
      ++n;
    }
  }
}

std::string JournalReader::FaultInFull() const {
  if (why_.empty()) return "";
  // The fault's sentence, its why after it: "le carnet carnet.dat est illisible : ...".
  return fault_.substr(0, fault_.size() - 1) + " : " + why_ + ".";
}

Journal JournalReader::Summary() const {
  Journal journal;
  journal.skipped = skipped_;
  journal.fault = fault_;
  return journal;
}

// --- the index beside the journal ---

std::string JournalReader::Fingerprint(std::uint64_t length) const {
  std::string head;
  std::string tail;
  if (!file_->ReadAt(
          0, static_cast<std::size_t>(std::min<std::uint64_t>(length, kFingerprintBytes)), head)) {
    return "";
  }
  const std::uint64_t tail_from = length > kFingerprintBytes ? length - kFingerprintBytes : 0;
  if (!file_->ReadAt(tail_from, static_cast<std::size_t>(length - tail_from), tail)) return "";
  char text[40];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(Hash(head)),
                static_cast<unsigned long long>(Hash(tail)));
  return text;
}

bool JournalReader::LoadIndex(Console& console) {
  OwnFileOpening opening = console.OpenOwnFile(kJournalIndexFile);
  if (!opening.file || opening.file->size() > kLongestIndex) return false;
  LineWalker walker(*opening.file, 0, 1024, opening.file->size());
  WalkedLine line;
  if (!walker.Next(line) || line.text != kIndexHeading || !walker.Next(line)) return false;
  const std::vector<std::string_view> head = Fields(line.text, 7);
  std::uint64_t covered = 0;
  std::int64_t lines = 0, count = 0, last_cast = 0, skipped_count = 0;
  if (head.size() != 7 || !ParseUnsigned(head[0], covered) || !ParseSigned(head[1], lines) ||
      !ParseSigned(head[2], count) || !ParseSigned(head[3], last_cast) ||
      !ParseSigned(head[4], skipped_count) || count > std::numeric_limits<int>::max() ||
      last_cast > count || covered > file_->size() || head[5] != Fingerprint(covered)) {
    return false;
  }
  std::vector<SkippedLine> skipped;
  std::uint64_t marks_at = line.end;
  while (skipped.size() < kKeptSkipped && walker.Next(line)) {
    if (!line.whole || line.too_long || !line.text.starts_with("S ")) break;
    const std::vector<std::string_view> fields = Fields(line.text, 3);
    std::int64_t number = 0;
    if (fields.size() != 3 || !ParseSigned(fields[1], number) ||
        number > std::numeric_limits<int>::max()) {
      return false;
    }
    skipped.push_back({static_cast<int>(number), std::string(fields[2])});
    marks_at = line.end;
  }
  const auto marks = static_cast<std::uint64_t>((count + kStride - 1) / kStride);
  if (walker.failed() || opening.file->size() != marks_at + marks * kMarkBytes) return false;
  // The marks as they were written: their digest, of the whole block read in one piece. Each
  // mark is read again alone when it is needed.
  std::string block;
  if (!opening.file->ReadAt(marks_at, static_cast<std::size_t>(marks * kMarkBytes), block) ||
      block.size() != marks * kMarkBytes || MarksDigest(block) != head[6]) {
    return false;
  }
  covered_ = covered;
  lines_ = lines;
  count_ = static_cast<int>(count);
  last_cast_ = static_cast<int>(last_cast);
  skipped_count_ = skipped_count;
  skipped_ = std::move(skipped);
  index_ = std::move(opening.file);
  stored_marks_ = static_cast<std::size_t>(marks);
  stored_marks_at_ = marks_at;
  return true;
}

void JournalReader::SaveIndex(Console& console) const {
  // The marks the index held already, as they were, then the new ones.
  std::string marks;
  if (stored_marks_ > 0) {
    if (!index_->ReadAt(stored_marks_at_, stored_marks_ * kMarkBytes, marks) ||
        marks.size() != stored_marks_ * kMarkBytes) {
      return;
    }
  }
  for (const Mark& mark : marks_) marks += MarkText(mark.offset, mark.line);
  std::string bytes = std::string(kIndexHeading) + "\r\n";
  bytes += std::to_string(covered_) + " " + std::to_string(lines_) + " " + std::to_string(count_) +
           " " + std::to_string(last_cast_) + " " + std::to_string(skipped_count_) + " " +
           Fingerprint(covered_) + " " + MarksDigest(marks) + "\r\n";
  for (const SkippedLine& skipped : skipped_) {
    bytes += "S " + std::to_string(skipped.line) + " " + skipped.fault + "\r\n";
  }
  bytes += marks;
  try {
    // A convenience made again from the journal when lost: not synced.
    console.ReplaceOwnFile(kJournalIndexFile, bytes, /*synced=*/false);
  } catch (const ConsoleError&) {
    // A folder that cannot be written reads the journal through each time.
  }
}

}  // namespace zorvan
