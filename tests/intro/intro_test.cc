// SPDX-License-Identifier: GPL-3.0-or-later
// VORANDE: the three title screens, their frames and reveals, the animation that a key cuts
// short, the pace of the drawings and the hand-over to the menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "intro/paced_glyphs.h"
#include "intro/vorande.h"
#include "tests/construction/program_run.h"

namespace zorvan {
namespace {

using testing::GlyphStandsAt;
using testing::SquareIsEmpty;

// Glyph drawings (letters, blanks left out) of each screen before its animation.
constexpr int kFirstTitle = 11;  // "ZORVAN   CHOU I"
// "MARBELINE DU TEMPS" by its first 1, 2, 4, 6, 7, 8, 10, 12, 13 and 18 characters.
constexpr int kSecondTitle =
    3 * 1 + 3 * 2 + 3 * 4 + 3 * 6 + 3 * 7 + 3 * 8 + 3 * 9 + 1 * 11 + 3 * 11 + 5 * 16;
// "ALCHIMIE DES" four times; "VARIOSTELLINE" by 2, 4, 6, 9, 10, 13 letters, then once more.
constexpr int kThirdTitle = 4 * 11 + 2 * 2 + 2 * 4 + 3 * 6 + 4 * 9 + 2 * 10 + 8 * 13 + 13;
constexpr int kFrame = 1 + 1 + 14 + 14 + 1 + 3 + 1;
constexpr int kCycle = 20;  // V ten times, W ten times

void ExpectFrame(const Screen& screen) {
  const std::string left = "EJLJKJLJKJLJKD";
  const std::string right = "DJLJKJLJKJLJKE";
  for (int i = 0; i < 14; ++i) {
    EXPECT_TRUE(GlyphStandsAt(screen, 1, left[i], 0, 24 * i)) << "left " << i;
    EXPECT_TRUE(GlyphStandsAt(screen, 1, right[i], 616, 24 * i)) << "right " << i;
  }
  EXPECT_TRUE(GlyphStandsAt(screen, 1, 'A', 200, 135));
  EXPECT_TRUE(GlyphStandsAt(screen, 1, 'B', 420, 135));
  EXPECT_TRUE(GlyphStandsAt(screen, 1, 'G', 310, 70));
  EXPECT_TRUE(GlyphStandsAt(screen, 1, 'X', 280, 305));
  EXPECT_TRUE(GlyphStandsAt(screen, 1, 'Y', 304, 305));
  EXPECT_TRUE(GlyphStandsAt(screen, 1, 'Z', 328, 305));
  EXPECT_TRUE(GlyphStandsAt(screen, 1, 'F', 310, 205));
  // The animation ends on its second sign.
  EXPECT_TRUE(GlyphStandsAt(screen, 1, 'W', 310, 135));
}

// A text of touching glyphs: each letter in place, each blank left empty.
void ExpectText(const Screen& screen, int slot, const std::string& text, int x, int y) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int at = x + 24 * static_cast<int>(i);
    if (text[i] == ' ') {
      EXPECT_TRUE(SquareIsEmpty(screen, at, y)) << text << " at " << i;
    } else {
      EXPECT_TRUE(GlyphStandsAt(screen, slot, text[i], at, y)) << text << " at " << i;
    }
  }
}

// How many letters of a word stand at (x, y) in the glyphs of a slot.
int LettersStanding(const Screen& screen, int slot, std::string_view word, int x, int y) {
  int standing = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const int at = x + 24 * static_cast<int>(i);
    if (word[i] != ' ' && GlyphStandsAt(screen, slot, word[i], at, y)) ++standing;
  }
  return standing;
}

// At every pause of the run, how far each revealed word has grown: letters of "MARBELINE DU
// TEMPS" in slot 2, of "VARIOSTELLINE" in slot 2 and in slot 3.
struct Growth {
  int second, third_revealed, third_redrawn;
  bool operator==(const Growth&) const = default;
};

