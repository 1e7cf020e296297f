// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/terminal/key_decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zorvan {
namespace {

using Kind = DecodedInput::Kind;

std::string Ext(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

// The keys a run of bytes gives when nothing more follows them.
std::vector<std::string> Keys(std::string_view bytes) {
  std::vector<std::string> keys;
  for (const DecodedInput& input : DecodeAll(bytes, InputEnd::kNothingFollows).inputs) {
    if (input.kind == Kind::kKey) keys.push_back(input.key);
  }
  return keys;
}

TEST(KeyDecoder, TheSequencesOfTheCommonTerminalsAreTheConsoleKeys) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      // xterm, normal and application cursor keys, with and without modifiers
      {"\x1b[A", Ext(72)},
      {"\x1b[B", Ext(80)},
      {"\x1b[C", Ext(77)},
      {"\x1b[D", Ext(75)},
      {"\x1bOA", Ext(72)},
      {"\x1bOB", Ext(80)},
      {"\x1bOC", Ext(77)},
      {"\x1bOD", Ext(75)},
      {"\x1b[1;5C", Ext(77)},
      {"\x1b[1;2A", Ext(72)},
      {"\x1b[H", Ext(71)},
      {"\x1b[F", Ext(79)},
      {"\x1bOH", Ext(71)},
      {"\x1bOF", Ext(79)},
      {"\x1bOP", Ext(59)},
      {"\x1bOQ", Ext(60)},
      {"\x1bOR", Ext(61)},
      {"\x1bOS", Ext(62)},
      {"\x1b[1;2P", Ext(59)},
      {"\x1bO5S", Ext(62)},
      {"\x1b[15~", Ext(63)},
      {"\x1b[17~", Ext(64)},
      {"\x1b[18~", Ext(65)},
      {"\x1b[19~", Ext(66)},
      {"\x1b[20~", Ext(67)},
      {"\x1b[21~", Ext(68)},
      {"\x1b[23~", Ext(133)},
      {"\x1b[24~", Ext(134)},
      {"\x1b[21;5~", Ext(68)},
      {"\x1b[2~", Ext(82)},
      {"\x1b[3~", Ext(83)},
      {"\x1b[5~", Ext(73)},
      {"\x1b[6~", Ext(81)},
      {"\x1b[Z", Ext(15)},
      {"\x1b[E", Ext(76)},
      {"\x1bOE", Ext(76)},
      // VT220, the Linux console, tmux and screen
      {"\x1b[1~", Ext(71)},
      {"\x1b[4~", Ext(79)},
      {"\x1b[[A", Ext(59)},
      {"\x1b[[B", Ext(60)},
      {"\x1b[[C", Ext(61)},
      {"\x1b[[D", Ext(62)},
      {"\x1b[[E", Ext(63)},
      {"\x1b[G", Ext(76)},
      // rxvt: F1-F4 as ESC [ 11~ to 14~, Home and End 7~ and 8~, Shift and Ctrl forms
      {"\x1b[11~", Ext(59)},
      {"\x1b[12~", Ext(60)},
      {"\x1b[13~", Ext(61)},
      {"\x1b[14~", Ext(62)},
      {"\x1b[7~", Ext(71)},
      {"\x1b[8~", Ext(79)},
      {"\x1b[2$", Ext(82)},
      {"\x1b[3^", Ext(83)},
      {"\x1b[5@", Ext(73)},
      {"\x1b[a", Ext(72)},
      {"\x1bOb", Ext(80)},
      {"\x1bOc", Ext(77)},
      // the application keypad
      {"\x1bOM", "\r"},
      {"\x1bOp", "0"},
      {"\x1bOy", "9"},
      {"\x1bOk", "+"},
      // single bytes
      {"\r", "\r"},
      {"\n", "\r"},
      {"\x7f", "\b"},
      {"\b", "\b"},
      {"\t", "\t"},
      {"a", "a"},
      {"1", "1"},
      {"{", "{"},
      {std::string(1, '\0'), Ext(3)},
      // typed UTF-8 becomes code page 437
      {"é", "\x82"},
      {"à", "\x85"},
      {"Ç", "\x80"},
      {"ü", "\x81"},
      {"«", "\xae"},
      {"╔", "\xc9"},
      {"β", "\xe1"},
      {"ß", "\xe1"},
  };
  for (const auto& [bytes, key] : cases) {
    const DecodedInput input = DecodeInput(bytes, InputEnd::kMoreMayFollow);
    EXPECT_EQ(input.kind, Kind::kKey) << testing::PrintToString(bytes);
    EXPECT_EQ(input.key, key) << testing::PrintToString(bytes);
    EXPECT_EQ(input.length, bytes.size()) << testing::PrintToString(bytes);
  }
}

