// SPDX-License-Identifier: GPL-3.0-or-later
// The glyphs of the graphics screens, read back from the pixels: the reading runs in this
// process on a device that keeps a copy of the screen at every key, and each fixture glyph
// shows in its pixels which font and which letter it is.
#include <gtest/gtest.h>

#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/programs.h"
#include "reading/lumera.h"
#include "tests/reading/fixture.h"
#include "tests/reading/keeping_device.h"

namespace zorvan::reading_tests {
namespace {

// The screens of a reading of the primary digits, no line mutable.
std::vector<Screen> ReadingScreens(const Fixture& fixture, const std::string& digits) {
  KeepingDevice device;
  Console console(device, ConsoleOptions{fixture.data()});
  ProgramRegistry registry;
  registry.Add("LUMERA1", RunLumera1);
  registry.Add("MELUSOR", EndTheSuite);
  HandoverRecord record;
  record.LineCodes = record.PrimaryDigits = record.MutatedDigits = digits;
  const SuiteOutcome outcome = RunSuite(console, registry, "LUMERA1", record);
  EXPECT_EQ(outcome.exit_status, 0) << outcome.error_message;
  EXPECT_EQ(device.screens.size(), 16u);
  return device.screens;
}

// "HEX01-13.FNT B", or "none" where no fixture glyph has its top-left corner.
std::string GlyphAt(const Screen& screen, int x, int y) {
  const int frame = screen.Pixel(x, y);
  for (int i = 1; i < 24; ++i) {
    if (screen.Pixel(x + i, y) != frame) return "none";
  }
  if (frame == 0) return "none";
  int letter = 0;
  for (int bit = 0; bit < 5; ++bit) {
    if (screen.Pixel(x + bit, y + 1) == 15) letter |= 1 << bit;
  }
  // Font numbers 0 to 14 have frames 1 to 15.
  return FixtureFontNames()[frame - 1] + " " + static_cast<char>('A' + letter);
}

std::string DigitsOfValue(int value) {
  return std::bitset<6>(static_cast<unsigned>(value)).to_string();
}

// The value whose hexagram is the fixture's number n.
int ValueOfNumber(int n) { return ((n - 1) * 5 + 3) % 64; }

TEST(GlyphsTest, EachHexagramDrawsItsFigureGlyphsAndItsCharacter) {
  const struct {
    int n;
    const char* upper;
    const char* lower;
    const char* character;
  } kCases[] = {
      {1, "HEX01-13.FNT A", "HEX01-13.FNT B", "JL002.FNT A"},
      {13, "HEX01-13.FNT Y", "HEX01-13.FNT Z", "JL002.FNT M"},
      {14, "HEX14-26.FNT A", "HEX14-26.FNT B", "JL002.FNT N"},
      {26, "HEX14-26.FNT Y", "HEX14-26.FNT Z", "JL002.FNT Z"},
      {27, "HEX27-39.FNT A", "HEX27-39.FNT B", "JL003.FNT A"},
      {39, "HEX27-39.FNT Y", "HEX27-39.FNT Z", "JL003.FNT M"},
      {40, "HEX40-52.FNT A", "HEX40-52.FNT B", "JL003.FNT N"},
      {52, "HEX40-52.FNT Y", "HEX40-52.FNT Z", "JL003.FNT Z"},
      {53, "HEX53-64.FNT A", "HEX53-64.FNT B", "JL004.FNT A"},
      {64, "HEX53-64.FNT W", "HEX53-64.FNT X", "JL004.FNT L"},
  };
  Fixture fixture;
  for (const auto& c : kCases) {
    SCOPED_TRACE("hexagram " + std::to_string(c.n));
    ASSERT_EQ(FixtureHexagramNumber(ValueOfNumber(c.n)), c.n);
    const auto screens = ReadingScreens(fixture, DigitsOfValue(ValueOfNumber(c.n)));
    ASSERT_EQ(screens.size(), 16u);
    // The primary's character screen: its figure glyphs, then its character over the upper.
    EXPECT_EQ(GlyphAt(screens[8], 70, 170), c.upper);
    EXPECT_EQ(GlyphAt(screens[8], 70, 194), c.lower);
    EXPECT_EQ(GlyphAt(screens[9], 70, 170), c.character);
    EXPECT_EQ(GlyphAt(screens[9], 70, 194), c.lower);
  }
}

TEST(GlyphsTest, TheTrigramScreenDrawsThreeGlyphsForEachTrigram) {
  Fixture fixture;
  // Lower trigram value 0, upper value 7.
  const auto screens = ReadingScreens(fixture, "000111");
  ASSERT_EQ(screens.size(), 16u);
  const Screen& trigrams = screens[1];
  EXPECT_EQ(GlyphAt(trigrams, 0, 35), "HZ000.FNT T");
  EXPECT_EQ(GlyphAt(trigrams, 50, 35), "jl000.fnt H");
  EXPECT_EQ(GlyphAt(trigrams, 0, 80), "jl001.fnt H");
  EXPECT_EQ(GlyphAt(trigrams, 0, 175), "HZ000.FNT M");
  EXPECT_EQ(GlyphAt(trigrams, 50, 175), "jl000.fnt A");
  EXPECT_EQ(GlyphAt(trigrams, 0, 220), "jl001.fnt A");
  EXPECT_EQ(GlyphAt(trigrams, 50, 80), "none");
}

TEST(GlyphsTest, EveryGraphicsScreenHasItsFrameAndItsKeyPrompt) {
  Fixture fixture;
  const auto screens = ReadingScreens(fixture, "110001");
  ASSERT_EQ(screens.size(), 16u);
  const std::string prompt = "Pressez une Touche";
  for (int i : {1, 8, 9, 10, 11, 12, 13, 14, 15}) {
    SCOPED_TRACE("screen " + std::to_string(i + 1));
    const Screen& screen = screens[i];
    ASSERT_EQ(screen.mode, 9);
    // A green outline from (39, 0) down past the foot of the screen.
    for (int y : {100, 250, 349}) {
      EXPECT_EQ(screen.Pixel(39, y), 2) << y;
      EXPECT_EQ(screen.Pixel(599, y), 2) << y;
    }
    EXPECT_EQ(screen.Pixel(560, 0), 2);
    EXPECT_EQ(screen.Pixel(300, 349), 0);
    EXPECT_EQ(screen.Pixel(300, 100), 0);
    for (std::size_t c = 0; c < prompt.size(); ++c) {
      const int x = 120 + 24 * static_cast<int>(c);
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(prompt[c])));
      EXPECT_EQ(GlyphAt(screen, x, 310),
                letter == ' ' ? "none" : "TF003.FNT " + std::string(1, letter))
          << c;
    }
  }
}

}  // namespace
}  // namespace zorvan::reading_tests
