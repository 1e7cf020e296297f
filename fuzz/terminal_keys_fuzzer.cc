// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes a terminal sends decode to keys of one byte, two with the first 0, or the bytes of
// a character typed as several (œ as "oe", none of them 0), and every byte is taken; the bytes read
// in pieces (the first input byte sets where they are cut) give the same keys as read at once.
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/devices/terminal/key_decoder.h"

namespace {

using zorvan::DecodedInput;
using zorvan::InputEnd;

void Check(const DecodedInput& input) {
  if (input.length == 0) std::abort();
  if (input.kind == DecodedInput::Kind::kKey) {
    const std::string& key = input.key;
    const bool scan_key = key.size() == 2 && key[0] == '\0';
    const bool typed = !key.empty() && key.find('\0') == std::string::npos;
    if (!scan_key && !typed) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 7;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  const zorvan::DecodedRun whole = zorvan::DecodeAll(bytes, InputEnd::kNothingFollows);
  if (whole.consumed != bytes.size()) std::abort();
  for (const DecodedInput& input : whole.inputs) Check(input);

  std::vector<DecodedInput> pieces;
  std::string pending;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    pending += bytes.substr(at, piece);
    zorvan::DecodedRun run = zorvan::DecodeAll(pending, InputEnd::kMoreMayFollow);
    pending.erase(0, run.consumed);
    for (auto& input : run.inputs) pieces.push_back(std::move(input));
  }
  zorvan::DecodedRun rest = zorvan::DecodeAll(pending, InputEnd::kNothingFollows);
  for (auto& input : rest.inputs) pieces.push_back(std::move(input));
  if (pieces != whole.inputs) std::abort();
  return 0;
}
