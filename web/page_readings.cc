// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script calls zorvan_sheet, zorvan_entries and zorvan_share between the program's
// waits; each leaves its text in one buffer, read with zorvan_made and zorvan_made_size.
#include "web/page_readings.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "console/console.h"
#include "console/console_error.h"
#include "export/consultation.h"
#include "export/folder_sheets.h"
#include "export/recording_device.h"
#include "export/sheet.h"

namespace {

// Where the page's script mounts the browser's storage.
constexpr const char* kFilesFolder = "/zorvan";

// What the last call made: a document, a list, a link, or why it could not.
std::string made;

// The values of the page's calls.
enum Answer { kMade = 0, kNoConsultation = 1, kFault = 2 };

zorvan::EntrySelection Selection(int entry) {
  zorvan::EntrySelection selection;
  if (entry != 0) selection.one = entry;
  return selection;
}

int Failed(const zorvan::ConsoleError& error) {
  made = error.what();
  return error.code() == zorvan::ConsoleErrorCode::kNoConsultation ? kNoConsultation : kFault;
}

}  // namespace

// clang-format off
// The address's fragment without its '#': its size in UTF-8 bytes, then its bytes (zero-closed).
EM_JS(int, zorvan_page_fragment_size, (),
      { return lengthBytesUTF8(window.location.hash.slice(1)); });

EM_JS(void, zorvan_page_fragment, (char* text, int size),
      { stringToUTF8(window.location.hash.slice(1), text, size); });

EM_JS(void, zorvan_page_share_refused, (const char* reason),
      { Module.zorvanPage.shareRefused(UTF8ToString(reason)); });

EM_JS(void, zorvan_page_share_opened, (const char* program, const char* question),
      { Module.zorvanPage.shareOpened(UTF8ToString(program), UTF8ToString(question)); });
// clang-format on

extern "C" {

// The sheet of journal entry `entry` (1 the oldest, -1 the newest), or of the last consultation
// for 0, as `zorvan --export=fiche.html` writes it.
EMSCRIPTEN_KEEPALIVE int zorvan_sheet(int entry) {
  try {
    std::vector<std::string> notices;
    made = zorvan::HtmlSheets(zorvan::SheetsOfFolder(zorvan::ConsoleOptions{kFilesFolder},
                                                     Selection(entry), std::nullopt, notices));
    return kMade;
  } catch (const zorvan::ConsoleError& error) {
    return Failed(error);
  } catch (const std::exception& error) {
    made = error.what();
    return kFault;
  }
}

// The journal's entries, newest first, a line each: number, stamp, question (or kind), parted
// by tabs.
EMSCRIPTEN_KEEPALIVE int zorvan_entries() {
  try {
    zorvan::RecordingDevice device;
    zorvan::Console console(device, zorvan::ConsoleOptions{kFilesFolder});
    zorvan::EntrySelection every;
    every.all = true;
    made.clear();
    for (const zorvan::Consultation& consultation :
         zorvan::ChooseConsultations(console, every, std::nullopt).consultations) {
      made += std::to_string(consultation.entry_number) + "\t" + consultation.stamp + "\t" +
              (consultation.question.empty() ? consultation.kind : consultation.question) + "\n";
    }
    return kMade;
  } catch (const zorvan::ConsoleError& error) {
    return Failed(error);
  } catch (const std::exception& error) {
    made = error.what();
    return kFault;
  }
}

// The share link's fragment for journal entry `entry`, or for the last consultation for 0.
EMSCRIPTEN_KEEPALIVE int zorvan_share(int entry) {
  try {
    zorvan::RecordingDevice device;
    zorvan::Console console(device, zorvan::ConsoleOptions{kFilesFolder});
    const zorvan::Consultation consultation =
        zorvan::ChooseConsultations(console, Selection(entry), std::nullopt).consultations.at(0);
    made =
        zorvan::ShareFragment({consultation.program, consultation.record, consultation.question});
    return kMade;
  } catch (const zorvan::ConsoleError& error) {
    return Failed(error);
  } catch (const std::exception& error) {
    made = error.what();
    return kFault;
  }
}

EMSCRIPTEN_KEEPALIVE const char* zorvan_made() { return made.data(); }

EMSCRIPTEN_KEEPALIVE int zorvan_made_size() { return static_cast<int>(made.size()); }

}  // extern "C"

namespace zorvan {

std::optional<SharedReading> SharedReadingOfPage() {
  const int size = zorvan_page_fragment_size();
  if (size <= 0) return std::nullopt;
  std::string fragment(static_cast<std::size_t>(size) + 1, '\0');
  zorvan_page_fragment(fragment.data(), static_cast<int>(fragment.size()));
  fragment.resize(static_cast<std::size_t>(size));
  auto read = ReadShareFragment(fragment);
  if (auto* refusal = std::get_if<ShareRefusal>(&read)) {
    zorvan_page_share_refused(refusal->reason.c_str());
    return std::nullopt;
  }
  SharedReading& reading = std::get<SharedReading>(read);
  zorvan_page_share_opened(reading.program.c_str(), reading.question.c_str());
  return std::move(reading);
}

}  // namespace zorvan
