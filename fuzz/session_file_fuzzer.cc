// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as session.dat, read by the review (DAVRIN1) with any keys: it shows the cast and
// hands over to LUMERA1 with a record of six line codes and the digits they give, or says the
// file holds no cast and hands over to the menu. It never ends with a console error.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/console.h"
#include "console/lines.h"
#include "fuzz/fuzz_device.h"
#include "fuzz/fuzz_input.h"
#include "review/davrin1.h"

namespace {

// A folder of this process for session.dat, removed at exit; never destroyed before that, so
// the exit handler can still name it.
const std::filesystem::path& Folder() {
  static const std::filesystem::path* folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "session-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    auto* path = new std::filesystem::path(pattern);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Folder(), ignored);
    });
    return path;
  }();
  return *folder;
}

bool IsCastRecord(const zorvan::HandoverRecord& record) {
  if (record.LineCodes.size() != 6) return false;
  for (char code : record.LineCodes) {
    if (!zorvan::IsLineCode(code)) return false;
  }
  return record.PrimaryDigits == zorvan::PrimaryDigitsOf(record.LineCodes) &&
         record.MutatedDigits.size() == 6;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorvan::FuzzInput input(data, size);
  // The keys first: a count, then that many bytes (a 0 takes the next byte with it).
  zorvan::FuzzDevice device;
  for (int n = input.Byte() % 16; n > 0; --n) {
    const char key = static_cast<char>(input.Byte());
    device.keys.push_back(key == 0 ? std::string{'\0', static_cast<char>(input.Byte())}
                                   : std::string(1, key));
  }
  const auto file = input.Rest();
  {
    std::ofstream out(Folder() / "session.dat", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
  }
  zorvan::Console console(device, zorvan::ConsoleOptions{Folder()});
  try {
    zorvan::RunDavrin1(console);
  } catch (const zorvan::HandOverSignal& handover) {
    const bool to_reading = handover.to == "LUMERA1" && handover.keep == zorvan::Keep::kYes &&
                            IsCastRecord(console.Record());
    const bool to_menu = handover.to == "MELUSOR" && handover.keep == zorvan::Keep::kNo;
    if (!to_reading && !to_menu) std::abort();
  } catch (const zorvan::RunStopped&) {
    // The keys ran out before the hand-over.
  } catch (const zorvan::ConsoleError&) {
    std::abort();
  }
  return 0;
}
