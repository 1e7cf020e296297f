// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the journal carnet.dat: every entry read from it writes back as a line that reads
// back the same, and the review (DAVRIN1), paged with any keys, shows an entry and hands over to
// LUMERA1 with a record of six line codes and the digits they give, or says there is no cast and
// hands over to the menu. It never ends with a console error.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/console.h"
#include "console/lines.h"
#include "fuzz/fuzz_device.h"
#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/review_fuzz.h"
#include "journal/journal.h"
#include "review/davrin1.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorvan::FuzzInput input(data, size);
  // The keys first: a count, then that many bytes (a 0 takes the next byte with it, so the
  // paging keys come as they do from the keyboard).
  zorvan::FuzzDevice device;
  zorvan::TakeFuzzKeys(input, device);
  const auto file = input.Rest();
  const std::string bytes(reinterpret_cast<const char*>(file.data()), file.size());

  const zorvan::Journal journal = zorvan::ParseJournal(bytes);
  for (std::size_t i = 0; i < journal.entries.size(); ++i) {
    const zorvan::JournalEntry& entry = journal.entries[i];
    if (entry.number != static_cast<int>(i) + 1) std::abort();
    zorvan::Journal again = zorvan::ParseJournal(zorvan::EntryLine(entry) + "\r\n");
    if (again.entries.size() != 1 || !again.skipped.empty()) std::abort();
    again.entries[0].number = entry.number;
    // The entry's line does not hold its note: a note line of its own does.
    again.entries[0].note = entry.note;
    if (!(again.entries[0] == entry)) std::abort();
  }
  if (zorvan::SkippedNotice(journal).size() > 70) std::abort();

  std::error_code ignored;
  std::filesystem::remove(zorvan::FuzzFolder() / "session.dat", ignored);
  {
    std::ofstream out(zorvan::FuzzFolder() / "carnet.dat", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  zorvan::Console console(device, zorvan::ConsoleOptions{zorvan::FuzzFolder()});
  try {
    zorvan::RunDavrin1(console);
  } catch (const zorvan::HandOverSignal& handover) {
    const bool to_reading = handover.to == "LUMERA1" && handover.keep == zorvan::Keep::kYes &&
                            zorvan::IsCastRecord(console.Record());
    const bool to_menu =
        handover.to == "MELUSOR" && handover.keep == zorvan::Keep::kNo && journal.entries.empty();
    if (!to_reading && !to_menu) std::abort();
  } catch (const zorvan::RunStopped&) {
    // The keys ran out before the hand-over.
  } catch (const zorvan::ConsoleError&) {
    std::abort();
  }
  return 0;
}
