// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets of the consultations chosen in the suite's folder, made without a person: what
// `zorvan --export` writes, and what the web page saves.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/lines.h"
#include "export/consultation.h"
#include "export/sheet.h"

namespace zorvan {

// Lines of the journal that could not be read are told in notices (UTF-8), even when the
// sheets cannot be made. Throws ConsoleError saying what is missing or cannot be read.
SheetDocument SheetsOfFolder(const ConsoleOptions& folder, const EntrySelection& entries,
                             const std::optional<HandoverRecord>& record,
                             std::vector<std::string>& notices);

}  // namespace zorvan
