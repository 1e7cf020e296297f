// SPDX-License-Identifier: GPL-3.0-or-later
// The suite in a web page: the seven programs from the intro on, on the web console, with the
// files in the folder the page keeps in the browser.
#include <exception>
#include <optional>
#include <string>

#include "app/suite.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/devices/web/page_bridge.h"
#include "console/devices/web/web_device.h"
#include "console/ends.h"
#include "console/glyph_font.h"
#include "console/programs.h"
#include "console/utf8.h"
#include "web/page_readings.h"

namespace {

// Where the page's script mounts the browser's storage.
constexpr const char* kFilesFolder = "/zorvan";

// A message may quote a data file's code page 437 bytes: the page is given UTF-8.
std::string MessageText(const std::string& message) {
  return zorvan::DecodeUtf8(message) ? message : zorvan::Utf8FromCp437(message);
}

}  // namespace

int main() {
  using namespace zorvan;
  ProgramRegistry registry;
  RegisterSuite(registry);
  SuiteOutcome outcome;
  try {
    WebDevice device;
    ConsoleOptions options{kFilesFolder};
    options.blink = PageWantsSteadyBlink() ? Blink::kSteady : Blink::kBlinking;
    Console console(device, options);
    // A reading handed over in the page's address starts at once; else the titles.
    std::string first = "VORANDE";
    HandoverRecord record;
    if (std::optional<SharedReading> shared = SharedReadingOfPage()) {
      first = shared->program;
      record = shared->record;
    }
    // The titles read no file of the folder but their fonts: unless the folder may hold fonts
    // of its own, they start before the stored files are in it.
    if (first != "VORANDE" || PageFolderMayHold({kStartFonts.begin(), kStartFonts.end()})) {
      PageWaitForFiles();
    }
    outcome = RunSuite(console, registry, first, record);
  } catch (const RunStopped& stopped) {
    outcome = SuiteOutcome{};
    outcome.exit_status = stopped.exit_status;
    outcome.error_message = stopped.reason;
  } catch (const std::exception& error) {
    outcome = SuiteOutcome{};
    outcome.exit_status = 2;
    outcome.error_message = error.what();
  }
  if (outcome.exit_status == 0) {
    PageSuiteEnded();
  } else {
    PageConsoleError(MessageText(outcome.error_message));
  }
  return outcome.exit_status;
}
