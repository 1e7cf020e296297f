// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/folder_sheets.h"

#include "export/character_tables.h"
#include "export/recording_device.h"
#include "reading/reading_facts.h"

namespace zorvan {

// Opens the folder on a recording device, has the consultations chosen, and makes one sheet for
// each in the order chosen, handing the notices back through the parameter.
SheetDocument SheetsOfFolder(const ConsoleOptions& folder, const EntrySelection& entries,
                             const std::optional<HandoverRecord>& record,
                             std::vector<std::string>& notices) {
  SheetDocument document;
  document.book = entries.Many();
  RecordingDevice device;
  Console console(device, folder);
  ChosenConsultations chosen = ChooseConsultations(console, entries, record);
  notices = std::move(chosen.notices);
  // The tables are built once and shared by the sheets, so a whole journal does not build them
  // again for each entry.
  CharacterTables characters(folder.dir);
  for (const Consultation& consultation : chosen.consultations) {
    document.sheets.push_back(
        MakeSheet(consultation, GatherReadingFacts(console, consultation.record), characters));
  }
  return document;
}

}  // namespace zorvan
