// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zorvan {
namespace {

using Args = std::vector<std::string>;

// A value may follow its option after "=" or as the next argument, as with --dir and --trace here,
// and the argument that belongs to no option is the program's name. No shell stands between, so
// the quotes in --record are part of the record's own syntax.
TEST(CommandLine, TakesEveryOptionInEitherForm) {
  const CommandOptions options = ParseCommandLine(
      {"--console=headless", "--dir", "données",
       "--record=\"I10O01\",\"010101\",\"110001\",1,25,2,3,0", "--mute", "--keys={Enter}a",
       "--clock=2024-03-01T08:30:00", "--trace", "t.jsonl", "--shots=shots", "lumera2"});
  EXPECT_EQ(options.action, CommandAction::kRun);
  EXPECT_EQ(options.console, "headless");
  EXPECT_EQ(options.dir, "données");
  ASSERT_TRUE(options.record);
  EXPECT_EQ(*options.record, (HandoverRecord{"I10O01", "010101", "110001", 1, 25, 2, 3, 0}));
  EXPECT_EQ(options.sound, Sound::kMuted);
  ASSERT_TRUE(options.keys);
  // {Enter} is one key and "a" another: eight characters of script make two keys.
  EXPECT_EQ(options.keys->size(), 2u);
  // The time of day is held in seconds since midnight: 08:30:00 is 8 * 3600 + 30 * 60 = 30600.
  EXPECT_EQ(options.clock, (ClockStart{2024, 3, 1, 8 * 3600 + 30 * 60}));
  EXPECT_EQ(options.trace, "t.jsonl");
  EXPECT_EQ(options.shots, "shots");
  // The parser keeps the name's letter case as typed.
  EXPECT_EQ(options.program, "lumera2");
}

TEST(CommandLine, StartsTheIntroInTheBestConsoleByDefault) {
  const CommandOptions options = ParseCommandLine({});
  EXPECT_EQ(options.console, "");
  EXPECT_EQ(options.program, "VORANDE");
  EXPECT_TRUE(options.dir.empty());  // the user's data folder
  // An absent record leaves the optional unset, which differs from a record with empty texts.
  EXPECT_FALSE(options.record);
  EXPECT_EQ(options.sound, Sound::kOn);
  EXPECT_EQ(options.blink, Blink::kBlinking);
  EXPECT_EQ(ParseCommandLine({"--no-blink"}).blink, Blink::kSteady);
  EXPECT_EQ(ParseCommandLine({"--help"}).action, CommandAction::kHelp);
  // --version decides the action on either side of a program's name; -V below comes before it.
  EXPECT_EQ(ParseCommandLine({"MELUSOR", "--version"}).action, CommandAction::kVersion);
  EXPECT_EQ(ParseCommandLine({"-h"}).action, CommandAction::kHelp);
  EXPECT_EQ(ParseCommandLine({"-V", "MELUSOR"}).action, CommandAction::kVersion);
}

TEST(CommandLine, TurnsDownBadOptionsWithWhatIsWrong) {
  // Arguments with a part of the message they must raise. 2023 is no leap year, so its 29 February
  // is refused; /dev/zero has no end, so the 16 MB limit has to hold while reading. Rows about
  // headless options name that console, since without it --keys is refused for that reason
  // instead.
  const std::vector<std::pair<Args, std::string>> cases = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"--console=tty"}, "unknown console \"tty\": window, terminal, plain or headless"},
      {{"--console"}, "--console needs a value"},
      {{"--mute=yes"}, "--mute takes no value"},
      {{"MELUSOR", "PALVIN1"}, "one program only"},
      {{"--console=headless", "--keys={Foo}"}, "unknown key {Foo} at character 1"},
      {{"--console=headless", "--keys=a", "--keys-file=k.txt"}, "give the keys once"},
      {{"--console=headless", "--keys-file=/no/such/keys.txt"}, "cannot read the key file"},
      {{"--console=headless", "--keys-file=/dev/zero"}, "is larger than 16 MB"},
      {{"--console=headless", "--keys-file=/"}, "cannot read the key file"},
      {{"--console=headless", "--clock=2023-02-29T12:00:00"}, "--clock: \"2023-02-29T12:00:00\""},
      {{"--record=\"I10O01\",1"}, "is not a hand-over record"},
      {{"--keys=a"}, "--keys is for the headless console: add --console=headless"},
      {{"--console=window", "--trace=t.jsonl"}, "--trace is for the headless console"},
      {{"--console=headless", "--shots="}, "--shots needs a file name"},
      {{"--dir="}, "--dir needs a folder"},
  };
  for (const auto& [args, message] : cases) {
    try {
      ParseCommandLine(args);
      // Reached only when nothing was thrown. ADD_FAILURE does not leave the test, so the
      // remaining rows still run.
      ADD_FAILURE() << args.front() << " was taken";
    } catch (const UsageError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(message)) << args.front();
    }
  }
}

TEST(CommandLine, HelpNamesEveryOption) {
  const std::string help = HelpText();
  // The list is kept by hand, so a new option or program is checked only once it is added here.
  for (const char* option :
       {"--console=window|terminal|plain|headless", "--dir=DIR", "--record=TEXT", "--mute",
        "--no-blink", "--keys=TEXT", "--keys-file=FILE", "--clock=YYYY-MM-DDTHH:MM:SS",
        "--trace=FILE", "--shots=DIR", "--help", "--version", "VORANDE", "MELUSOR", "PALVIN1",
        "DAVRIN1", "BASTIK2", "LUMERA1", "LUMERA2"}) {
    EXPECT_THAT(help, ::testing::HasSubstr(option));
  }
}

}  // namespace
}  // namespace zorvan
