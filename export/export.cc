// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/export.h"

#include <algorithm>
#include <cctype>

#include "console/ends.h"
#include "console/replacing_write.h"
#include "export/appendix.h"
#include "export/book_bytes.h"
#include "export/consultation.h"
#include "export/folder_sheets.h"
#include "export/recording_device.h"
#include "export/screen_notes.h"
#include "export/sheet.h"

namespace zorvan {

namespace {

// Turns an export request into one written file and reports the result, with ConsoleErrors turned
// into an outcome of status 2. The file's name picks the form, SheetsOfFolder makes the sheets,
// and on request each consultation's reading is run to add its screens and the book pages they
// cite. The whole document is then laid out in memory as HTML or text, with kScreensAppendix
// supplying the part after each sheet. Writing comes last, so an error while gathering leaves the
// target untouched.
std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The book of the folder when it holds one (a data set of its own), else the one built in.
std::string BookOf(Console& console) {
  if (auto own = console.ReadOwnFile("LIVRE.TXT")) return *own;
  return std::string(BookBytes());
}

// The reading's screens after each sheet, as --export-screens asks.
const SheetAppendix kScreensAppendix{
    [](const ReadingSheet& sheet, const std::string& id) {
      return AppendixHtml(sheet.screens, sheet.pages, id);
    },
    AppendixStyle,
    [](const ReadingSheet& sheet) { return AppendixText(sheet.screens, sheet.pages); },
};

}  // namespace

// Case is ignored and the last extension decides: "Carnet.HTM" is HTML, "carnet.html.txt" is text.
std::optional<DocumentForm> FormOfName(const std::filesystem::path& file) {
  const std::string extension = Lower(file.extension().string());
  if (extension == ".html" || extension == ".htm") return DocumentForm::kHtml;
  if (extension == ".txt") return DocumentForm::kText;
  return std::nullopt;
}

ExportOutcome ExportReading(const ExportRequest& request, const ProgramRegistry& registry) {
  ExportOutcome outcome;
  const std::optional<DocumentForm> form = FormOfName(request.file);
  // The name is tested before the folder is opened, so a wrong ending costs no reading and carries
  // no notices.
  if (!form) {
    const ConsoleError error(ConsoleErrorCode::kExportName, {request.file.string()});
    return {2, error.what(), error.code(), error.values(), {}};
  }
  SheetDocument document;
  try {
    document = SheetsOfFolder(request.folder, request.entries, request.record, outcome.notices);
    if (request.screens) {
      RecordingDevice device;
      Console console(device, request.folder);
      // The book is loaded after the first reading and kept for the sheets that follow.
      std::optional<std::string> book;
      for (ReadingSheet& sheet : document.sheets) {
        sheet.screens = RecordReading(request.folder, registry, sheet.consultation);
        if (!book) book = BookOf(console);
        for (const int number : CitedPages(sheet.screens)) {
          for (BookPage& page : PagesOfHexagram(*book, number)) {
            // Several cited hexagrams can lead to the same page. Pages are compared by number and
            // the first one found keeps its place, so a sheet shows no page twice.
            const bool shown =
                std::any_of(sheet.pages.begin(), sheet.pages.end(),
                            [&](const BookPage& other) { return other.number == page.number; });
            if (!shown) sheet.pages.push_back(std::move(page));
          }
        }
      }
    }
  } catch (const ConsoleError& error) {
    outcome.exit_status = 2;
    outcome.message = error.what();
    outcome.code = error.code();
    outcome.values = error.values();
    return outcome;
  }
  const std::string bytes = *form == DocumentForm::kHtml ? HtmlSheets(document, &kScreensAppendix)
                                                         : TextSheets(document, &kScreensAppendix);
  try {
    // A target that exists but is no regular file, such as a directory, is refused; a missing one
    // is fine. The error_code forms are used because the catch below takes ConsoleError alone, not
    // a filesystem_error.
    if (std::error_code error; std::filesystem::exists(request.file, error) &&
                               !std::filesystem::is_regular_file(request.file, error)) {
      throw ConsoleError(ConsoleErrorCode::kNotARegularFileToWrite,
                         {"\"" + request.file.string() + "\""});
    }
    WriteWholeFile(request.file, request.file.string(), bytes);
  } catch (const ConsoleError& error) {
    outcome.exit_status = 2;
    outcome.message = error.what();
    outcome.code = error.code();
    outcome.values = error.values();
  }
  return outcome;
}

}  // namespace zorvan
