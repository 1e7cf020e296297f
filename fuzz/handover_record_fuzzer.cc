// SPDX-License-Identifier: GPL-3.0-or-later
// Any hand-over record into any program, with any keys after it: texts of any bytes and any
// length, numbers whole or not, huge, negative or not numbers at all. A program either runs
// with it or ends with a console error that says what is wrong; it never reads out of bounds.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "fuzz/suite_run.h"

namespace {

float FuzzNumber(zorvan::FuzzInput& input) {
  static const float kNumbers[] = {0,
                                   1,
                                   2,
                                   3,
                                   4,
                                   5,
                                   6,
                                   7,
                                   -1,
                                   0.5f,
                                   1e9f,
                                   -1e9f,
                                   std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::quiet_NaN()};
  const std::uint8_t choice = input.Byte();
  if (choice < sizeof kNumbers / sizeof kNumbers[0]) return kNumbers[choice];
  if (choice < 128) return static_cast<float>(choice % 16);
  const std::uint32_t bits = input.Word() | (static_cast<std::uint32_t>(input.Word()) << 16);
  float number;
  std::memcpy(&number, &bits, sizeof number);
  return number;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorvan::FuzzInput input(data, size);
  const char* program = zorvan::kSuitePrograms[input.Byte() % 7];
  zorvan::HandoverRecord record;
  record.LineCodes = input.Text(input.Byte() % 10);
  record.MutatedDigits = input.Text(input.Byte() % 10);
  record.PrimaryDigits = input.Text(input.Byte() % 10);
  record.MethodFlag = FuzzNumber(input);
  record.ChangeNumber = FuzzNumber(input);
  record.MutableCount = FuzzNumber(input);
  record.EffectiveLine = FuzzNumber(input);
  record.SoleLineFlag = FuzzNumber(input);
  std::vector<zorvan::ScriptedKey> keys;
  while (!input.Rest().empty() && keys.size() < 200) zorvan::AddFuzzKey(input, keys);
  zorvan::ClearFuzzFolder();
  const auto run = zorvan::RunWholeSuite(program, record, keys, zorvan::FuzzFolder());
  switch (run.outcome.exit_status) {
    case 0:
    case 3:
      break;
    case 2:
      if (run.outcome.error_message.empty()) std::abort();
      break;
    default:
      std::abort();
  }
  return 0;
}
