// SPDX-License-Identifier: GPL-3.0-or-later
// A whole reading through the `zorvan` command on the fixture: the eleven steps in order, one
// key each, every screen cell for cell, the files opened one number after another, the sound
// cues and the hand-over to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reading/fixture.h"

namespace zorvan::reading_tests {
namespace {

// Sixteen keys of every kind: the reading takes one a screen and looks at none.
constexpr char kSixteenKeys[] = "a{Esc}1 {F2}{Enter}zZ{Up}{Tab}x{Bksp}9{Home}é.";
constexpr char kRecord[] = R"("I10O01","010101","110001",0,0,0,0,0)";

class WholeReadingTest : public ::testing::Test {
 protected:
  // Each run goes through the whole command, so both are made once and the tests only read them.
  // The two programs get the same record and keys, which is what lets the last test compare them
  // screen by screen. The fixture must exist before either run.
  static void SetUpTestSuite() {
    fixture_ = new Fixture();
    lumera1_ = new TracedRun(RunZorvan(*fixture_, {"LUMERA1", kRecord, kSixteenKeys}));
    lumera2_ = new TracedRun(RunZorvan(*fixture_, {"LUMERA2", kRecord, kSixteenKeys}));
  }
  static void TearDownTestSuite() {
    delete lumera1_;
    delete lumera2_;
    delete fixture_;
  }
  // Static because GoogleTest builds a new object of this class for every test, while the runs
  // must outlive them all.
  static Fixture* fixture_;
  static TracedRun* lumera1_;
  static TracedRun* lumera2_;
};
Fixture* WholeReadingTest::fixture_ = nullptr;
TracedRun* WholeReadingTest::lumera1_ = nullptr;
TracedRun* WholeReadingTest::lumera2_ = nullptr;

TEST_F(WholeReadingTest, ShowsEveryScreenInOrderOneKeyEach) {
  const auto screens = ProgramScreens(*lumera1_, "LUMERA1");
  // This has to come before the golden file is read: when a rewrite is asked for, the comparison
  // below then uses the new file. The result can be ignored because the comparison runs either
  // way.
  WriteGoldenScreensIfAsked("whole_reading.txt", screens);
  const auto golden = ReadGoldenScreens("whole_reading.txt");
  ASSERT_EQ(screens.size(), golden.size());
  // Screen 2 and screens 9 to 16 are graphics, the others text. The list is indexed by screen, so
  // it needs an entry for every screen in the golden file.
  const std::vector<int> modes = {0, 9, 0, 0, 0, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9};
  for (std::size_t i = 0; i < screens.size(); ++i) {
    EXPECT_EQ(ScreenText(*screens[i]), golden[i].second) << "screen " << golden[i].first;
    EXPECT_EQ((*screens[i])["mode"].Number(), modes[i]) << "screen " << golden[i].first;
  }
}

TEST_F(WholeReadingTest, HandsOverToTheMenuWithoutTheRecord) {
  const auto handovers = lumera1_->Events("handover");
  ASSERT_FALSE(handovers.empty());
  const Json& handover = *handovers.front();
  EXPECT_EQ(handover["from"].String(), "LUMERA1");
  EXPECT_EQ(handover["to"].String(), "MELUSOR");
  EXPECT_FALSE(handover["keep"].Bool());
  // With keep false the next program gets a blank record, although this run began with a filled
  // one.
  EXPECT_EQ(handover["record"]["LineCodes"].String(), "");
  EXPECT_EQ(handover["record"]["PrimaryDigits"].String(), "");
  EXPECT_EQ(handover["record"]["MethodFlag"].Number(), 0);
  // The screen is left cleared in the graphics mode.
  const auto starts = lumera1_->Events("start");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ((*starts[1])["program"].String(), "MELUSOR");
}

TEST_F(WholeReadingTest, OpensEachDataFileUnderANewNumberAndClosesItBeforeTheNext) {
  // The list is in order of opening and repeats a name for each time the file is opened again: 8 +
  // 5 + 6 + 3 * 5 + 4 * 3 = 46 openings.
  std::vector<std::string> expected = {"6200.dat",     "6200.dat",     "6200.dat",
                                       "6200.dat",     "nomentri.Dat", "etymtrig.Dat",
                                       "nomentri.Dat", "etymtrig.Dat"};
  const std::vector<std::string> texts = {"3330.Dat", "3490.Dat", "JUGMENT1.Dat", "JUGMENT2.Dat",
                                          "IMAGE.Dat"};
  expected.insert(expected.end(), texts.begin(), texts.end());
  for (const char* name :
       {"4950.dat", "4960.Dat", "4970.Dat", "4980.Dat", "4990.Dat", "5000.Dat"}) {
    expected.push_back(name);
  }
  for (int screen = 0; screen < 3; ++screen) {
    expected.insert(expected.end(), texts.begin(), texts.end());
  }
  for (int screen = 0; screen < 4; ++screen) {
    for (const char* name : {"etynomen.Dat", "etymhex.Dat", "TORMA.Dat"}) {
      expected.push_back(name);
    }
  }

  std::vector<std::string> opened;
  // Number of the file now open, or 0 for none. A close of some other number leaves it set, so the
  // next open, screen or hand-over fails.
  int open_number = 0;
  for (const Json& event : lumera1_->events) {
    const std::string& kind = event["ev"].String();
    if (kind == "open") {
      EXPECT_EQ(open_number, 0) << "file " << event["name"].String() << " opened while "
                                << open_number << " is open";
      opened.push_back(event["name"].String());
      open_number = static_cast<int>(event["number"].Number());
      // Numbers are not reused after a close: the first file opened is 1 and the last of the 46 is
      // 46.
      EXPECT_EQ(open_number, static_cast<int>(opened.size())) << event["name"].String();
      EXPECT_EQ(event["mode"].String(), "input");
    } else if (kind == "close" && static_cast<int>(event["number"].Number()) == open_number) {
      open_number = 0;
    } else if (kind == "screen" || kind == "handover") {
      EXPECT_EQ(open_number, 0) << "a file is open at a " << kind;
    }
  }
  EXPECT_EQ(opened, expected);
}

TEST_F(WholeReadingTest, SoundsEachTrigramOnceOnTheTitleScreen) {
  std::vector<std::string> sounds;
  for (const Json& event : lumera1_->events) {
    const std::string& kind = event["ev"].String();
    // Stopping at the first screen event keeps only the cues played before the title screen waits
    // for its key. The counts at the end, taken over the whole run, show that no later screen adds
    // one.
    if (kind == "screen") break;
    if (kind == "tone") {
      sounds.push_back("tone " + std::to_string(static_cast<int>(event["hz"].Number())) + " " +
                       std::to_string(static_cast<int>(event["ticks"].Number())));
    }
    if (kind == "notes") sounds.push_back("notes " + event["text"].String());
  }
  // The upper trigram (value 1) first, then the lower (value 6).
  EXPECT_EQ(sounds, (std::vector<std::string>{"tone 880 0", "notes O0L2AP1", "tone 587 0",
                                              "notes O0L2DP1"}));
  EXPECT_EQ(lumera1_->Events("tone").size(), 2u);
  EXPECT_EQ(lumera1_->Events("notes").size(), 2u);
}

TEST_F(WholeReadingTest, TextScreensAreOnBlueAndTheEffectiveLinesBlink) {
  const auto screens = ProgramScreens(*lumera1_, "LUMERA1");
  ASSERT_EQ(screens.size(), 16u);
  for (int i : {0, 2, 3, 4, 5, 6, 7}) {
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const int attr = Attribute(*screens[i], row, column);
        // The mask keeps the background bits alone, dropping the blink bit and the foreground, so
        // a blinking 0x95 still passes as blue.
        if ((attr & 0x70) != 0x10) {
          ADD_FAILURE() << "screen " << i + 1 << " row " << row << " column " << column
                        << " has attribute " << attr;
          // Ends the test at the first bad cell, since a wrong background could otherwise report 7
          // * 25 * 80 = 14000 failures.
          return;
        }
      }
    }
  }
  // Lines 4 and 1 of the marked figure (rows 10 and 13) blink in colour 5 from "Tr." to the
  // end of "( Mutation )"; the colour is grey again after them.
  const Json& marked = *screens[3];
  // Line n stands on row 14 - n of this screen.
  for (int row : {10, 13}) {
    const std::string text = Row(marked, row);
    // Index 29 is column 30, as columns count from 1. The index counts bytes, which match columns
    // here because only blanks come before "Tr.".
    ASSERT_EQ(text.substr(29, 3), "Tr.") << row;
    for (int column = 30; column <= 73; ++column) {
      // 0x95 is the blink bit 0x80, blue background 0x10 and colour 5; 0x17 is steady grey on the
      // same blue.
      EXPECT_EQ(Attribute(marked, row, column), 0x95) << "row " << row << " column " << column;
    }
    EXPECT_EQ(Attribute(marked, row, 74), 0x17) << row;
  }
  for (int row : {8, 9, 11, 12, 15}) {
    EXPECT_EQ(Attribute(marked, row, 30), 0x17) << row;
  }
}