class GrowthDevice : public testing::SnapshotDevice {
 public:
  std::vector<Growth> growth;
  void Pause(const Screen& screen, double seconds) override {
    SnapshotDevice::Pause(screen, seconds);
    growth.push_back({LettersStanding(screen, 2, "MARBELINE DU TEMPS", 110, 10),
                      LettersStanding(screen, 2, "VARIOSTELLINE", 170, 250),
                      LettersStanding(screen, 3, "VARIOSTELLINE", 170, 250)});
  }
};

// The letters standing after each glyph drawing of a reveal: the first k characters of word,
// drawn times times in a row, for each step in turn.
std::vector<int> RevealGrowth(std::string_view word,
                              const std::vector<std::pair<int, int>>& steps) {
  std::vector<int> growth;
  int standing = 0;
  for (const auto& [k, times] : steps) {
    for (int t = 0; t < times; ++t) {
      int letters = 0;
      for (int c = 0; c < k; ++c) {
        if (word[c] == ' ') continue;
        standing = std::max(standing, ++letters);
        growth.push_back(standing);
      }
    }
  }
  return growth;
}

class Intro : public ::testing::Test {
 protected:
  void SetUp() override { testing::WriteStartFonts(dir_); }
  std::filesystem::path dir_ = testing::FreshFolder();
};

TEST_F(Intro, ThreeKeysSkipThroughTheThreeScreensOneCycleEach) {
  testing::SnapshotDevice device;
  device.Type("abc");
  const auto end = testing::RunInProcess(RunVorande, device, dir_);
  ASSERT_TRUE(end.handover.has_value());
  EXPECT_EQ(end.handover->to, "MELUSOR");
  EXPECT_EQ(end.handover->keep, Keep::kNo);

  // One check of the keyboard per screen, each finding its key.
  EXPECT_EQ(device.key_uses.size(), 3u);
  ASSERT_EQ(device.at_keys.size(), 3u);
  EXPECT_EQ(device.pauses.size(), static_cast<std::size_t>(kFirstTitle + kSecondTitle +
                                                           kThirdTitle + 3 * (kFrame + kCycle)));
  for (double pause : device.pauses) EXPECT_EQ(pause, kGlyphPauseSeconds);

  const Screen& first = device.at_keys[0];
  EXPECT_EQ(first.mode, 9);
  ExpectFrame(first);
  ExpectText(first, 3, "ZORVAN   CHOU I", 110, 10);

  const Screen& second = device.at_keys[1];
  ExpectFrame(second);
  ExpectText(second, 2, "MARBELINE DU TEMPS", 110, 10);

  // The third screen stays as it is for the menu: no clearing before the hand-over.
  for (const Screen* third : {&std::as_const(device.at_keys[2]), &end.screen}) {
    ExpectFrame(*third);
    ExpectText(*third, 3, "ALCHIMIE DES", 180, 20);
    ExpectText(*third, 3, "VARIOSTELLINE", 170, 250);
    EXPECT_TRUE(SquareIsEmpty(*third, 110, 10));  // the first screens were cleared
  }
}

// The words grow by their first k characters, each k drawn a number of times in a row, and the
// third screen's word is then drawn once more from the other font.
TEST_F(Intro, TheTitleWordsGrowStepByStep) {
  GrowthDevice device;
  device.Type("abc");
  testing::RunInProcess(RunVorande, device, dir_);
  const std::vector<Growth>& growth = device.growth;

  const std::size_t second = kFirstTitle + kFrame + kCycle;
  const std::vector<int> marbeline = RevealGrowth(
      "MARBELINE DU TEMPS",
      {{1, 3}, {2, 3}, {4, 3}, {6, 3}, {7, 3}, {8, 3}, {10, 3}, {12, 1}, {13, 3}, {18, 5}});
  ASSERT_GE(growth.size(), second + marbeline.size());
  for (std::size_t i = 0; i < second; ++i) ASSERT_EQ(growth[i], (Growth{0, 0, 0})) << i;
  for (std::size_t i = 0; i < marbeline.size(); ++i) {
    ASSERT_EQ(growth[second + i], (Growth{marbeline[i], 0, 0})) << "drawing " << i;
  }

  const std::size_t third = second + kSecondTitle + kFrame + kCycle;
  const std::size_t alchimie = 4 * 11;
  const std::vector<int> variostelline =
      RevealGrowth("VARIOSTELLINE", {{2, 2}, {4, 2}, {6, 3}, {9, 4}, {10, 2}, {13, 8}});
  ASSERT_EQ(growth.size(), third + alchimie + variostelline.size() + 13 + kFrame + kCycle);
  for (std::size_t i = third; i < third + alchimie; ++i) {
    ASSERT_EQ(growth[i], (Growth{0, 0, 0})) << i;
  }
  for (std::size_t i = 0; i < variostelline.size(); ++i) {
    ASSERT_EQ(growth[third + alchimie + i], (Growth{0, variostelline[i], 0})) << "drawing " << i;
  }
  for (int i = 1; i <= 13; ++i) {
    ASSERT_EQ(growth[third + alchimie + variostelline.size() + i - 1], (Growth{0, 13 - i, i}));
  }
}

