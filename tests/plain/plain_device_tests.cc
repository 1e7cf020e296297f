// SPDX-License-Identifier: GPL-3.0-or-later
// The plain console over lines in memory: one key press a line at a screen that waits for a
// key, the rest set aside and said to be; a question taken whole; what changed said in the
// order it was written; an overlong line cut with a word; an output that fails is an error.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "console/console.h"
#include "console/devices/plain/plain_device.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::Cp437Of;

namespace zorvan {
namespace {

struct PlainFixture {
  explicit PlainFixture(const std::string& lines) : in(lines) {}
  std::istringstream in;
  std::ostringstream out;
  PlainDevice device{in, out, PlainOptions{}};
  Console console{device, ConsoleOptions{""}};
};

TEST(PlainDevice, AKeyPromptTakesOneKeyALineAndAQuestionTheWholeLine) {
  PlainFixture f("non merci\nQuelle voie ?\nxyz\n");
  f.console.PrintText("Changer (O/N) ?", End::kNewline);
  EXPECT_EQ(f.console.ReadKey(), "");  // the new screen is said first
  EXPECT_EQ(f.console.ReadKey(), "n");
  EXPECT_EQ(f.console.InputLine("Question : "), "Quelle voie ?");
  f.console.WaitKeys(1);
  EXPECT_EQ(f.out.str(),
            "Changer (O/N) ?\n"
            "(Une touche par ligne : « n » est prise, « on merci » est laissé de côté.)\n"
            "Question :\n"
            "Question : Quelle voie ?\n"
            "(Une touche par ligne : « x » est prise, « yz » est laissé de côté.)\n");
}

TEST(PlainDevice, WhatChangedIsSaidInTheOrderItWasWritten) {
  PlainFixture f("\n\n\n");
  f.console.PrintText(Cp437Of("Procédez maintenant au tirage."), End::kNewline);
  f.console.PrintText("Presser une touche 6 fois de suite,", End::kNewline);
  f.console.Locate(13, 25);
  f.console.PrintText(Cp437Of("TRAIT N° 1 :"), End::kNewline);
  f.console.WaitKeys(1);
  // The result below, then the next question above it.
  f.console.Locate(20, 20);
  f.console.PrintText("Trait 1 : yin", End::kNewline);
  f.console.Locate(13, 25);
  f.console.PrintText(Cp437Of("TRAIT N° 2 :"), End::kNewline);
  f.console.WaitKeys(1);
  EXPECT_EQ(f.out.str(),
            "Procédez maintenant au tirage.\nPresser une touche 6 fois de suite,\nTRAIT N° 1 :\n"
            "Trait 1 : yin\nTRAIT N° 2 :\n");
}

TEST(PlainDevice, AKeyThatChangesNothingIsSaidToHaveNoEffect) {
  PlainFixture f("9\n1\n");
  f.console.PrintText("MENU :", End::kNewline);
  f.console.WaitKeys(2);
  EXPECT_EQ(f.out.str(), "MENU :\n(Sans effet : l'écran n'a pas changé.)\n");
}

TEST(PlainDevice, AnOverlongLineIsCutAtItsBoundWithAWord) {
  const std::size_t bound = PlainDevice::kLongestLine;
  // Cut inside a two-byte character: the whole character goes.
  PlainFixture f(std::string(bound - 1, 'a') + "é" + std::string(100000, 'b') + "\nsuite\n");
  EXPECT_EQ(f.console.InputLine(""), std::string(bound - 1, 'a'));
  EXPECT_EQ(f.console.InputLine(""), "suite");
  EXPECT_NE(f.out.str().find("(Ligne de plus de " + std::to_string(bound) +
                             " octets : la suite est laissée de côté.)\n"),
            std::string::npos);
}

TEST(PlainDevice, TheEndOfTheInputStopsTheRun) {
  PlainFixture f("");
  try {
    f.console.WaitKeys(1);
    FAIL() << "the run went on";
  } catch (const RunStopped& stopped) {
    EXPECT_EQ(stopped.exit_status, 3);
  }
}

// An output that takes nothing: a full disk.
class FullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(PlainDevice, AnOutputThatCannotTakeTheWordsIsAConsoleError) {
  std::istringstream in("\n");
  FullBuffer full;
  std::ostream out(&full);
  PlainDevice device(in, out, PlainOptions{});
  Console console(device, ConsoleOptions{""});
  console.PrintText("MENU :", End::kNewline);
  EXPECT_THROW(console.WaitKeys(1), ConsoleError);
}

}  // namespace
}  // namespace zorvan
