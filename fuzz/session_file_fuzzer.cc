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
#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/review_fuzz.h"
#include "review/davrin1.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorvan::FuzzInput input(data, size);
  // The keys first: a count, then that many bytes (a 0 takes the next byte with it).
  zorvan::FuzzDevice device;
  zorvan::TakeFuzzKeys(input, device);
  const auto file = input.Rest();
  {
    std::ofstream out(zorvan::FuzzFolder() / "session.dat", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
  }
  zorvan::Console console(device, zorvan::ConsoleOptions{zorvan::FuzzFolder()});
  try {
    zorvan::RunDavrin1(console);
  } catch (const zorvan::HandOverSignal& handover) {
    const bool to_reading = handover.to == "LUMERA1" && handover.keep == zorvan::Keep::kYes &&
                            zorvan::IsCastRecord(console.Record());
    const bool to_menu = handover.to == "MELUSOR" && handover.keep == zorvan::Keep::kNo;
    if (!to_reading && !to_menu) std::abort();
  } catch (const zorvan::RunStopped&) {
    // The keys ran out before the hand-over.
  } catch (const zorvan::ConsoleError&) {
    std::abort();
  }
  return 0;
}
