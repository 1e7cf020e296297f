// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics screens in a terminal without sixel graphics, at 80x25 (tmux): every screen of
// the intro, of a whole reading and the farewell shows its words, its Chinese characters and
// its figures' signs as text, read back with capture-pane.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/command_runner.h"
#include "tests/headless/headless_test_support.h"
#include "tests/terminal/tmux_session.h"

namespace zorvan {
namespace {

using testing::Json;
using testing::TmuxSession;

std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// What a graphics screen event's glyphs show as text: the letters joined into words as they
// are drawn (a glyph's width apart is a blank), each character, each figure's sign.
std::vector<std::string> GlyphWords(const Json& screen) {
  std::vector<std::string> words;
  if (!screen.Has("glyphs")) return words;
  double last_x = -1000, last_y = -1000;
  bool in_word = false;
  for (const Json& g : screen["glyphs"].Items()) {
    const double x = g["x"].Number(), y = g["y"].Number();
    if (g["kind"].String() == "letter") {
      if (in_word && y == last_y && x >= last_x + 24 && x <= last_x + 48) {
        if (x > last_x + 24) words.back() += " ";
        words.back() += g["text"].String();
      } else {
        words.push_back(g["text"].String());
      }
      in_word = true;
      last_x = x;
      last_y = y;
      continue;
    }
    in_word = false;
    if (g["kind"].String() == "figure" && g["words"].String().empty()) continue;
    words.push_back(g["text"].String());
  }
  return words;
}

class GlyphTextInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  }

  // The screen events of a headless run of the same program and keys.
  std::vector<Json> HeadlessScreens(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--console=headless", "--trace=t.jsonl",
                                    "--dir=" + dir_.string()};
    all.insert(all.end(), args.begin(), args.end());
    testing::RunCommand(ZORVAN_BINARY, all, dir_);
    std::vector<Json> screens;
    for (const Json& event : testing::ReadTrace(dir_ / "t.jsonl")) {
      if (event["ev"].String() == "screen") screens.push_back(event);
    }
    return screens;
  }

  std::string TerminalCommand(const std::string& arguments) {
    return "cd " + testing::ShellQuoted(dir_.string()) + " && " +
           testing::ShellQuoted(ZORVAN_BINARY) + " --console=terminal --mute --dir=. " + arguments +
           "; sleep 600";
  }

  // Waits until the terminal shows every word; fails naming the missing one. The intro draws
  // its titles glyph by glyph, which an unoptimised sanitizer build on a busy machine takes
  // minutes over: the wait is long, and ends as soon as the word is there.
  static constexpr std::chrono::seconds kPatience{180};
  void ExpectShown(const TmuxSession& terminal, const std::vector<std::string>& words,
                   const std::string& screen) {
    for (const std::string& word : words) {
      EXPECT_TRUE(TmuxSession::WaitFor(
          [&] { return Joined(terminal.Rows()).find(word) != std::string::npos; }, kPatience))
          << screen << ": \"" << word << "\" not shown in\n"
          << Joined(terminal.Rows());
    }
  }

  std::filesystem::path dir_ = testing::FreshFolder();
};

TEST_F(GlyphTextInTmux, EveryGraphicsScreenOfAWholeReadingShowsItsGlyphsAsText) {
  const std::string record = R"("I10O01","010101","110001",0,0,0,0,0)";
  const std::vector<Json> screens =
      HeadlessScreens({"--keys=xxxxxxxxxxxxxxxx", "--record=" + record, "LUMERA1"});
  TmuxSession terminal(TerminalCommand("--record=" + testing::ShellQuoted(record) + " LUMERA1"), 80,
                       25);
  int graphics = 0;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const Json& screen = screens[i];
    // The last event is the cleared screen of the hand-over to the menu.
    if (screen["program"].String() != "LUMERA1" || i + 1 == screens.size() ||
        screens[i + 1]["program"].String() != "LUMERA1") {
      break;
    }
    const std::string name = "screen " + std::to_string(i + 1);
    if (screen["mode"].Number() == 9) {
      const std::vector<std::string> words = GlyphWords(screen);
      ASSERT_FALSE(words.empty()) << name;
      ExpectShown(terminal, words, name);
      ++graphics;
    } else {
      ExpectShown(terminal, {"=> 1 TOUCHE"}, name);
    }
    terminal.Type("x");
  }
  EXPECT_EQ(graphics, 9);
}

// The character screens draw the hexagram's character over the upper half of its figure; the
// window still shows the figure under it, and the terminal writes the figure's sign beside the
// character, on the same row, so that the figure is not lost.
TEST_F(GlyphTextInTmux, TheCharacterScreensShowTheSignBesideTheCharacter) {
  const std::string record = R"("I10O01","010101","110001",0,0,0,0,0)";
  const std::vector<Json> screens =
      HeadlessScreens({"--keys=xxxxxxxxxxxxxxxx", "--record=" + record, "LUMERA1"});
  TmuxSession terminal(TerminalCommand("--record=" + testing::ShellQuoted(record) + " LUMERA1"), 80,
                       25);
  int character_screens = 0;
  for (std::size_t i = 0; i + 1 < screens.size(); ++i) {
    const Json& screen = screens[i];
    if (screen["program"].String() != "LUMERA1") break;
    std::string character, sign;
    if (screen.Has("glyphs")) {
      for (const Json& g : screen["glyphs"].Items()) {
        if (g["kind"].String() == "character" && g["x"].Number() == 70) {
          character = g["text"].String();
        }
        if (g["kind"].String() == "figure" && g["words"].String().empty())
          sign = g["text"].String();
      }
    }
    const std::string name = "screen " + std::to_string(i + 1);
    ExpectShown(
        terminal,
        screen["mode"].Number() == 9 ? GlyphWords(screen) : std::vector<std::string>{"=> 1 TOUCHE"},
        name);
    if (!character.empty() && !sign.empty()) {
      ++character_screens;
      const bool side_by_side = TmuxSession::WaitFor(
          [&] {
            for (const std::string& row : terminal.Rows()) {
              const std::size_t at = row.find(character);
              if (at != std::string::npos && row.find(sign, at) != std::string::npos) return true;
            }
            return false;
          },
          kPatience);
      EXPECT_TRUE(side_by_side) << name << ": " << character << " and " << sign
                                << " not on one row in\n"
                                << Joined(terminal.Rows());
    }
    terminal.Type("x");
  }
  EXPECT_EQ(character_screens, 4);
}

TEST_F(GlyphTextInTmux, TheIntroAndTheFarewellShowTheirWords) {
  TmuxSession intro(TerminalCommand("VORANDE"), 80, 25);
  ExpectShown(intro, {"ZORVAN", "CHOU I"}, "first title");
  ExpectShown(intro, {"MARBELINE DU TEMPS"}, "second title");
  ExpectShown(intro, {"ALCHIMIE DES", "VARIOSTELLINE"}, "third title");
  ExpectShown(intro, {"BIENVENUE AU ZORVAN DIVINATOIRE"}, "menu");
  intro.Type("4");
  ExpectShown(intro, {"FIN...Presser 1 Touche"}, "farewell");
}

}  // namespace
}  // namespace zorvan
