// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/consultation.h"

#include <cctype>
#include <cstdio>
#include <tuple>

#include "console/cp437.h"
#include "console/ends.h"
#include "export/recording_device.h"
#include "journal/journal.h"
#include "journal/journal_reader.h"
#include "review/stored_cast.h"

namespace zorvan {

namespace {

// The methods as the casting names them.
constexpr const char* kMethods[] = {
    "Méthode des Pièces ET traits Vieux mutables",
    "Méthode des Pièces ET Traits JEUNES mutables",
    "Méthode des BAGUETTES ET Traits Vieux mutables",
    "Méthode des BAGUETTES ET Traits JEUNES mutables",
};

// Spaces are the one character removed, at both ends; tabs and line ends stay. A text of nothing
// but spaces returns early as empty, because find_last_not_of would then have no position to give
// substr.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The entry's texts are held in CP437 and become UTF-8 here. Kind, program and method hang on the
// same test of the entry's kind, so a construction gets LUMERA2 and its method stays empty.
Consultation OfEntry(const JournalEntry& entry) {
  Consultation consultation;
  const bool cast = entry.kind == EntryKind::kCast;
  consultation.kind = cast ? "Tirage" : "Construction";
  consultation.stamp = Trimmed(Utf8FromCp437(entry.stamp));
  consultation.question = Utf8FromCp437(entry.question);
  consultation.note = Utf8FromCp437(entry.note);
  // The mask keeps the index within the four names: an option of 5 gives 5 & 3 = 1, the second.
  // Without an option the method stays empty and HtmlSheets leaves its line out.
  if (cast && entry.casting_option) consultation.method = kMethods[*entry.casting_option & 3];
  consultation.entry_number = entry.number;
  consultation.program = cast ? "LUMERA1" : "LUMERA2";
  consultation.record = entry.record;
  return consultation;
}

std::string DayText(const CalendarDay& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
  return text;
}

}  // namespace

// "Le 14-03-04, 9 heures 5'" gives the eight characters "14-03-04", read as day at 0, month at 3
// and year at 6, so 14 March 2004.
std::optional<CalendarDay> DayOfStamp(std::string_view stamp) {
  const std::size_t at = stamp.find("Le ");
  // Three characters of "Le " and eight of the date make eleven. Checking them first makes the
  // indexes up to 7 used below valid.
  if (at == std::string_view::npos || stamp.size() < at + 11) return std::nullopt;
  const std::string_view date = stamp.substr(at + 3, 8);
  auto two = [&](std::size_t i) -> int {
    // isdigit is undefined for negative values, which bytes above 127 have where char is signed,
    // hence the casts.
    if (!std::isdigit(static_cast<unsigned char>(date[i])) ||
        !std::isdigit(static_cast<unsigned char>(date[i + 1]))) {
      // -1 fails each range test below, so one bad digit rejects the whole date.
      return -1;
    }
    return (date[i] - '0') * 10 + (date[i + 1] - '0');
  };
  const int day = two(0);
  const int month = two(3);
  const int year = two(6);
  if (date[2] != '-' || date[5] != '-' || day < 1 || day > 31 || month < 1 || month > 12 ||
      year < 0) {
    return std::nullopt;
  }
  // The turn is at 80: 79 becomes 2079 and 80 becomes 1980.
  return CalendarDay{year < 80 ? 2000 + year : 1900 + year, month, day};
}

ChosenConsultations ChooseConsultations(Console& console, const EntrySelection& selection,
                                        const std::optional<HandoverRecord>& record) {
  ChosenConsultations chosen;
  // A record counts only when no entry, range or day was asked for. The journal is not opened on
  // this path, so there are no notices, and the entry number stays 0.
  if (record && !selection.one && !selection.Many()) {
    Consultation given;
    given.kind = "Enregistrement";
    given.program = "LUMERA1";
    given.record = *record;
    chosen.consultations.push_back(given);
    return chosen;
  }
  JournalReader journal(console);
  // A journal fault does not stop the choice here. It becomes a notice, and the code below goes on
  // with whatever count the reader gives.
  if (!journal.fault().empty()) {
    chosen.notices.push_back(Utf8FromCp437(journal.FaultInFull() + " " + journal.remedy()));
  }
  for (const SkippedLine& skipped : journal.skipped()) {
    chosen.notices.push_back("carnet.dat, ligne " + std::to_string(skipped.line) +
                             " passée : " + Utf8FromCp437(skipped.fault));
  }
  // The reader may list fewer skipped lines than it counted. With 25 counted and 20 listed, one
  // closing notice tells of the other 5.
  const std::int64_t untold =
      journal.skipped_count() - static_cast<std::int64_t>(journal.skipped().size());
  if (untold > 0) {
    chosen.notices.push_back("carnet.dat : " + std::to_string(untold) +
                             (untold == 1 ? " autre ligne passée" : " autres lignes passées"));
  }
  const int count = journal.count();
  // This builds the error and leaves the throw to the caller. When the journal has a reading
  // fault, that reason is told in place of the number of entries.
  auto holds = [&](const std::string& asked) {
    if (!journal.why_in_language().empty()) {
      return ConsoleError(ConsoleErrorCode::kEntryInUnreadableJournal,
                          {asked, journal.why_in_language()});
    }
    return ConsoleError(
        count == 1 ? ConsoleErrorCode::kEntryOutOfRangeOfOne : ConsoleErrorCode::kEntryOutOfRange,
        {asked, std::to_string(count)});
  };
  // Callers pass numbers already checked against count, so an entry that is not found means the
  // file changed after it was opened.
  auto entry_at = [&](int number) {
    const std::optional<JournalEntry> found = journal.Entry(number, /*with_later_lines=*/true);
    if (!found) throw ConsoleError(ConsoleErrorCode::kChangedWhileRead, {"\"carnet.dat\""});
    return *found;
  };
  if (selection.Many()) {
    // Without a range the loop runs from 1 to count, and not at all when the journal is empty.
    int first = 1;
    int last = count;
    if (selection.range) {
      std::tie(first, last) = *selection.range;
      // A range past the end is refused, not shortened: 3..12 in a journal of 10 entries throws.
      if (last > count) {
        throw holds("--entry=" + std::to_string(first) + ".." + std::to_string(last));
      }
    }
    // The entries chosen, then their later lines (readings again, notes) in one reading of the
    // rest of the journal for all of them.
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) {
      if (selection.since) {
        // The stamp is enough to decide here, so the later lines are left for the single reading
        // below.
        const std::optional<JournalEntry> found = journal.Entry(n);
        if (!found) throw ConsoleError(ConsoleErrorCode::kChangedWhileRead, {"\"carnet.dat\""});
        const std::optional<CalendarDay> day = DayOfStamp(Utf8FromCp437(found->stamp));
        // An entry whose stamp holds no date is left out when a day is given. The days compare by
        // year, then month, then day.
        if (!day || *day < *selection.since) continue;
      }
      numbers.push_back(n);
    }
    const std::vector<JournalEntry> entries = journal.EntriesWithLaterLines(numbers);
    if (entries.size() != numbers.size()) {
      throw ConsoleError(ConsoleErrorCode::kChangedWhileRead, {"\"carnet.dat\""});
    }
    // The numbers were gathered oldest first, so walking backwards puts the newest first, as the
    // table of contents announces.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      chosen.consultations.push_back(OfEntry(*it));
    }
    if (chosen.consultations.empty()) {
      if (!journal.why_in_language().empty()) {
        throw ConsoleError(ConsoleErrorCode::kNoConsultationInUnreadableJournal,
                           {journal.why_in_language()});
      }
      // With entries present and no day given, an empty result comes from the range alone and is
      // told in the same words as an empty journal.
      if (count == 0 || !selection.since) {
        throw ConsoleError(ConsoleErrorCode::kNoConsultationInEmptyJournal, {});
      }
      if (count == 1) {
        throw ConsoleError(ConsoleErrorCode::kNoConsultationSinceOfOne,
                           {DayText(*selection.since)});
      }
      throw ConsoleError(ConsoleErrorCode::kNoConsultationSince,
                         {std::to_string(count), DayText(*selection.since)});
    }
    return chosen;
  }
  if (selection.one) {
    const int entry = *selection.one;
    // With 10 entries, 1 to 10 and -10 to -1 are accepted; 0 names no entry.
    if (entry == 0 || entry > count || entry < -count)
      throw holds("--entry=" + std::to_string(entry));
    // Negative numbers count from the newest: with 10 entries, -1 gives 10 + (-1) + 1 = 10 and -10
    // gives 1.
    chosen.consultations.push_back(OfEntry(entry_at(entry > 0 ? entry : count + entry + 1)));
    return chosen;
  }
  if (count > 0) {
    chosen.consultations.push_back(OfEntry(entry_at(count)));
    return chosen;
  }
  const StoredCast cast = ReadStoredCast(console);
  if (cast.status != StoredCast::Status::kCast) {
    if (!journal.why_in_language().empty()) {
      throw ConsoleError(ConsoleErrorCode::kNoConsultationNorCast, {journal.why_in_language()});
    }
    throw ConsoleError(ConsoleErrorCode::kNoConsultation, {});
  }
  // The session's cast is put into a journal entry so that OfEntry converts its texts as it does
  // for the journal. Its record is rebuilt from the line codes.
  JournalEntry from_session;
  from_session.stamp = cast.record.CastStamp;
  from_session.question = cast.record.CastQuestion;
  from_session.line_codes = cast.record.CastLines;
  from_session.record = RecordWithEveryLine(from_session.line_codes);
  chosen.consultations.push_back(OfEntry(from_session));
  return chosen;
}

std::vector<Screen> RecordReading(const ConsoleOptions& folder, const ProgramRegistry& registry,
                                  const Consultation& consultation) {
  // Device and console are made anew for this call, so the screens returned belong to this reading
  // alone.
  RecordingDevice device;
  Console console(device, folder);
  const ProgramEntry reading = registry.Find(consultation.program);
  if (reading == nullptr) {
    throw ConsoleError(ConsoleErrorCode::kCannotStartReading, {"\"" + consultation.program + "\""});
  }
  // The reading receives nothing but the console, so the record and the program name must be in
  // place before it is called.
  console.Record() = consultation.record;
  console.SetProgramName(consultation.program);
  // Both signals are ordinary ends of a reading. Any other exception, such as a ConsoleError,
  // passes on to the caller and no screens are returned.
  try {
    reading(console);
  } catch (const HandOverSignal&) {
    // The reading is over when it hands over to the menu.
  } catch (const EndSignal&) {
  }
  console.CloseFile();
  return device.screens();
}

}  // namespace zorvan
