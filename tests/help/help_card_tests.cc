// SPDX-License-Identifier: GPL-3.0-or-later
// The console's own keys, through the `zorvan` command on the headless console: F1 shows the
// help card over any screen (the menu, the question being typed, a reading screen) with the
// keys of that program and screen, and Ctrl+Q asks whether to quit. Any key closes the card
// and the run goes on as if neither had been pressed: the trace after it is the trace without
// it, so no program ever receives either key.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/command_runner.h"
#include "tests/headless/headless_test_support.h"

namespace zorvan {
namespace {

using testing::ShellQuoted;

struct HeadlessRun {
  int status = -1;
  std::vector<std::string> trace;  // one event a line, as written
};

constexpr char kRecord[] = "\"I10O01\",\"010101\",\"110001\",0,0,0,0,0";

HeadlessRun RunHeadless(const std::filesystem::path& dir, const std::string& program,
                        const std::string& keys, bool with_record) {
  const std::filesystem::path trace = dir / "trace.jsonl";
  std::filesystem::remove(trace);
  std::string command =
      "cd " + ShellQuoted(dir.string()) + " && " + ShellQuoted(ZORVAN_BINARY) +
      " --console=headless --mute --dir=. --trace=trace.jsonl --keys=" + ShellQuoted(keys);
  if (with_record) command += " --record=" + ShellQuoted(kRecord);
  command += " " + program + " >/dev/null 2>&1";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testing::ReadLines(trace)};
}

// The screens as shown: a screen recorded twice in a row (before and after the card) once.
std::vector<std::string> Shown(std::vector<std::string> trace) {
  std::vector<std::string> shown;
  for (std::string& event : trace) {
    if (!shown.empty() && shown.back() == event) continue;
    shown.push_back(std::move(event));
  }
  return shown;
}

struct Case {
  const char* where;
  const char* program;
  bool record;
  std::string before;  // the keys up to the screen where the console's key is pressed
  std::string after;   // the keys after it, to the end of the run
  const char* card_says;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"at the menu", "MELUSOR", false, "", "x4x", "1 : nouveau tirage"},
      // To the first line's prompt: the lines are cast from the clock, which the card's keys
      // move on as any key does.
      {"while the question is typed", "MELUSOR", false, "1nQuelle ", "voie ?{Enter}",
       "Tapez votre question (70 caract"},
      {"at a reading's first screen", "LUMERA1", true, "",
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx4x", "Une touche passe"},
      {"at a reading screen", "LUMERA1", true, "xx", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx4x",
       "Une touche passe"},
  };
  return cases;
}

TEST(HelpCard, F1ShowsTheCardAndAnyKeyGoesOnAsWithoutIt) {
  const std::filesystem::path dir = testing::FreshFolder();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.where);
    for (const std::string closing : {"x", "{Enter}", "{F1}", "4"}) {
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir);
      const HeadlessRun without = RunHeadless(dir, c.program, c.before + c.after, c.record);
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir);
      const HeadlessRun with =
          RunHeadless(dir, c.program, c.before + "{F1}" + closing + c.after, c.record);
      ASSERT_EQ(with.status, without.status) << closing;
      // The card, once, with the keys of this screen.
      std::vector<std::string> rest;
      int cards = 0;
      for (const std::string& event : with.trace) {
        if (event.find("AIDE DU ZORVAN") != std::string::npos) {
          ++cards;
          EXPECT_NE(event.find(c.card_says), std::string::npos) << event;
          EXPECT_NE(event.find("Ctrl+Q"), std::string::npos);
          continue;
        }
        rest.push_back(event);
      }
      EXPECT_EQ(cards, 1) << closing;
      EXPECT_EQ(Shown(rest), Shown(without.trace)) << "closed by " << closing;
    }
  }
}

TEST(QuitQuestion, NoGoesOnAsWithoutItAndYesEndsTheRunThere) {
  const std::filesystem::path dir = testing::FreshFolder();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.where);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const HeadlessRun without = RunHeadless(dir, c.program, c.before + c.after, c.record);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const HeadlessRun declined =
        RunHeadless(dir, c.program, c.before + "{Ctrl+Q}n" + c.after, c.record);
    std::vector<std::string> rest;
    for (const std::string& event : declined.trace) {
      if (event.find("Quitter le Zorvan ? (O/N)") == std::string::npos) rest.push_back(event);
    }
    EXPECT_EQ(rest.size() + 1, declined.trace.size());
    EXPECT_EQ(Shown(rest), Shown(without.trace));

    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const HeadlessRun quit =
        RunHeadless(dir, c.program, c.before + "{Ctrl+Q}O" + c.after, c.record);
    EXPECT_EQ(quit.status, 0);
    // The question, then the screen it stood over as the last one, then the end.
    ASSERT_GE(quit.trace.size(), 3u);
    const std::size_t last = quit.trace.size() - 1;
    EXPECT_NE(quit.trace[last - 2].find("Quitter le Zorvan ? (O/N)"), std::string::npos);
    EXPECT_NE(quit.trace[last - 1].find("\"screen\""), std::string::npos);
    EXPECT_EQ(quit.trace[last - 1].find("Quitter le Zorvan"), std::string::npos);
    EXPECT_NE(quit.trace[last].find("\"end\""), std::string::npos) << quit.trace[last];
    // Quitting during the question leaves no cast behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "session.dat"));
  }
}

}  // namespace
}  // namespace zorvan
