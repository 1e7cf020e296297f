// SPDX-License-Identifier: GPL-3.0-or-later
// Typed lines edit as the classic line input did: keys in a table, the text returned, and on
// the screen the text as edited with the cursor where the next byte goes.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/line_editor.h"
#include "tests/console/fake_device.h"
#include "tests/console/screen_helpers.h"

namespace zorvan {
namespace {

const std::string kLeft("\0K", 2), kRight("\0M", 2), kHome("\0G", 2), kEnd("\0O", 2),
    kDel("\0S", 2), kIns("\0R", 2), kF1("\0;", 2), kUp("\0H", 2);

struct Case {
  std::vector<std::string> keys;  // before the Enter that ends the line
  std::string text;
  const char* what;
};

const std::vector<Case> kCases = {
    {{"a", "b", "c"}, "abc", "typed as it comes"},
    {{"a", "c", kLeft, "b"}, "abc", "Left, then a byte inserted before the cursor"},
    {{"b", "c", kHome, "a"}, "abc", "Home goes to the start"},
    {{"a", kHome, kEnd, "b"}, "ab", "End goes to the end"},
    {{"a", "x", "c", kLeft, kLeft, kDel, kRight, "b"}, "acb", "Del takes the byte under it"},
    {{"a", "b", "c", kHome, kIns, "x", "y"}, "xyc", "Ins overwrites"},
    {{"a", "b", kHome, kIns, kIns, "x"}, "xab", "Ins again inserts"},
    {{"a", "b", kHome, kIns, "x", "y", "z"}, "xyz", "overwriting past the end adds"},
    {{"a", "b", "c", kLeft, "\b"}, "ac", "Backspace takes the byte before the cursor"},
    {{"a", kHome, "\b", kLeft, kLeft}, "a", "nothing before the start"},
    {{"a", kRight, kRight, "b"}, "ab", "nothing past the end"},
    {{"a", "b", kLeft, "\x1b", "z"}, "z", "Esc takes the whole line"},
    {{"a", kF1, kUp, "\t", "b"}, "ab", "other keys do nothing"},
};

TEST(LineEditing, KeysGiveTheTextReturned) {
  for (const Case& c : kCases) {
    FakeDevice device;
    Console console{device, {}};
    device.keys.assign(c.keys.begin(), c.keys.end());
    device.keys.push_back("\r");
    EXPECT_EQ(console.InputLine(""), c.text) << c.what;
    // The screen holds the text as edited, and the cursor went on to the next row.
    EXPECT_EQ(RowTrimmed(console.CurrentScreen(), 1), c.text) << c.what;
    EXPECT_EQ(console.CurrentScreen().row, 2) << c.what;
  }
}

TEST(LineEditing, TheCursorStandsWhereTheNextByteGoes) {
  LineEditor editor;
  for (const char* key : {"a", "b", "c"}) editor.Take(key);
  EXPECT_EQ(editor.cursor(), 3u);
  editor.Take(kLeft);
  editor.Take(kLeft);
  EXPECT_EQ(editor.cursor(), 1u);
  EXPECT_EQ(editor.Take("\r"), LineEditor::Outcome::kDone);

  // On the screen: the line from where typing began, the cursor in its cell, blanks over what
  // a shorter line left.
  FakeDevice device;
  Console console{device, {}};
  console.Locate(5, 78);
  device.keys = {"a", "b", "c", "d", kLeft, kLeft, kLeft, kDel, kEnd, "\r"};
  EXPECT_EQ(console.InputLine(""), "acd");
  EXPECT_EQ(RowText(console.CurrentScreen(), 5).substr(77), "acd");
  EXPECT_EQ(RowTrimmed(console.CurrentScreen(), 6), "");
  // Asked for each key: the cursor after "abcd" (wrapped), after three Lefts, after End.
  EXPECT_EQ(device.cursor_when_asked[4], (std::pair<int, int>{6, 2}));
  EXPECT_EQ(device.cursor_when_asked[7], (std::pair<int, int>{5, 79}));
  EXPECT_EQ(device.cursor_when_asked[9], (std::pair<int, int>{6, 1}));
  EXPECT_EQ(console.CurrentScreen().row, 7);
}

}  // namespace
}  // namespace zorvan
