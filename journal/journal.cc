// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journal.h"

#include "console/cp437.h"
#include "console/ends.h"
#include "console/file_trouble.h"
#include "console/own_file.h"
#include "journal/journal_lines.h"
#include "journal/journal_reader.h"

namespace zorvan {

namespace {

// The journal of its lines, each taken as ClassifyJournalLine sees it.
class JournalBuilder {
 public:
  // Lines must come in file order, because entries are numbered by position and the later kinds
  // refer back to those numbers. A faulty line is recorded and passed over, so one bad line
  // doesn't cost the rest.
  void Take(int line_number, const WalkedLine& line) {
    ParsedLine parsed;
    switch (ClassifyJournalLine(line, parsed)) {
      case JournalLineKind::kBlank:
        return;
      case JournalLineKind::kFault:
        journal_.skipped.push_back({line_number, parsed.fault});
        return;
      case JournalLineKind::kEntry: {
        auto& entry = std::get<JournalEntry>(parsed.content);
        entry.number = static_cast<int>(journal_.entries.size()) + 1;
        journal_.entries.push_back(std::move(entry));
        return;
      }
      case JournalLineKind::kReadingAgain: {
        const auto& reading = std::get<ReadingAgain>(parsed.content);
        // A number of 0 becomes -1 and wraps to a huge index, so the one comparison with the size
        // turns it away too.
        const auto index = static_cast<std::size_t>(reading.number - 1);
        // The line codes must agree as well, so that a reading never replaces the record of a
        // different cast.
        if (index < journal_.entries.size() &&
            journal_.entries[index].line_codes == reading.record.LineCodes) {
          journal_.entries[index].record = reading.record;
        } else {
          journal_.skipped.push_back({line_number, "la relecture d'une entrée absente"_cp437});
        }
        return;
      }
      case JournalLineKind::kNote: {
        const auto& note = std::get<EntryNote>(parsed.content);
        const auto index = static_cast<std::size_t>(note.number - 1);
        if (index < journal_.entries.size()) {
          journal_.entries[index].note = note.text;
        } else {
          journal_.skipped.push_back({line_number, "la note d'une entrée absente"_cp437});
        }
        return;
      }
    }
  }
  Journal& journal() { return journal_; }

