// SPDX-License-Identifier: GPL-3.0-or-later
// `zorvan --export=FILE`: the sheet of a consultation, or the journal as a book of sheets,
// written out without a person as FILE.html or FILE.txt; the reading's screens after each
// sheet when asked for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/lines.h"
#include "console/programs.h"
#include "export/consultation.h"

namespace zorvan {

struct ExportRequest {
  ConsoleOptions folder;       // the suite's folder: the journal, session.dat, data files
  std::filesystem::path file;  // ending in .html or .txt
  EntrySelection entries;
  bool screens = false;  // the screens of each reading as an appendix
  std::optional<HandoverRecord> record;
};

enum class DocumentForm { kHtml, kText };

// The form the file's name asks for; nothing for another ending.
std::optional<DocumentForm> FormOfName(const std::filesystem::path& file);

struct ExportOutcome {
  int exit_status = 0;                                // 0 written, 2 not (nothing is left behind)
  std::string message;                                // why not
  ConsoleErrorCode code = ConsoleErrorCode::kWorded;  // and its code and values
  std::vector<std::string> values;
  std::vector<std::string> notices;  // lines of the journal passed over (UTF-8)
};

ExportOutcome ExportReading(const ExportRequest& request, const ProgramRegistry& registry);

}  // namespace zorvan
