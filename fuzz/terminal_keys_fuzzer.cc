// Any bytes a terminal sends, whole or as they come: every key decoded is one code page 437
// byte or two with the first 0, the decoder takes at least one byte a key and accounts for
// every byte once nothing more may follow, and the bytes split anywhere decode to the same keys.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/devices/terminal/key_decoder.h"

namespace {

using zorvan::DecodedInput;
using zorvan::InputEnd;

void Check(const zorvan::DecodedRun& run, std::string_view bytes) {
  std::size_t taken = 0;
  for (const DecodedInput& input : run.inputs) {
    if (input.kind == DecodedInput::Kind::kIncomplete || input.length == 0) std::abort();
    if (input.kind == DecodedInput::Kind::kKey) {
      const std::string& key = input.key;
      if (!(key.size() == 1 || (key.size() == 2 && key[0] == '\0'))) std::abort();
    }
    taken += input.length;
  }
  if (taken != run.consumed || run.consumed > bytes.size()) std::abort();
}

// The keys of the bytes fed in two parts, as a read from the terminal may cut them.
std::vector<DecodedInput> KeysInTwoParts(std::string_view bytes, std::size_t cut) {
  std::string pending(bytes.substr(0, cut));
  auto first = zorvan::DecodeAll(pending, InputEnd::kMoreMayFollow);
  pending.erase(0, first.consumed);
  pending += bytes.substr(cut);
  auto second = zorvan::DecodeAll(pending, InputEnd::kNothingFollows);
  first.inputs.insert(first.inputs.end(), second.inputs.begin(), second.inputs.end());
  return first.inputs;
}

std::vector<std::string> Keys(const std::vector<DecodedInput>& inputs) {
  std::vector<std::string> keys;
  for (const DecodedInput& input : inputs) {
    if (input.kind != DecodedInput::Kind::kIgnored) keys.push_back(input.key);
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t cut = data[0] % size;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  const auto more = zorvan::DecodeAll(bytes, InputEnd::kMoreMayFollow);
  Check(more, bytes);
  const auto whole = zorvan::DecodeAll(bytes, InputEnd::kNothingFollows);
  Check(whole, bytes);
  if (whole.consumed != bytes.size()) std::abort();

  // A sequence cut by a read waits for its end: the two parts give the keys the whole gives.
  // (An Esc followed by nothing for a moment is a key of its own, so only the cut inside a
  // sequence that is still waiting counts.)
  if (Keys(KeysInTwoParts(bytes, cut % (bytes.size() + 1))) != Keys(whole.inputs)) std::abort();
  return 0;
}