 private:
  Journal journal_;
};

}  // namespace

Journal ParseJournal(std::string_view bytes) {
  JournalBuilder builder;
  int line_number = 0;
  std::uint64_t offset = 0;
  while (!bytes.empty()) {
    ++line_number;
    const std::size_t end = bytes.find('\n');
    WalkedLine line;
    line.offset = offset;
    line.whole = end != std::string_view::npos;
    std::string_view text = bytes.substr(0, line.whole ? end : bytes.size());
    bytes.remove_prefix(line.whole ? end + 1 : bytes.size());
    // Counted before the '\r' is dropped, so offsets stay true to the bytes: after "ab\r\n" the
    // next line starts at 4.
    offset += text.size() + (line.whole ? 1 : 0);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    line.text = text;
    builder.Take(line_number, line);
  }
  return std::move(builder.journal());
}

Journal ReadJournal(Console& console) {
  OwnFileOpening opening = console.OpenOwnFile(kJournalFile);
  if (!opening.file) {
    // No file and no trouble means a journal not yet begun, which is empty rather than faulty.
    if (opening.fault.trouble == FileTrouble::kNone) return {};
    // The reader names what stands in the journal's place.
    return JournalReader(console).Summary();
  }
  JournalBuilder builder;
  LineWalker walker(*opening.file, 0, JournalReader::kLongestLine, opening.file->size());
  WalkedLine line;
  int line_number = 0;
  while (walker.Next(line)) builder.Take(++line_number, line);
  Journal journal = std::move(builder.journal());
  if (walker.failed()) {
    // Entries read before the failure are dropped, so a partial journal doesn't pass for the whole
    // one.
    journal.entries.clear();
    // A journal with neither entries nor skipped lines, such as one of blank lines, gets no fault.
    journal.fault = "le carnet carnet.dat est illisible : sa lecture a échoué."_cp437;
  } else if (journal.entries.empty() && !journal.skipped.empty()) {
    journal.fault =
        "le carnet carnet.dat est illisible : aucune de ses lignes n'est une consultation."_cp437;
  }
  return journal;
}

// Gives one row of at most 70 characters, or an empty text when there is nothing to report. A
// fault of the whole journal takes precedence over its skipped lines. Code page 437 has one byte
// per character, so cutting by bytes splits no letter.
std::string SkippedNotice(const Journal& journal) {
  constexpr std::size_t kLongest = 70;
  if (!journal.fault.empty()) return ("  Attention : "_cp437 + journal.fault).substr(0, 70);
  if (journal.skipped.empty()) return "";
  std::string notice;
  if (journal.skipped.size() == 1) {
    const SkippedLine& skipped = journal.skipped.front();
    notice = "  Carnet : ligne "_cp437 + std::to_string(skipped.line) + " passée, "_cp437 +
             skipped.fault + ".";
  } else {
    const std::string tail = " passées, illisibles."_cp437;
    notice = "  Carnet : lignes "_cp437;
    for (std::size_t i = 0; i < journal.skipped.size(); ++i) {
      const std::string number = (i == 0 ? "" : ", ") + std::to_string(journal.skipped[i].line);
      // The 3 keeps room for the dots. The opening takes 18 characters and the tail 21, leaving 28
      // for numbers: seven two-digit ones with their commas fill 26, an eighth would need 30, and
      // the row ends at 68 with the dots.
      if (notice.size() + number.size() + tail.size() + 3 > kLongest) {
        notice += "...";
        break;
      }
      notice += number;
    }
    notice += tail;
  }
  return notice.size() <= kLongest ? notice : notice.substr(0, kLongest);
}

std::vector<std::string> AddFailureRows(const ConsoleError& error) {
  std::string why = TroubleInFrench(error.file_fault().trouble);
  // A trouble without wording of its own is told as a failed write, so the row always gives a
  // reason.
  if (why.empty()) why = TroubleInFrench(FileTrouble::kWriteFailed);
  return {"  Le carnet n'a pas pu garder cette consultation :"_cp437, "  " + why + ".",
          "  Les consultations qu'il gardait déjà restent entières."_cp437};
}

void AddToJournal(Console& console, const JournalEntry& entry) {
  console.AppendLine(kJournalFile, EntryLine(entry));
}

void AddToJournal(Console& console, const ReadingAgain& reading) {
  console.AppendLine(kJournalFile, ReadingAgainLine(reading));
}

void AddToJournal(Console& console, const EntryNote& note) {
  console.AppendLine(kJournalFile, NoteLine(note));
}

// All entries go out in a single append, with line ends only between them: three entries hold two
// separators. An empty list returns before the file is touched.
void AddToJournal(Console& console, const std::vector<JournalEntry>& entries,
                  Console::LockWaiting waiting) {
  if (entries.empty()) return;
  std::string lines;
  for (const JournalEntry& entry : entries) {
    if (!lines.empty()) lines += "\r\n";
    lines += EntryLine(entry);
  }
  console.AppendLine(kJournalFile, lines, waiting);
}

// Three answers: true or false when the journal could be consulted, nullopt when it exists but has
// a fault, so the caller can tell "not there" from "not known".
std::optional<bool> JournalHoldsCast(Console& console, const JournalEntry& cast) {
  JournalReader reader(console);
  if (!reader.exists()) return false;
  if (!reader.fault().empty()) return std::nullopt;
  // The record and the note are left out of the comparison, since later lines of the journal can
  // change them for the same cast.
  auto same = [&](const std::optional<JournalEntry>& entry) {
    return entry && entry->kind == EntryKind::kCast && entry->line_codes == cast.line_codes &&
           entry->stamp == cast.stamp && entry->question == cast.question;
  };
  // Most often the newest cast; else one whose question holds the same words, read alone.
  if (reader.last_cast() > 0 && same(reader.Entry(reader.last_cast()))) return true;
  bool held = false;
  std::vector<int> candidates;
  // Matching only proposes numbers. They are gathered first, then each entry is read and compared
  // in full, from the last proposed back, until one agrees.
  reader.Matching(cast.question, [&](int n) { candidates.push_back(n); });
  for (auto it = candidates.rbegin(); it != candidates.rend() && !held; ++it) {
    held = same(reader.Entry(*it));
  }
  return held;
}

}  // namespace zorvan
