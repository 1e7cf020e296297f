// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/consultation.h"

#include "console/cp437.h"
#include "console/ends.h"
#include "export/recording_device.h"
#include "journal/journal.h"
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

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

Consultation OfEntry(const JournalEntry& entry) {
  Consultation consultation;
  const bool cast = entry.kind == EntryKind::kCast;
  consultation.kind = cast ? "Tirage" : "Construction";
  consultation.stamp = Trimmed(Utf8FromCp437(entry.stamp));
  consultation.question = Utf8FromCp437(entry.question);
  if (cast && entry.casting_option) consultation.method = kMethods[*entry.casting_option & 3];
  consultation.entry_number = entry.number;
  consultation.program = cast ? "LUMERA1" : "LUMERA2";
  consultation.record = entry.record;
  return consultation;
}

}  // namespace

ChosenConsultation ChooseConsultation(Console& console, std::optional<int> entry,
                                      const std::optional<HandoverRecord>& record) {
  ChosenConsultation chosen;
  if (record && !entry) {
    chosen.consultation.kind = "Enregistrement";
    chosen.consultation.program = "LUMERA1";
    chosen.consultation.record = *record;
    return chosen;
  }
  const Journal journal = ReadJournal(console);
  if (!journal.fault.empty()) chosen.notices.push_back(Utf8FromCp437(journal.fault));
  for (const SkippedLine& skipped : journal.skipped) {
    chosen.notices.push_back("carnet.dat, ligne " + std::to_string(skipped.line) +
                             " passée : " + Utf8FromCp437(skipped.fault));
  }
  const auto count = static_cast<int>(journal.entries.size());
  if (entry) {
    if (*entry == 0 || *entry > count || *entry < -count) {
      throw ConsoleError(
          count == 1 ? ConsoleErrorCode::kEntryOutOfRangeOfOne : ConsoleErrorCode::kEntryOutOfRange,
          {std::to_string(*entry), std::to_string(count)});
    }
    const int index = *entry > 0 ? *entry - 1 : count + *entry;
    chosen.consultation = OfEntry(journal.entries[static_cast<std::size_t>(index)]);
    return chosen;
  }
  if (count > 0) {
    chosen.consultation = OfEntry(journal.entries.back());
    return chosen;
  }
  const StoredCast cast = ReadStoredCast(console);
  if (cast.status != StoredCast::Status::kCast) {
    throw ConsoleError(ConsoleErrorCode::kNoConsultation, {});
  }
  JournalEntry from_session;
  from_session.stamp = cast.record.CastStamp;
  from_session.question = cast.record.CastQuestion;
  from_session.line_codes = cast.record.CastLines;
  from_session.record = RecordWithEveryLine(from_session.line_codes);
  chosen.consultation = OfEntry(from_session);
  return chosen;
}

std::vector<Screen> RecordReading(const ConsoleOptions& folder, const ProgramRegistry& registry,
                                  const Consultation& consultation) {
  RecordingDevice device;
  Console console(device, folder);
  const ProgramEntry reading = registry.Find(consultation.program);
  if (reading == nullptr) {
    throw ConsoleError(ConsoleErrorCode::kCannotStartReading, {"\"" + consultation.program + "\""});
  }
  console.Record() = consultation.record;
  console.SetProgramName(consultation.program);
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
