// SPDX-License-Identifier: GPL-3.0-or-later
// Any terminal size (what a terminal reports, however absurd), any screen in either mode and
// any glyph texts on it: the terminal's frames hold no more cells than the screen or its
// picture at a whole scale needs, and painting one over another stays within them. Also any
// answer to the device attributes query, as the terminal's bytes.
#include <cstdlib>
#include <string>

#include "console/devices/terminal/frame_diff.h"
#include "console/devices/terminal/key_decoder.h"
#include "console/devices/terminal/sixel.h"
#include "console/devices/terminal/text_frame.h"
#include "console/screen.h"
#include "fuzz/fuzz_input.h"

namespace {

int FuzzExtent(zorvan::FuzzInput& input) {
  const std::uint8_t kind = input.Byte();
  const int word = input.Word();
  switch (kind % 4) {
    case 0:
      return word % 300;  // the sizes of real terminals
    case 1:
      return word;  // up to 65535
    case 2:
      return -word;
    default:
      return static_cast<int>(input.Word() | (static_cast<unsigned>(word) << 16));
  }
}

void FillScreen(zorvan::FuzzInput& input, zorvan::Screen& screen) {
  screen.mode = (input.Byte() & 1) ? zorvan::kGraphicsMode : zorvan::kTextMode;
  screen.typing = input.Byte() & 1;
  screen.row = 1 + input.Byte() % zorvan::kTextRows;
  screen.column = 1 + input.Byte() % zorvan::kTextColumns;
  for (auto& cell : screen.cells) {
    if (input.Rest().empty()) break;
    cell.ch = input.Byte();
    cell.attr = input.Byte();
  }
  for (std::size_t i = 0; i < screen.pixels.size() && !input.Rest().empty(); i += 997) {
    screen.pixels[i] = input.Byte() & 15;
  }
  for (int n = input.Byte() % 8; n > 0; --n) {
    zorvan::GlyphText glyph;
    glyph.x = static_cast<std::int16_t>(input.Word());
    glyph.y = static_cast<std::int16_t>(input.Word());
    glyph.width = input.Byte();
    glyph.height = input.Byte();
    glyph.kind = static_cast<zorvan::GlyphKind>(input.Byte() % 3);
    glyph.text = std::string(input.Text(input.Byte() % 8));
    glyph.words = std::string(input.Text(input.Byte() % 16));
    screen.glyphs.push_back(std::move(glyph));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorvan::FuzzInput input(data, size);
  const zorvan::TerminalSize first{FuzzExtent(input), FuzzExtent(input)};
  const zorvan::TerminalSize second{FuzzExtent(input), FuzzExtent(input)};
  const auto style =
      (input.Byte() & 1) ? zorvan::BlinkStyle::kRedraw : zorvan::BlinkStyle::kTerminal;
  const zorvan::BlinkPhase phase{(input.Byte() & 1) == 0, true};
  const std::string answer = "\x1b[?" + std::string(input.Text(input.Byte() % 32)) + "c";
  zorvan::Screen screen;
  FillScreen(input, screen);

  auto compose = [&](zorvan::TerminalSize terminal) {
    if (zorvan::TooSmall(terminal)) return zorvan::ComposeTooSmallFrame(terminal);
    if (screen.mode == zorvan::kGraphicsMode) {
      return zorvan::ComposeBlockFrame(screen, screen.pixels, terminal);
    }
    return zorvan::ComposeTextFrame(screen, terminal, style, phase);
  };
  // The picture in half blocks at the largest whole scale is at most 640x175 cells.
  constexpr std::size_t kMostCells = zorvan::kPixelWidth * (zorvan::kPixelHeight / 2);
  const zorvan::TermFrame one = compose(first);
  const zorvan::TermFrame two = compose(second);
  if (one.cells.size() > kMostCells || two.cells.size() > kMostCells) std::abort();
  // Painting reads only the cells the frames hold.
  const std::string whole = zorvan::PaintFrame(nullptr, one);
  const std::string changes = zorvan::PaintFrame(&one, two);
  if (whole.size() > 64 * kMostCells || changes.size() > 64 * kMostCells) std::abort();

  const zorvan::DecodedInput decoded =
      zorvan::DecodeInput(answer, zorvan::InputEnd::kNothingFollows);
  if (decoded.length == 0 || decoded.length > answer.size()) std::abort();
  if (decoded.kind == zorvan::DecodedInput::Kind::kDeviceAttributes) {
    zorvan::SpeaksSixel(decoded.attributes);
  }
  return 0;
}
