// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journal.h"

#include <cerrno>
#include <cstring>

#include "console/cp437.h"
#include "console/ends.h"
#include "console/file_append.h"

namespace zorvan {

namespace {

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\x1A") == std::string_view::npos;
}

}  // namespace

Journal ParseJournal(std::string_view bytes) {
  Journal journal;
  int line_number = 0;
  while (!bytes.empty()) {
    ++line_number;
    const std::size_t end = bytes.find('\n');
    const bool whole = end != std::string_view::npos;
    std::string_view line = bytes.substr(0, whole ? end : bytes.size());
    bytes.remove_prefix(whole ? end + 1 : bytes.size());
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (IsBlankLine(line)) continue;
    if (!whole) {
      journal.skipped.push_back({line_number, "une ligne inachevée"_cp437});
      break;
    }
    ParsedLine parsed = ParseJournalLine(line);
    if (auto* entry = std::get_if<JournalEntry>(&parsed.content)) {
      entry->number = static_cast<int>(journal.entries.size()) + 1;
      journal.entries.push_back(std::move(*entry));
    } else if (auto* reading = std::get_if<ReadingAgain>(&parsed.content)) {
      const auto index = static_cast<std::size_t>(reading->number - 1);
      if (index < journal.entries.size() &&
          journal.entries[index].line_codes == reading->record.LineCodes) {
        journal.entries[index].record = reading->record;
      } else {
        journal.skipped.push_back({line_number, "la relecture d'une entrée absente"_cp437});
      }
    } else {
      journal.skipped.push_back({line_number, parsed.fault});
    }
  }
  return journal;
}

Journal ReadJournal(Console& console) {
  try {
    const std::optional<std::string> bytes = console.ReadOwnFile(kJournalFile);
    if (!bytes) return {};
    return ParseJournal(*bytes);
  } catch (const ConsoleError&) {
    Journal journal;
    journal.fault = "le carnet carnet.dat est illisible."_cp437;
    return journal;
  }
}

std::string SkippedNotice(const Journal& journal) {
  constexpr std::size_t kLongest = 70;
  if (!journal.fault.empty()) return "  Attention : "_cp437 + journal.fault;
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
  // The console's message ends with the system's reason: "cannot write "carnet.dat": ...".
  const std::string message = error.what();
  const std::size_t colon = message.rfind(": ");
  const std::string reason = colon == std::string::npos ? message : message.substr(colon + 2);
  const struct {
    int code;
    const char* french;
  } kReasons[] = {
      {ENOSPC, "le disque est plein"},
      {EDQUOT, "le quota du disque est atteint"},
      {EFBIG, "le fichier a atteint sa taille limite"},
      {EACCES, "le droit d'écrire manque"},
      {EPERM, "le droit d'écrire manque"},
      {EROFS, "le disque est en lecture seule"},
      {EIO, "le disque a une erreur"},
  };
  const struct {
    std::string_view reason;
    const char* french;
  } kOwnReasons[] = {
      {kHeldByAnotherProgram, "un autre programme le tient et ne le rend pas"},
      {kLinkInItsPlace, "un lien tient la place de carnet.dat, et il n'est pas suivi"},
      {kNotARegularFile, "carnet.dat n'est pas un fichier ordinaire"},
  };
  std::string why = "l'écriture a échoué"_cp437;
  for (const auto& known : kReasons) {
    if (reason == std::strerror(known.code)) why = Cp437FromUtf8(known.french);
  }
  for (const auto& known : kOwnReasons) {
    if (reason == known.reason) why = Cp437FromUtf8(known.french);
  }
  return {"  Le carnet n'a pas pu garder cette consultation :"_cp437, "  " + why + ".",
          "  Les consultations qu'il gardait déjà restent entières."_cp437};
}

void AddToJournal(Console& console, const JournalEntry& entry) {
  console.AppendLine(kJournalFile, EntryLine(entry));
}

void AddToJournal(Console& console, const ReadingAgain& reading) {
  console.AppendLine(kJournalFile, ReadingAgainLine(reading));
}

}  // namespace zorvan