TEST(KeyDecoder, ALoneEscIsEscOnlyOnceNothingFollowedIt) {
  const std::vector<std::string> beginnings = {"\x1b",  "\x1b[",  "\x1b[1", "\x1b[1;5",
                                               "\x1bO", "\x1b[[", "\xc3",   "\xe2\x95"};
  for (const std::string& bytes : beginnings) {
    EXPECT_EQ(DecodeInput(bytes, InputEnd::kMoreMayFollow).kind, Kind::kIncomplete)
        << testing::PrintToString(bytes);
    EXPECT_EQ(DecodeAll(bytes, InputEnd::kMoreMayFollow).consumed, 0u);
  }
  EXPECT_EQ(Keys("\x1b"), std::vector<std::string>{"\x1b"});
  // A sequence left unfinished was Esc and the keys after it (Alt+[ sends the same).
  EXPECT_EQ(Keys("\x1b["), (std::vector<std::string>{"\x1b", "["}));
  EXPECT_EQ(Keys("\x1bO"), (std::vector<std::string>{"\x1b", "O"}));
  // Esc then a key pressed with it (Alt held) are both read.
  EXPECT_EQ(Keys("\x1bx"), (std::vector<std::string>{"\x1b", "x"}));
  EXPECT_EQ(Keys("\x1b\x1b[A"), (std::vector<std::string>{"\x1b", Ext(72)}));
  // An unfinished UTF-8 character is no key.
  EXPECT_EQ(Keys("\xc3"), std::vector<std::string>{});
}

TEST(KeyDecoder, KeysTypedTogetherAreReadOneByOne) {
  EXPECT_EQ(Keys("12\x1b[A\x1bOP\r\x7f"
                 "é\x1b"),
            (std::vector<std::string>{"1", "2", Ext(72), Ext(59), "\r", "\b", "\x82", "\x1b"}));
  // Bytes that came before the rest of a sequence wait for it.
  const DecodedRun run = DecodeAll("ab\x1b[2", InputEnd::kMoreMayFollow);
  EXPECT_EQ(run.inputs.size(), 2u);
  EXPECT_EQ(run.consumed, 2u);
}

TEST(KeyDecoder, CtrlCIsTheInterruptAndCtrlZTheStop) {
  EXPECT_EQ(DecodeInput("\x03", InputEnd::kMoreMayFollow),
            (DecodedInput{Kind::kInterrupt, "", 1, {}}));
  EXPECT_EQ(DecodeInput("\x1a", InputEnd::kMoreMayFollow),
            (DecodedInput{Kind::kSuspend, "", 1, {}}));
}

TEST(KeyDecoder, TheDeviceAttributesAnswerIsReadNotTyped) {
  const DecodedInput answer = DecodeInput("\x1b[?62;4;22c", InputEnd::kMoreMayFollow);
  EXPECT_EQ(answer.kind, Kind::kDeviceAttributes);
  EXPECT_EQ(answer.attributes, (std::vector<int>{62, 4, 22}));
  EXPECT_EQ(answer.length, 11u);
  EXPECT_EQ(Keys("\x1b[?1;2c"
                 "5"),
            std::vector<std::string>{"5"});
}

TEST(KeyDecoder, WhatIsNoKeyIsDroppedAndTheKeysAroundItStay) {
  const std::vector<std::string> no_keys = {
      "\x1b[I",
      "\x1b[O",  // focus in and out
      "\x1b[200~",
      "\x1b[201~",  // paste marks
      "\x1b[99~",
      "\x1b[>0;1;2c",  // an unknown key, a secondary answer
      "\x1b[12;40R",   // a cursor report
      "\x1b[1 q",      // intermediates
      "€",
      "☺",
      "♪",  // no such character, or one that would read as a control key
      "\xff",
      "\x80",
      "\xc0\xaf",      // not UTF-8
      "\xed\xa0\x80",  // a surrogate
  };
  for (const std::string& bytes : no_keys) {
    EXPECT_EQ(Keys("<" + bytes + ">"), (std::vector<std::string>{"<", ">"}))
        << testing::PrintToString(bytes);
  }
  // A control byte breaks a sequence off and is read itself.
  EXPECT_EQ(Keys("\x1b[1\r"), std::vector<std::string>{"\r"});
  // An endless sequence is dropped in bounded pieces, not kept waiting.
  const std::string endless = "\x1b[" + std::string(500, '1');
  const DecodedRun run = DecodeAll(endless, InputEnd::kMoreMayFollow);
  EXPECT_GE(run.consumed, endless.size() - 70);
}

TEST(KeyDecoder, TypedCharactersAreTheirCodePage437Bytes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"A", "A"},
      {"é", "\x82"},
      {"è", "\x8a"},
      {"ç", "\x87"},
      {"É", "\x90"},
      {"«", "\xae"},
      {"°", "\xf8"},
      {"─", "\xc4"},
      // What the code page lacks, as in every console: œ as oe, ’ as ', À as A.
      {"œ", "oe"},
      {"’", "'"},
      {"À", "A"},
      {"\u00a0", " "},
  };
  for (const auto& [typed, bytes] : cases) {
    EXPECT_EQ(Keys(typed), std::vector<std::string>{bytes}) << typed;
  }
  // Missing from the code page, or the symbols shown for control bytes: no key.
  for (const char* typed : {"€", "☺", "♪", "⌂", "\u009f"}) {
    EXPECT_TRUE(Keys(typed).empty()) << typed;
  }
}

}  // namespace
}  // namespace zorvan
