// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/key_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/text_input.h"

namespace zorvan {
namespace {

// A keystroke step carries its bytes and a zero poll count; the helpers below build the other two
// forms, so expected lists read like the scripts.
ScriptedKey Key(std::string key) { return {std::move(key), 0}; }
// An extended key is two bytes, NUL and then the scan code. The braces build the string from
// characters; a C string would end at the NUL and leave the key empty.
ScriptedKey Extended(int scan) { return {std::string{'\0', static_cast<char>(scan)}, 0}; }
// An idle step has an empty key, and its poll count is what sets it apart.
ScriptedKey Idle(long polls) { return {"", polls}; }

struct ScriptCase {
  std::string script;
  std::vector<ScriptedKey> steps;
};

TEST(KeyScript, ReadsCharactersNamedKeysAndIdles) {
  // Names match in any letter case, "{{" gives one literal brace, and a closing brace with no
  // opening one is a key itself. So "{{Enter}" is seven keys, not a brace and Enter. Characters
  // arrive as code page 437 bytes, é as 0x82, and "{idle 0}" leaves no step.
  const std::vector<ScriptCase> cases = {
      {"", {}},
      {"ab 1", {Key("a"), Key("b"), Key(" "), Key("1")}},
      {"{Enter}{Esc}{Bksp}{Tab}", {Key("\r"), Key("\x1b"), Key("\b"), Key("\t")}},
      {"{Home}{Up}{PgUp}{Left}{Right}{End}{Down}{PgDn}{Ins}{Del}",
       {Extended(71), Extended(72), Extended(73), Extended(75), Extended(77), Extended(79),
        Extended(80), Extended(81), Extended(82), Extended(83)}},
      {"{F1}{F2}{F9}{F10}", {Extended(59), Extended(60), Extended(67), Extended(68)}},
      {"{enter}{ESC}{f10}", {Key("\r"), Key("\x1b"), Extended(68)}},
      {"{{x}", {Key("{"), Key("x"), Key("}")}},
      {"{{Enter}", {Key("{"), Key("E"), Key("n"), Key("t"), Key("e"), Key("r"), Key("}")}},
      {"é╔☺⌂", {Key("\x82"), Key("\xC9"), Key("\x01"), Key("\x7F")}},
      {"a{idle 5}b{idle 0}c", {Key("a"), Idle(5), Key("b"), Key("c")}},
      {"{idle 1}{idle 2}", {Idle(1), Idle(2)}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ParseKeyScript(test.script, LineEnds::kKeys), test.steps) << test.script;
  }
}

TEST(KeyScript, TypedTextComesAsTheOtherConsolesTakeIt) {
  // The keys of the text as the window, the terminal, the plain console and the page take it.
  auto typed = [](std::string_view text) {
    std::vector<ScriptedKey> keys;
    for (const std::string& key : KeysOfText(text)) keys.push_back(Key(key));
    return keys;
  };
  // The first case spells out its keys, so it holds without KeysOfText: eight characters become
  // eleven keys, as œ gives two and the ellipsis three.
  const std::vector<ScriptCase> cases = {
      {"l’œuvre…",
       {Key("l"), Key("'"), Key("o"), Key("e"), Key("u"), Key("v"), Key("r"), Key("e"), Key("."),
        Key("."), Key(".")}},
      {"À «Noël» — Œ", typed("À «Noël» — Œ")},
      {"a\u00A0b", {Key("a"), Key(" "), Key("b")}},  // a blank that does not break, a blank
      // Accents as a letter and a combining mark: the accented letter, one key.
      {"e\u0301te\u0301 C\u0327a", typed("été Ça")},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ParseKeyScript(test.script, LineEnds::kKeys), test.steps) << test.script;
  }
  // A named key ahead of the text must not change how the text after it is converted.
  std::vector<ScriptedKey> question = {Key("\r")};
  for (const ScriptedKey& key : typed("Où irai-je ? l’œuvre…")) question.push_back(key);
  EXPECT_EQ(ParseKeyScript("{Enter}Où irai-je ? l’œuvre…", LineEnds::kKeys), question);
}

TEST(KeyScript, LineEndsAreKeysOnTheCommandLineAndLayoutInAFile) {
  // A line feed read as a key stays "\n", distinct from the "\r" of {Enter}.
  EXPECT_EQ(ParseKeyScript("a\nb", LineEnds::kKeys), (std::vector{Key("a"), Key("\n"), Key("b")}));
  EXPECT_EQ(ParseKeyScript("a\r\nb\n{Enter}\n", LineEnds::kIgnored),
            (std::vector{Key("a"), Key("b"), Key("\r")}));
}

TEST(KeyScript, NamesWhatIsWrongAndWhere) {
  // Positions count characters from one, not bytes: in "é{}" the brace is the third byte but
  // character 2. An unclosed name is reported at its opening brace.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{Foo}", "unknown key {Foo} at character 1"},
      {"ab{Enter", "a { without its } at character 3"},
      {"é{}", "unknown key {} at character 2"},
      {"{idle}", "{idle} needs a number of polls"},
      {"{idle x}", "{idle x} needs a number of polls"},
      {"{idle -1}", "{idle -1} needs a number of polls"},
      {"{idle 5x}", "{idle 5x} needs a number of polls"},
      {"{idle 99999999999999}", "needs a number of polls"},
      {"a€", "code page 437 has no U+20AC (€) at character 2"},
      {"a\xFF", "malformed UTF-8 at character 2"},
      {"\xC3", "malformed UTF-8 at character 1"},
  };
  for (const auto& [script, message] : cases) {
    try {
      ParseKeyScript(script, LineEnds::kKeys);
      // Without this, a script that parses without throwing would pass unnoticed.
      ADD_FAILURE() << script << " was read";
    } catch (const KeyScriptError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(message)) << script;
    }
  }
}

// A script is held in no more bytes than its text: a 16 MB key file is no gigabyte of steps.
TEST(KeyScript, IsHeldInNoMoreBytesThanItsTextAndGivesItsStepsBackInOrder) {
  // One repeat is 40 bytes and 8 steps, é taking two bytes, so 104858 repeats give 838864 steps.
  std::string text;
  while (text.size() < (4u << 20)) text += "a{Up}{idle 3}é{F10}{Enter}{idle 65000}x";
  const KeyScript script = ReadKeyScript(text, LineEnds::kKeys);
  EXPECT_LE(script.bytes(), text.size());
  EXPECT_EQ(script.size(), text.size() / 40 * 8);
  const std::vector<ScriptedKey> expected = {Key("a"),     Extended(72), Idle(3),     Key("\x82"),
                                             Extended(68), Key("\r"),    Idle(65000), Key("x")};
  // The script is const, so the reading position lives in the place, which Take moves forward.
  KeyScript::Place place;
  for (std::size_t step = 0; step < script.size(); ++step) {
    ASSERT_FALSE(script.AtEnd(place));
    ASSERT_EQ(script.Take(place), expected[step % expected.size()]) << "step " << step;
  }
  EXPECT_TRUE(script.AtEnd(place));

  // Any step given in full comes back the same, the NUL key and keys of no usual form too.
  const std::vector<ScriptedKey> odd = {Key(std::string(1, '\0')),   Key("\xff"), Idle(604800),
                                        Key(std::string("\0\0", 2)), Key("abc"),  Extended(133)};
  // Key lengths must survive storage, since one NUL and two NULs are different keys.
  EXPECT_EQ(KeyScript(odd).Steps(), odd);
}

}  // namespace
}  // namespace zorvan