TEST_F(WholeReadingTest, TheSecondProgramDiffersInItsTitleScreenAlone) {
  const auto first = ProgramScreens(*lumera1_, "LUMERA1");
  const auto second = ProgramScreens(*lumera2_, "LUMERA2");
  ASSERT_EQ(first.size(), second.size());
  // Started directly, the second program finds the console's first colours: grey on black.
  EXPECT_EQ(ScreenText(*second[0]), ScreenText(*first[0]));
  EXPECT_EQ(Attribute(*second[0], 1, 25), 0x07);
  EXPECT_EQ(Attribute(*second[0], 25, 80), 0x07);
  EXPECT_EQ(Attribute(*first[0], 1, 25), 0x17);
  // Starts at the second screen, because the title screens share their text but not their
  // background.
  for (std::size_t i = 1; i < first.size(); ++i) {
    EXPECT_EQ(ScreenText(*second[i]), ScreenText(*first[i])) << "screen " << i + 1;
    for (int row = 0; row < 25; ++row) {
      EXPECT_EQ((*second[i])["attrs"][row].String(), (*first[i])["attrs"][row].String())
          << "screen " << i + 1 << " row " << row + 1;
    }
    // Text and attributes do not show what is drawn in the graphics mode, so the pixels are
    // compared there too.
    if ((*first[i])["mode"].Number() == 9) {
      EXPECT_EQ((*second[i])["pixels"].String(), (*first[i])["pixels"].String()) << i + 1;
    }
  }
  const auto handovers = lumera2_->Events("handover");
  ASSERT_FALSE(handovers.empty());
  EXPECT_EQ((*handovers.front())["to"].String(), "MELUSOR");
}

}  // namespace
}  // namespace zorvan::reading_tests
