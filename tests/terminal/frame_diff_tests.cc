// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/terminal/frame_diff.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "tests/terminal/ansi_model.h"

namespace zorvan {
namespace {

using testing::AnsiModel;
using ::testing::HasSubstr;
using ::testing::Not;

// Takes its draws in a fixed order from the generator passed in, so a seed gives the same cells on
// each run and a failure can be repeated. An added or reordered draw changes everything generated
// after it.
TermCell RandomCell(std::mt19937& random) {
  // Characters of one, two and three UTF-8 bytes, with both a plain blank and a no-break space.
  // None is a control character, so a cell can be compared with what was put into it.
  static const std::u32string kChars = U" aZé█▀╔═║☺\u00a0";
  TermCell cell;
  cell.ch = kChars[random() % kChars.size()];
  switch (random() % 3) {
    case 0:
      break;
    case 1:
      cell.foreground = TermColour::Indexed(static_cast<int>(random() % 16));
      break;
    case 2:
      cell.foreground = TermColour::Rgb(random() & 0xFFFFFF);
      break;
  }
  cell.background = random() % 2 ? TermColour::Indexed(static_cast<int>(random() % 8))
                                 : TermColour::Rgb(random() & 0xFFFFFF);
  cell.blink = random() % 7 == 0;
  return cell;
}

TermFrame RandomFrame(std::mt19937& random, TerminalSize size) {
  TermFrame frame(size);
  for (TermCell& cell : frame.cells) cell = RandomCell(random);
  return frame;
}

// The first painting fills the model with unrelated cells, so a cell the second one failed to send
// would keep its old content and break the comparison. The cursor goes to the last row and column,
// counted from 0.
TEST(FrameDiff, AWholePaintShowsEveryCellWhateverTheTerminalShowedBefore) {
  std::mt19937 random(7);
  const TerminalSize size{80, 25};
  AnsiModel terminal(size);
  terminal.Feed(PaintFrame(nullptr, RandomFrame(random, size)));
  TermFrame frame = RandomFrame(random, size);
  frame.cursor_row = 24;
  frame.cursor_column = 79;
  terminal.Feed(PaintFrame(nullptr, frame));
  EXPECT_EQ(terminal.Shown(), frame);
}

// With the terminal's style and cursor carried from one painting to the next, and runs of
// blanks erased in their colour or written, whatever changes.
class FrameDiffWays : public ::testing::TestWithParam<bool> {};

// The pen describes the terminal only if every painting made with it is fed to that same terminal,
// in order. A painting skipped or fed twice would put the two out of step.
TEST_P(FrameDiffWays, EveryChangeLeavesTheTerminalShowingTheNewFrame) {
  std::mt19937 random(11);
  const TerminalSize size{80, 25};
  AnsiModel terminal(size);
  TerminalPen pen;
  pen.erases_in_colour = pen.clears_in_colour = GetParam();
  TermFrame shown = RandomFrame(random, size);
  // Runs of blanks, some long, in the colours of the cells before them.
  for (std::size_t at = 0; at + 12 < shown.cells.size(); at += 1 + random() % 40) {
    // At most 11 blanks follow the cell at this index, and the loop stops 12 short of the end, so
    // the last index written stays inside the frame.
    const int length = static_cast<int>(random() % 12);
    for (int k = 1; k <= length; ++k) {
      // Same colours, a blank and no blink: just what the model leaves in a cell it erases, so an
      // erased run and a written one compare equal.
      shown.cells[at + k] = shown.cells[at];
      shown.cells[at + k].ch = U' ';
      shown.cells[at + k].blink = false;
    }
  }
  terminal.Feed(PaintFrame(nullptr, shown, &pen));
  ASSERT_EQ(terminal.Shown(), shown);
  for (int step = 0; step < 200; ++step) {
    TermFrame next = shown;
    // From 0 to 39 cells change, so some steps change no cell at all and may only move or hide the
    // cursor, or do nothing.
    const int changes = static_cast<int>(random() % 40);
    for (int k = 0; k < changes; ++k) {
      next.cells[random() % next.cells.size()] = RandomCell(random);
    }
    // The cursor moves in about 1 step of 3. The second test draws again, so it is hidden in about
    // 2 of 9 and left as it was in the other 4 of 9.
    if (random() % 3 == 0) {
      next.cursor_row = static_cast<int>(random() % 25);
      next.cursor_column = static_cast<int>(random() % 80);
    } else if (random() % 3 == 0) {
      next.cursor_row = next.cursor_column = -1;
    }
    if (random() % 5 == 0) {  // a run of blanks
      const std::size_t at = random() % (next.cells.size() - 20);
      for (std::size_t k = 0; k < 20; ++k)
        next.cells[at + k] = TermCell{U' ', {}, TermColour::Indexed(1)};
    }
    terminal.Feed(PaintFrame(&shown, next, &pen));
    // Stops at the first mismatch, since each later step paints against a frame the terminal must
    // already be showing.
    ASSERT_EQ(terminal.Shown(), next) << "step " << step;
    shown = next;
  }
}

INSTANTIATE_TEST_SUITE_P(Erasing, FrameDiffWays, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& erased) {
                           // Without these names the two runs would be told apart only by their
                           // index.
                           return erased.param ? "Erased" : "Written";
                         });

TEST(FrameDiff, OnlyTheChangedCellsAreSent) {
  std::mt19937 random(3);
  const TermFrame shown = RandomFrame(random, {80, 25});
  EXPECT_EQ(PaintFrame(&shown, shown), "");

  TermFrame next = shown;
  // Q is not among the random characters, so this cell is sure to differ.
  next.At(12, 40).ch = U'Q';
  const std::string one = PaintFrame(&shown, next);
  // Room for one move (8 bytes), the longest style with blink and two 24-bit colours (40 bytes)
  // and the letter: 49 at most.
  EXPECT_LT(one.size(), 60u);
  EXPECT_THAT(one, HasSubstr("\x1b[13;41H"));
  EXPECT_THAT(one, HasSubstr("Q"));
  EXPECT_THAT(one, Not(HasSubstr("\x1b[2J")));

  // Two changes a few cells apart on one row are sent in one go, without a second move.
  TermFrame row = shown;
  // With four equal cells no style change falls between the two edits, so columns 11 and 12 cost
  // little to pass over.
  for (int column = 10; column < 14; ++column) row.At(5, column) = row.At(5, 10);
  const TermFrame before = row;
  row.At(5, 10).ch = U'x';
  row.At(5, 13).ch = U'y';
  const std::string near = PaintFrame(&before, row);
  // H ends an absolute cursor move, and no cell here holds that letter, so counting it counts the
  // moves.
  EXPECT_EQ(std::count(near.begin(), near.end(), 'H'), 1) << ::testing::PrintToString(near);
}

TEST(FrameDiff, TheCursorShowsOnlyWhereTheFrameWantsIt) {
  TermFrame hidden({80, 25});
  TermFrame typing = hidden;
  typing.cursor_row = 3;
  typing.cursor_column = 7;
  // Frames count rows and columns from 0 and the escape from 1, so row 3, column 7 is sent as 4;8.
  EXPECT_EQ(PaintFrame(&hidden, typing), "\x1b[4;8H\x1b[?25h");
  EXPECT_EQ(PaintFrame(&typing, hidden), "\x1b[?25l");
  EXPECT_EQ(PaintFrame(&typing, typing), "");
  // Painting hides it meanwhile, so it never flickers over the cells being drawn.
  TermFrame typed = typing;
  typed.At(3, 7).ch = U'a';
  typed.cursor_column = 8;
  // The cursor already stands on the changed cell and writing the letter carries it to column 8,
  // so neither a move nor hiding is needed. With no pen the style in force is unknown and is reset
  // first.
  EXPECT_EQ(PaintFrame(&typing, typed), "\x1b[0ma");
  // Where the terminal's style is known too, a key typed costs its own byte.
  TerminalPen pen;
  // The bytes are dropped on purpose: the call is made for what it records in the pen.
  PaintFrame(nullptr, typing, &pen);
  EXPECT_EQ(PaintFrame(&typing, typed, &pen), "a");
  // A change away from the cursor hides it meanwhile, so that it never flickers over the cells.
  TermFrame elsewhere = typing;
  elsewhere.At(20, 70).ch = U'b';
  // The order matters: hide, move, draw, return to 4;8, and only then show. No style is sent, as
  // the pen already holds the plain one.
  EXPECT_EQ(PaintFrame(&typing, elsewhere, &pen), "\x1b[?25l\x1b[21;71Hb\x1b[4;8H\x1b[?25h");
}

// Cells of frames of different sizes can't be matched one to one, so the old frame must not be
// used to skip any.
TEST(FrameDiff, ANewSizeRepaintsEverything) {
  std::mt19937 random(5);
  const TermFrame small = RandomFrame(random, {80, 25});
  const TermFrame large = RandomFrame(random, {100, 30});
  const std::string paint = PaintFrame(&small, large);
  EXPECT_THAT(paint, HasSubstr("\x1b[2J"));
  AnsiModel terminal({100, 30});
  terminal.Feed(paint);
  EXPECT_EQ(terminal.Shown(), large);
}

TEST(FrameDiff, ControlCharactersInCellsAreNeverSent) {
  TermFrame frame({80, 25});
  frame.At(0, 0).ch = U'\x1b';
  frame.At(0, 1).ch = U'\n';
  // The model throws on bytes below 0x20 and on 0x7f, but this character would reach it as two
  // higher bytes and be stored, so only the check for a blank below can catch it.
  frame.At(0, 2).ch = U'\x85';
  const std::string paint = PaintFrame(nullptr, frame);
  AnsiModel terminal({80, 25});
  terminal.Feed(paint);  // the model throws on a control byte
  EXPECT_EQ(terminal.Shown().At(0, 0).ch, U' ');
  EXPECT_EQ(terminal.Shown().At(0, 2).ch, U' ');
}

TEST(FrameDiff, ColoursAreTheScreensSixteenOrTwentyFourBit) {
  TermCell cell;
  cell.foreground = TermColour::Indexed(14);  // yellow
  cell.background = TermColour::Indexed(1);   // blue
  // The reset comes first, so the result does not depend on the style before. The screen's colour
  // numbers swap red and blue against the terminal's: 14 is 8 + 6, and 6 is the terminal's 3,
  // hence 93; 1 is its 4, hence 44.
  EXPECT_EQ(CellStyle(cell), "\x1b[0;93;44m");
  cell.blink = true;
  cell.foreground = TermColour::Indexed(5);
  EXPECT_EQ(CellStyle(cell), "\x1b[0;5;35;44m");
  cell = TermCell{};
  cell.foreground = TermColour::Rgb(0xAA5500);
  cell.background = TermColour::Rgb(0x0000AA);
  EXPECT_EQ(CellStyle(cell), "\x1b[0;38;2;170;85;0;48;2;0;0;170m");
}

TEST(FrameDiff, TheTerminalsThatEraseInTheColourInForce) {
  struct Case {
    const char* term;
    bool in_colour;
  };
  // The names overlap on purpose: bce may stand last or before another suffix, and a name that
  // starts with screen is false without it, even when xterm follows.
  const Case cases[] = {
      {"xterm-256color", true},
      {"linux", true},
      {"tmux-256color", true},
      {"screen-bce", true},
      {"screen-256color-bce", true},
      {"screen-16color-bce-s", true},
      {"screen", false},
      {"screen-256color", false},
      {"screen.xterm-256color", false},
      {"vt100", false},
      {"dumb", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClearsInColour(c.term), c.in_colour) << c.term;
    EXPECT_EQ(ErasesInColour(c.term), c.in_colour) << c.term;
  }
}

}  // namespace
}  // namespace zorvan
