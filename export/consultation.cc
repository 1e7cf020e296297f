// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/consultation.h"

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
  consultation.note = Utf8FromCp437(entry.note);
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
  JournalReader journal(console);
  if (!journal.fault().empty()) {
    chosen.notices.push_back(Utf8FromCp437(journal.FaultInFull() + " " + journal.remedy()));
  }
  for (const SkippedLine& skipped : journal.skipped()) {
    chosen.notices.push_back("carnet.dat, ligne " + std::to_string(skipped.line) +
                             " passée : " + Utf8FromCp437(skipped.fault));
  }
  const std::int64_t untold =
      journal.skipped_count() - static_cast<std::int64_t>(journal.skipped().size());
  if (untold > 0) {
    chosen.notices.push_back("carnet.dat : " + std::to_string(untold) +
                             (untold == 1 ? " autre ligne passée" : " autres lignes passées"));
  }
  const int count = journal.count();
  if (entry) {
    if (*entry == 0 || *entry > count || *entry < -count) {
      if (!journal.why_in_english().empty()) {
        throw ConsoleError("--entry=" + std::to_string(*entry) +
                           ": the journal carnet.dat cannot be read: " + journal.why_in_english());
      }
      throw ConsoleError("--entry=" + std::to_string(*entry) + ": the journal carnet.dat holds " +
                         std::to_string(count) + (count == 1 ? " entry" : " entries"));
    }
    const int number = *entry > 0 ? *entry : count + *entry + 1;
    const std::optional<JournalEntry> found = journal.Entry(number, /*with_later_lines=*/true);
    if (!found) throw ConsoleError("cannot read \"carnet.dat\": it changed while it was read");
    chosen.consultation = OfEntry(*found);
    return chosen;
  }
  if (count > 0) {
    const std::optional<JournalEntry> found = journal.Entry(count, /*with_later_lines=*/true);
    if (!found) throw ConsoleError("cannot read \"carnet.dat\": it changed while it was read");
    chosen.consultation = OfEntry(*found);
    return chosen;
  }
  const StoredCast cast = ReadStoredCast(console);
  if (cast.status != StoredCast::Status::kCast) {
    if (!journal.why_in_english().empty()) {
      throw ConsoleError("no consultation to write out: the journal carnet.dat cannot be read (" +
                         journal.why_in_english() + "), and session.dat holds no cast");
    }
    throw ConsoleError(
        "no consultation to write out: neither carnet.dat nor session.dat holds one");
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
    throw ConsoleError("cannot start program \"" + consultation.program + "\"");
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
