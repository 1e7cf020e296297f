// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a memory-image file on disk, loaded by the console into a block of any size and
// then drawn: the console takes it or turns it down with a ConsoleError naming the file, and
// what it draws stays inside the block and the screen.
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/glyph_font.h"
#include "fuzz/fuzz_device.h"
#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorvan::FuzzInput input(data, size);
  static const std::size_t kBlockWords[] = {0, 1, 2, 3, 146, zorvan::kGlyphFontWords, 5000};
  const std::uint8_t choice = input.Byte();
  const std::size_t words = kBlockWords[choice % (sizeof kBlockWords / sizeof kBlockWords[0])];
  const auto x = static_cast<std::int16_t>(input.Word());
  const auto y = static_cast<std::int16_t>(input.Word());
  const int first = input.Byte() % 40;
  zorvan::WriteFuzzFile("IMAGE.FNT", input.Rest());

  std::vector<std::uint16_t> block(words, 0);
  zorvan::FuzzDevice device;
  zorvan::ConsoleOptions options;
  options.dir = zorvan::FuzzFolder();
  zorvan::Console console(device, options);
  try {
    // Looked up in any letter case, as the programs name their files.
    console.LoadMemoryImage("image.fnt", block);
  } catch (const zorvan::ConsoleError& error) {
    if (std::string(error.what()).find("image.fnt") == std::string::npos) std::abort();
    return 0;
  }
  console.SetScreenMode(zorvan::kGraphicsMode);
  try {
    console.PutBlock(x, y, block, first);
  } catch (const zorvan::ConsoleError&) {
  }
  if (words == zorvan::kGlyphFontWords) {
    zorvan::GlyphFont font;
    std::copy(block.begin(), block.end(), font.begin());
    std::int16_t gx = x, gy = y;
    try {
      zorvan::DrawGlyphText(console, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", gx, gy, 24, 0, font);
    } catch (const zorvan::ConsoleError&) {
    }
  }
  for (std::uint8_t colour : console.CurrentScreen().pixels) {
    if (colour > 15) std::abort();
  }
  return 0;
}
