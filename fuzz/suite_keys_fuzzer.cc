// SPDX-License-Identifier: GPL-3.0-or-later
// Any keys into the whole suite: named keys, accented letters, polls that find no key, from
// any of the programs a person starts. With the built-in data set every road ends at the
// farewell or when the keys run out, never with a console error.
#include <cstdlib>
#include <vector>

#include "fuzz/suite_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorvan::FuzzInput input(data, size);
  // The programs a person can start; the readings are reached through them.
  const char* first = zorvan::kSuitePrograms[input.Byte() % 5];
  std::vector<zorvan::ScriptedKey> keys;
  while (!input.Rest().empty() && keys.size() < 400) zorvan::AddFuzzKey(input, keys);
  zorvan::ClearFuzzFolder();
  const auto run = zorvan::RunWholeSuite(first, {}, keys, zorvan::FuzzFolder());
  if (run.outcome.exit_status != 0 && run.outcome.exit_status != 3) std::abort();
  return 0;
}
