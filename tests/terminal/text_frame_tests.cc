// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/terminal/text_frame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/devices/terminal/frame_diff.h"
#include "console/render.h"
#include "tests/console/fake_device.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::Utf8Of;
using zorvan::testing::operator""_dos;
using zorvan::testing::Cp437Byte;

namespace zorvan {
namespace {

using ::testing::HasSubstr;

// Both phases keep the second member true and differ in the first, the one that decides whether
// blinking cells show their character or a blank.
constexpr BlinkPhase kShown{true, true};
constexpr BlinkPhase kHidden{false, true};

// The characters of a frame's row, from column first on, count of them.
std::u32string Chars(const TermFrame& frame, int row, int first, int count) {
  std::u32string text;
  // Positions are counted from 0 here, while Locate counts from 1, so what is printed at Locate(3,
  // 5) is read back from row 2, column 4.
  for (int c = first; c < first + count; ++c) text += frame.At(row, c).ch;
  return text;
}

// Only the blanks on the right are cut: a centred picture keeps its left margin, so callers skip
// it with substr. That offset counts bytes, and matches columns only while the cells before it are
// blanks or other one-byte characters.
std::string Utf8Row(const TermFrame& frame, int row) {
  std::u32string text = Chars(frame, row, 0, frame.size.columns);
  while (!text.empty() && text.back() == U' ') text.pop_back();
  std::string utf8;
  for (char32_t ch : text) {
    // A character outside code page 437 becomes "?", so an unexpected one makes the comparison
    // fail instead of vanishing from the text.
    const auto byte = Cp437Byte(ch);
    utf8 += byte ? Utf8Of(std::string(1, static_cast<char>(*byte))) : "?";
  }
  return utf8;
}

// Tests print through a real Console on a fake device and compose frames from its current screen.
// The console is built from device_, so device_ must stay declared before it.
class TextFrame : public ::testing::Test {
 protected:
  FakeDevice device_;
  Console console_{device_, ConsoleOptions{}};
  const Screen& screen() { return console_.CurrentScreen(); }
};

TEST_F(TextFrame, TheCellsShowTheirCharactersInTheirColours) {
  console_.SetColor(7, 1);
  console_.ClearScreen();
  console_.Locate(3, 5);
  console_.PrintText("╔═ Méthode ═╗ ▀▄"_dos, End::kStay);
  // Colour 21 is 16 + 5: the 16 asks for blinking and 5 is the colour itself, hence Indexed(5)
  // with blink set below.
  console_.SetColor(21, 1);
  console_.Locate(5, 1);
  console_.PrintText("»"_dos, End::kStay);
  const TermFrame frame = ComposeTextFrame(screen(), {80, 25}, BlinkStyle::kTerminal, kShown);
  EXPECT_EQ(Chars(frame, 2, 4, 16), U"╔═ Méthode ═╗ ▀▄");
  const TermCell& box = frame.At(2, 4);
  EXPECT_EQ(box.foreground, TermColour::Indexed(7));
  EXPECT_EQ(box.background, TermColour::Indexed(1));
  EXPECT_FALSE(box.blink);
  const TermCell& mark = frame.At(4, 0);
  EXPECT_EQ(mark.ch, U'»');
  EXPECT_EQ(mark.foreground, TermColour::Indexed(5));
  EXPECT_TRUE(mark.blink);
  // Nothing here sets the screen's typing flag, so the frame has no cursor to show even though
  // Locate has placed one.
  EXPECT_FALSE(frame.CursorShown());
}

TEST_F(TextFrame, BlinkingCellsBlankInTheirHiddenPhaseWhenTheDeviceBlinksThem) {
  console_.SetColor(21, 1);
  console_.PrintText("*", End::kStay);
  EXPECT_TRUE(HasBlinkingCells(screen()));
  const TermFrame shown = ComposeTextFrame(screen(), {80, 25}, BlinkStyle::kRedraw, kShown);
  // With kRedraw the blinking is done by composing the frame again for each phase. The cell's own
  // blink flag therefore stays false, and the hidden phase replaces the character but keeps the
  // background.
  const TermFrame hidden = ComposeTextFrame(screen(), {80, 25}, BlinkStyle::kRedraw, kHidden);
  EXPECT_EQ(shown.At(0, 0).ch, U'*');
  EXPECT_FALSE(shown.At(0, 0).blink);
  EXPECT_EQ(hidden.At(0, 0).ch, U' ');
  EXPECT_EQ(hidden.At(0, 0).background, TermColour::Indexed(1));
}

// The margins are half of what is left over: (100 - 80) / 2 = 10 columns and (31 - 25) / 2 = 3
// rows. "Z" at row 24, column 80 thus lands at 3 + 23 = 26 and 10 + 79 = 89.
TEST_F(TextFrame, ALargerTerminalShowsTheScreenInItsMiddleWithTheTypingCursor) {
  console_.Locate(1, 1);
  console_.PrintText("A", End::kStay);
  console_.Locate(24, 80);
  console_.PrintText("Z", End::kStay);
  // This comes after the last print because printing moves the cursor, and the frame's cursor is
  // taken from where the screen's stands when it is composed.
  console_.Locate(10, 20);
  console_.MutableScreen().typing = true;
  const TermFrame frame = ComposeTextFrame(screen(), {100, 31}, BlinkStyle::kTerminal, kShown);
  EXPECT_EQ(frame.At(3, 10).ch, U'A');
  EXPECT_EQ(frame.At(26, 89).ch, U'Z');
  EXPECT_EQ(frame.At(0, 0), TermCell{});  // outside the screen: the terminal's own blank
  EXPECT_EQ(frame.cursor_row, 3 + 9);
  EXPECT_EQ(frame.cursor_column, 10 + 19);
}

TEST_F(TextFrame, TheGraphicsModeShowsHalfBlocksWithItsTextAsText) {
  console_.SetScreenMode(kGraphicsMode);
  console_.DrawLine(0, 0, 639, 349, 1, kSolidStyle, LineKind::kFilledBox);
  // One cell (8x14 pixels at 80x25) red in its upper half, yellow in its lower.
  console_.DrawLine(8, 14, 15, 20, 4, kSolidStyle, LineKind::kFilledBox);
  console_.DrawLine(8, 21, 15, 27, 14, kSolidStyle, LineKind::kFilledBox);
  console_.SetColor(15, 1);
  console_.Locate(23, 50);
  console_.PrintText("FIN...Presser 1 Touche", End::kStay);
  // The pixels are those of the screen at this moment, so all drawing and printing must come
  // before. The block frame takes both the pixels and the screen, which still knows the text as
  // characters.
  const auto pixels = RenderIndices(screen(), RenderOptions{true, false});
  const TermFrame frame = ComposeBlockFrame(screen(), pixels, {80, 25});

  const TermCell& plain = frame.At(5, 5);
  EXPECT_EQ(plain.ch, U' ');
  EXPECT_EQ(plain.background, TermColour::Rgb(EgaColour(1)));
  // One cell shows two colours: the upper half block is painted in the foreground and the
  // background fills the half below. Where both halves are alike, as in the plain cell above, a
  // blank with that background is enough.
  const TermCell& halves = frame.At(1, 1);
  EXPECT_EQ(halves.ch, U'▀');
  EXPECT_EQ(halves.foreground, TermColour::Rgb(EgaColour(4)));
  EXPECT_EQ(halves.background, TermColour::Rgb(EgaColour(14)));

  EXPECT_EQ(Utf8Row(frame, 22).substr(49), "FIN...Presser 1 Touche");
  const TermCell& letter = frame.At(22, 49);
  EXPECT_EQ(letter.foreground, TermColour::Rgb(EgaColour(15)));
  EXPECT_EQ(letter.background, TermColour::Rgb(EgaColour(1)));
}

TEST_F(TextFrame, TheGraphicsModesTextDoesNotBlinkAsItsPixelsDoNot) {
  // Text printed in a blinking colour in the graphics mode is drawn into the plane of pixels
  // in its colour without the blink, and the window shows it so: the terminal as well.
  console_.SetScreenMode(kGraphicsMode);
  console_.SetColor(21, 0);
  console_.Locate(5, 10);
  console_.PrintText("Yang", End::kStay);
  const auto pixels = RenderIndices(screen(), RenderOptions{true, false});
  // Unlike ComposeTextFrame, this takes no blink style or phase, so the colour 21 set above can
  // only come out as plain colour 5.
  const TermFrame frame = ComposeBlockFrame(screen(), pixels, {80, 25});
  EXPECT_EQ(Utf8Row(frame, 4).substr(9, 4), "Yang");
  const TermCell& letter = frame.At(4, 9);
  EXPECT_FALSE(letter.blink);
  EXPECT_EQ(letter.foreground, TermColour::Rgb(EgaColour(5)));
}

TEST_F(TextFrame, TheGraphicsModeScalesToTheTerminalAndKeepsItsWordsTogether) {
  console_.SetScreenMode(kGraphicsMode);
  console_.DrawLine(0, 0, 639, 349, 2, kSolidStyle, LineKind::kFilledBox);
  console_.Locate(23, 50);
  console_.PrintText("FIN...Presser 1 Touche", End::kStay);
  console_.MutableScreen().typing = true;
  const auto pixels = RenderIndices(screen(), RenderOptions{true, false});
  // Twice as large each way, with 20 columns to spare: the picture fills 160x50, centred.
  const TermFrame frame = ComposeBlockFrame(screen(), pixels, {180, 50});
  // The margin is (180 - 160) / 2 = 10 columns on each side, so the picture covers columns 10 to
  // 169. Columns 9 and 170 are the nearest cells outside it.
  EXPECT_EQ(frame.At(0, 9), TermCell{});
  EXPECT_EQ(frame.At(0, 10).background, TermColour::Rgb(EgaColour(2)));
  EXPECT_EQ(frame.At(49, 169).background, TermColour::Rgb(EgaColour(2)));
  EXPECT_EQ(frame.At(49, 170), TermCell{});
  // Row 23 of the screen is rows 44 and 45 of the terminal; the words start where column 50
  // falls and stay side by side, the typing cursor right after them.
  const std::string row = Utf8Row(frame, 45);
  // Column 50 starts (50 - 1) * 2 = 98 cells into the doubled picture, after the margin of 10. The
  // 22 characters take one cell each, not two, so the cursor follows at 10 + 98 + 22 = 130.
  EXPECT_EQ(row.substr(10 + 98), "FIN...Presser 1 Touche");
  EXPECT_EQ(frame.cursor_row, 45);
  EXPECT_EQ(frame.cursor_column, 10 + 98 + 22);
}

TEST(TooSmallFrame, AsksForALargerTerminalInWhateverSpaceThereIs) {
  const TermFrame frame = ComposeTooSmallFrame({60, 20});
  std::string all;
  // The blank added after each row keeps the last word of one row from running into the first of
  // the next.
  for (int row = 0; row < 20; ++row) all += Utf8Row(frame, row) + " ";
  EXPECT_THAT(all, HasSubstr("Agrandissez ce terminal"));
  EXPECT_THAT(all, HasSubstr("80 colonnes"));
  EXPECT_THAT(all, HasSubstr("25 lignes"));
  EXPECT_THAT(all, HasSubstr("Please make this terminal larger"));
  EXPECT_THAT(all, HasSubstr("(it has 60"));
  // These sizes may have no room for the whole request. The frame must then hold no more cells
  // than the terminal has, down to a single one.
  for (TerminalSize size : {TerminalSize{1, 1}, TerminalSize{12, 2}, TerminalSize{79, 25}}) {
    const TermFrame tiny = ComposeTooSmallFrame(size);
    EXPECT_LE(tiny.cells.size(), static_cast<std::size_t>(size.columns * size.rows));
  }
  // One missing column or one missing row is enough to be too small; exactly 80x25 is accepted.
  EXPECT_TRUE(TooSmall({79, 25}));
  EXPECT_TRUE(TooSmall({80, 24}));
  EXPECT_FALSE(TooSmall({80, 25}));
}

// A terminal may say it is as large as 65535x65535 cells: the frames hold what they draw only
// (the 80x25 cells, the picture at its largest useful scale, the few lines of the request).
TEST_F(TextFrame, AHugeTerminalCostsOnlyWhatIsDrawn) {
  console_.Locate(1, 1);
  console_.PrintText("Yi Jing", End::kStay);
  // A copy, not a reference: the console goes on to the graphics mode below, and the text frames
  // in the loop still need the screen as it was in text mode.
  const Screen text = screen();
  console_.SetScreenMode(kGraphicsMode);
  console_.DrawLine(0, 0, 639, 349, 4, kSolidStyle, LineKind::kFilledBox);
  const auto pixels = RenderIndices(screen(), RenderOptions{true, false});
  // This is seven times 80x25 each way, 98000 cells. With two halves to a cell, 175 rows already
  // give one half to each of the 350 pixel lines.
  constexpr std::size_t kMostCells = 560 * 175;
  // 65535 * 65535 and 50000 * 50000 are more than a 32-bit int can hold, so a count of the
  // terminal's cells would overflow. The last two sizes have room to spare in one direction only.
  for (const TerminalSize size :
       {TerminalSize{65535, 65535}, TerminalSize{50000, 50000}, TerminalSize{10000, 10000},
        TerminalSize{65535, 25}, TerminalSize{80, 65535}}) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    const TermFrame words = ComposeTextFrame(text, size, BlinkStyle::kTerminal, kShown);
    EXPECT_EQ(words.cells.size(), 80u * 25u);
    const int top = (size.rows - 25) / 2, left = (size.columns - 80) / 2;
    EXPECT_EQ(Chars(words, top, left, 7), U"Yi Jing");
    // With 25 rows top is 0 and this asks for row -1: At must answer with a blank for positions
    // outside the stored cells, negative ones included.
    EXPECT_EQ(words.At(top - 1, left), TermCell{});
    EXPECT_EQ(words.At(size.rows - 1, size.columns - 1), TermCell{});

    const TermFrame picture = ComposeBlockFrame(screen(), pixels, size);
    EXPECT_LE(picture.cells.size(), kMostCells);
    EXPECT_EQ(picture.At(picture.area.top, picture.area.left).background,
              TermColour::Rgb(EgaColour(4)));
    // Centred, whatever its scale.
    EXPECT_LE(std::abs(2 * picture.area.top + picture.area.rows - size.rows), 1);
    // The margins on the two sides may differ by one cell when the spare space is odd. For 80
    // columns in 65535 the left margin would be 32727, and 2 * 32727 + 80 - 65535 = -1.
    EXPECT_LE(std::abs(2 * picture.area.left + picture.area.columns - size.columns), 1);

    // Painted whole, each frame costs the bytes of its cells, not of the terminal's.
    EXPECT_LT(PaintFrame(nullptr, words).size(), 20000u);
    // Here the words are the frame already on the terminal, so the bytes must also cover the
    // change from the text's area to the picture's.
    EXPECT_LT(PaintFrame(&words, picture).size(), kMostCells * 40);
  }
  // Each size falls short by one row or one column and is huge in the other direction, so the
  // request must not grow with the larger side.
  for (const TerminalSize size : {TerminalSize{65535, 24}, TerminalSize{79, 65535}}) {
    const TermFrame request = ComposeTooSmallFrame(size);
    EXPECT_LE(request.cells.size(), 25u * 100u);
    EXPECT_LT(PaintFrame(nullptr, request).size(), 2000u);
  }
}

}  // namespace
}  // namespace zorvan
