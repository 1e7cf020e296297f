// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/console/fake_device.h"
#include "tests/console/screen_helpers.h"

namespace zorvan {
namespace {

// Checks how a Console turns the keys queued in a FakeDevice into single keys, edited lines and
// items. Tests queue keys through device.keys or device.Type, make a console call, then compare
// the returned text with the screen's cells and with what the device recorded at each request. The
// console is built on the device, so the device must be declared first.
class KeyboardTest : public ::testing::Test {
 protected:
  FakeDevice device;
  Console console{device, {}};
  const Screen& screen() { return console.CurrentScreen(); }
};

TEST_F(KeyboardTest, ReadKeyPollsAndGivesTwoBytesForKeysWithoutACharacter) {
  EXPECT_EQ(console.ReadKey(), "");
  device.keys = {"a", std::string("\0H", 2)};
  EXPECT_EQ(console.ReadKey(), "a");
  EXPECT_EQ(console.ReadKey(), std::string("\0H", 2));
  // The empty poll counts as well: two keys were queued, but three calls were made.
  EXPECT_EQ(device.key_uses, std::vector<KeyUse>(3, KeyUse::kKey));
}

TEST_F(KeyboardTest, WaitKeysTakesNKeysAndStopsWhenNoneIsLeft) {
  device.Type("xyz");
  console.WaitKeys(2);
  EXPECT_EQ(device.keys.size(), 1u);
  // One key is left, so the second wait finds none and throws, where ReadKey would return an empty
  // string.
  EXPECT_THROW(console.WaitKeys(2), RunStopped);
}

TEST_F(KeyboardTest, InputLineEchoesAndEdits) {
  struct Case {
    std::string typed;  // {Enter} at the end added
    std::string line;
    std::string shown;
  };
  std::string bksp(1, 8), esc(1, 27), del(1, 127), tab(1, 9);
  for (const Case& c : std::vector<Case>{{"hello", "hello", "hello"},
                                         {"helxx" + bksp + bksp + "lo", "hello", "hello"},
                                         {bksp + "ab", "ab", "ab"},
                                         {"wrong" + esc + "right", "right", "right"},
                                         {"a" + tab + del + "b", "ab", "ab"},
                                         {"\x82t\x82", "\x82t\x82", "\x82t\x82"},
                                         {"", "", ""}}) {
    // The cases share one console, so text left on row 12 would spoil the next comparison.
    console.ClearScreen();
    console.Locate(12, 1);
    device.Type(c.typed + "\r");
    EXPECT_EQ(console.InputLine(""), c.line);
    EXPECT_EQ(RowTrimmed(screen(), 12), c.shown);
    EXPECT_EQ(console.CursorRow(), 13);
    EXPECT_EQ(console.CursorColumn(), 1);
  }
}

TEST_F(KeyboardTest, InputLineMarksTypingAndItsKeys) {
  device.keys = {"a", std::string("\0<", 2), "b", "\r"};
  EXPECT_EQ(console.InputLine(""), "ab");
  // The two-byte key is recorded like the others, yet adds nothing to the line: four requests, two
  // characters.
  EXPECT_EQ(device.key_uses, (std::vector<KeyUse>{KeyUse::kLineFirst, KeyUse::kLineFollow,
                                                  KeyUse::kLineFollow, KeyUse::kLineFollow}));
  EXPECT_EQ(device.typing_when_asked, std::vector<bool>(4, true));
  EXPECT_FALSE(screen().typing);
}

TEST_F(KeyboardTest, EchoWrapsAtColumn80AndBackspaceReturnsOverTheWrap) {
  console.Locate(13, 79);
  // From column 79, a and b fill row 13 and c wraps to row 14. The two backspaces take c and b, so
  // Z lands in column 80.
  device.Type(std::string("abc") + "\b\b" + "Z\r");
  EXPECT_EQ(console.InputLine(""), "aZ");
  EXPECT_EQ(RowText(screen(), 13).substr(78), "aZ");
  EXPECT_EQ(RowTrimmed(screen(), 14), "");
}

TEST_F(KeyboardTest, InputItemReadsOneItem) {
  struct Case {
    std::string typed;
    std::string item;
  };
  for (const Case& c : std::vector<Case>{{"  i  ", "i"},
                                         {"\"o\"", "o"},
                                         {"\" a,b \" junk", " a,b "},
                                         {"", ""},
                                         {"   ", ""},
                                         {" i, o ", "i, o"},
                                         {"1,", "1,"}}) {
    // A closing quote ends the item and drops what follows. Without quotes, outer blanks go and
    // commas stay.
    device.Type(c.typed + "\r");
    EXPECT_EQ(console.InputItem(""), c.item) << c.typed;
  }
}

TEST_F(KeyboardTest, APromptIsShownWithoutAQuestionMark) {
  device.Type("x\r");
  console.InputLine("Nom : ");
  EXPECT_EQ(RowTrimmed(screen(), 1), "Nom : x");
}

}  // namespace
}  // namespace zorvan
