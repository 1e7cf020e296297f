// SPDX-License-Identifier: GPL-3.0-or-later
// The consultation a document is written for: a journal entry, the last cast of session.dat,
// or a record given on the command line; and its reading, run on the recording device.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/programs.h"
#include "console/screen.h"

namespace zorvan {

struct Consultation {
  // UTF-8, as the document shows them.
  std::string kind;      // "Tirage", "Construction", "Enregistrement"
  std::string stamp;     // "Le 14-03-04, 9 heures 5'"; empty for a record given
  std::string question;  // casts only
  std::string note;      // the person's own note on the journal entry, or empty
  std::string method;    // the casting method, casts only
  int entry_number = 0;  // in the journal; 0 when not from it
  std::string program;   // the reading: LUMERA1 for a cast, LUMERA2 for a construction
  HandoverRecord record;
};

// Which journal entries: one (1 the oldest, -1 the newest), all of them, or those from first
// to last (1 the oldest); and of these only those cast on or after a day.
struct CalendarDay {
  int year = 0;
  int month = 0;
  int day = 0;
  auto operator<=>(const CalendarDay&) const = default;
};
struct EntrySelection {
  std::optional<int> one;
  bool all = false;
  std::optional<std::pair<int, int>> range;
  std::optional<CalendarDay> since;
  bool Many() const { return all || range || since; }
};

// The day of an entry's stamp ("Le 14-03-04, ..." is 14 March 2004; a two-digit year below 80
// is of this century, as the clock the stamps come from starts in 1980); nothing when the
// stamp holds no date.
std::optional<CalendarDay> DayOfStamp(std::string_view stamp);

// The consultations chosen, newest first for many. One: the entry, else the record, else the
// newest entry of the journal, else the cast of session.dat. Throws ConsoleError saying what
// is missing (an entry or a range the journal does not hold, an empty selection). Lines the
// journal could not read are told in notices (UTF-8).
struct ChosenConsultations {
  std::vector<Consultation> consultations;
  std::vector<std::string> notices;
};
ChosenConsultations ChooseConsultations(Console& console, const EntrySelection& selection,
                                        const std::optional<HandoverRecord>& record);

// The screens of the reading, in order, each as it stood when its key was awaited. Throws
// ConsoleError when the reading fails.
std::vector<Screen> RecordReading(const ConsoleOptions& folder, const ProgramRegistry& registry,
                                  const Consultation& consultation);

}  // namespace zorvan