TEST_F(Intro, WithoutKeysEachScreenRunsItsFiftyCycles) {
  testing::SnapshotDevice device;
  const auto end = testing::RunInProcess(RunVorande, device, dir_);
  ASSERT_TRUE(end.handover.has_value());
  EXPECT_EQ(end.handover->to, "MELUSOR");
  EXPECT_EQ(device.key_uses.size(), 150u);
  EXPECT_EQ(device.pauses.size(),
            static_cast<std::size_t>(kFirstTitle + kSecondTitle + kThirdTitle +
                                     3 * (kFrame + 50 * kCycle)));
  ExpectFrame(end.screen);
}

TEST_F(Intro, AKeyTypedDuringTheTitleStopsThatScreenAfterOneCycle) {
  testing::SnapshotDevice device;
  device.Type("a");
  testing::RunInProcess(RunVorande, device, dir_);
  EXPECT_EQ(device.key_uses.size(), 101u);
  EXPECT_EQ(device.pauses.size(),
            static_cast<std::size_t>(kFirstTitle + kSecondTitle + kThirdTitle + 3 * kFrame +
                                     (1 + 50 + 50) * kCycle));
}

// Through the command: the headless console waits for nothing but counts the pauses.
TEST_F(Intro, TheHeadlessConsoleCountsThePaceOfEachScreen) {
  const auto cut_short = testing::RunZorvan(dir_, "abc", "VORANDE");
  const auto screens = testing::ScreensOf(cut_short.trace, "VORANDE");
  ASSERT_EQ(screens.size(), 4u) << cut_short.result.err;  // three keys, then the hand-over
  const auto ms = [](int drawings) {
    return static_cast<double>(std::llround(drawings * kGlyphPauseSeconds * 1000));
  };
  EXPECT_EQ(screens[0]["paused_ms"].Number(), ms(kFirstTitle + kFrame + kCycle));
  EXPECT_EQ(screens[1]["paused_ms"].Number(), ms(kSecondTitle + kFrame + kCycle));
  EXPECT_EQ(screens[2]["paused_ms"].Number(), ms(kThirdTitle + kFrame + kCycle));
  for (const auto& screen : screens) EXPECT_EQ(screen["mode"].Number(), 9);

  // 150 checks of the keyboard find nothing; the menu then takes its keys.
  const auto uncut = testing::RunZorvan(dir_, "{idle 150}4k", "VORANDE");
  EXPECT_EQ(uncut.result.status, 0) << uncut.result.err;
  const auto whole = testing::ScreensOf(uncut.trace, "VORANDE");
  ASSERT_EQ(whole.size(), 1u) << uncut.result.err;  // the hand-over only
  EXPECT_EQ(whole[0]["paused_ms"].Number(),
            ms(kFirstTitle + kSecondTitle + kThirdTitle + 3 * (kFrame + 50 * kCycle)));
  EXPECT_EQ(testing::EventNames(uncut.trace).back(), "end");
}

}  // namespace
}  // namespace zorvan
