// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the lines typed into the plain console, through the whole suite from the
// program the first byte names: every road ends at the farewell or at the end of the lines,
// never with a console error, and what the console writes holds no control byte but the line
// end, whatever was typed.
#include <cstdlib>
#include <sstream>
#include <string>

#include "console/devices/plain/plain_device.h"
#include "fuzz/suite_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorvan::FuzzInput input(data, size);
  const char* first = zorvan::kSuitePrograms[input.Byte() % 5];
  const auto rest = input.Rest();
  std::istringstream in{std::string(rest.begin(), rest.end())};
  std::ostringstream out;
  zorvan::PlainDevice device(in, out, zorvan::PlainOptions{});
  zorvan::ClearFuzzFolder();
  zorvan::ConsoleOptions options;
  options.dir = zorvan::FuzzFolder();
  zorvan::Console console(device, options);
  const zorvan::SuiteOutcome outcome =
      zorvan::RunSuite(console, zorvan::SuiteRegistry(), first, {});
  if (outcome.exit_status != 0 && outcome.exit_status != 3) std::abort();
  for (const char c : out.str()) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) std::abort();
  }
  return 0;
}
