// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a memory-image file loaded into a glyph font, then drawn: the image is taken
// or turned down with a ConsoleError, and drawing it anywhere on the screen, whole with
// PutBlock or letter by letter with DrawGlyphText, stays inside the block and the screen.
#include <algorithm>
#include <cstdlib>

#include "console/console.h"
#include "console/glyph_font.h"
#include "console/memory_image.h"
#include "fuzz/fuzz_device.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorvan::FuzzInput input(data, size);
  // Positions from -32768 to 32767, steps from -128 to 127, any first word.
  std::int16_t x = static_cast<std::int16_t>(input.Word());
  std::int16_t y = static_cast<std::int16_t>(input.Word());
  // A byte read as a signed step, -128 to 127.
  // NOLINTNEXTLINE(bugprone-signed-char-misuse)
  const auto dx = static_cast<std::int16_t>(static_cast<std::int8_t>(input.Byte()));
  // NOLINTNEXTLINE(bugprone-signed-char-misuse)
  const auto dy = static_cast<std::int16_t>(static_cast<std::int8_t>(input.Byte()));
  const int first = static_cast<std::int16_t>(input.Word());
  const std::string_view text = input.Text(input.Byte() % 16);
  const std::span<const std::uint8_t> file = input.Rest();

  static zorvan::GlyphFont font;
  std::fill(font.begin(), font.end(), 0);
  try {
    zorvan::CopyMemoryImage("FUZZ.FNT", file, font);
  } catch (const zorvan::ConsoleError&) {
    return 0;
  }
  zorvan::FuzzDevice device;
  zorvan::Console console(device, zorvan::ConsoleOptions{});
  console.SetScreenMode(zorvan::kGraphicsMode);
  try {
    console.PutBlock(x, y, font, first);
  } catch (const zorvan::ConsoleError&) {
  }
  try {
    zorvan::DrawGlyphText(console, text, x, y, dx, dy, font);
  } catch (const zorvan::ConsoleError&) {
  }
  for (std::uint8_t colour : console.CurrentScreen().pixels) {
    if (colour > 15) std::abort();
  }
  return 0;
}
