// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "console/glyph_font.h"
#include "console/memory_image.h"
#include "tests/console/fake_device.h"
#include "tests/console/planar_image.h"
#include "tests/console/temp_dir.h"

namespace zorvan {
namespace {

// Glyph g is a 24x24 square of colour 1 + g % 15 with a corner mark of colour 15 at its top
// left, so that each letter and its orientation show in the pixels.
int GlyphColour(int g, int x, int y) { return x < 3 && y < 3 ? 15 : 1 + g % 15; }

std::vector<std::uint8_t> FontBytes() {
  std::vector<std::uint8_t> bytes;
  for (int g = 0; g < 26; ++g) {
    auto glyph = PlanarBytes(24, 24, [g](int x, int y) { return GlyphColour(g, x, y); });
    bytes.insert(bytes.end(), glyph.begin(), glyph.end());
  }
  return bytes;
}

class GlyphFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto bytes = FontBytes();
    ASSERT_EQ(bytes.size(), 7592u);
    dir.Write("TF001.FNT", MemoryImageFile(bytes));
    LoadGlyphFont(console, "tf001.fnt", font);
    console.SetScreenMode(9);
  }
  // The glyph drawn with its top left at (x, y), or -1 for none (all background).
  int GlyphAt(int x, int y) {
    const Screen& screen = console.CurrentScreen();
    if (screen.Pixel(x, y) != 15) return screen.Pixel(x + 5, y + 5) == 0 ? -1 : -2;
    return screen.Pixel(x + 5, y + 5) - 1;
  }

  TempDir dir;
  FakeDevice device;
  Console console{device, {dir.path()}};
  GlyphFont font{};
};

TEST_F(GlyphFontTest, LettersOfEitherCaseDrawTheirGlyphsAndBlanksOnlyMoveOn) {
  std::int16_t x = 24, y = 0;
  DrawGlyphText(console, "a B", x, y, 24, 0, font);
  EXPECT_EQ(x, 24 + 3 * 24);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(GlyphAt(24, 0), 0);
  EXPECT_EQ(GlyphAt(48, 0), -1);
  EXPECT_EQ(GlyphAt(72, 0), 1);
  std::int16_t cx = 616, cy = 0;
  DrawGlyphText(console, "zy", cx, cy, 0, 24, font);
  EXPECT_EQ(cy, 48);
  EXPECT_EQ(GlyphAt(616, 0), 25 % 15);
  EXPECT_EQ(GlyphAt(616, 24), 24 % 15);
}

TEST_F(GlyphFontTest, AnEmptyTextOrOneWithoutLettersDrawsNothing) {
  auto blank = console.CurrentScreen().pixels;
  std::int16_t x = 10, y = 20;
  DrawGlyphText(console, "", x, y, 24, 0, font);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  DrawGlyphText(console, "1[@\xFF", x, y, 24, 0, font);
  EXPECT_EQ(x, 10 + 4 * 24);
  EXPECT_EQ(console.CurrentScreen().pixels, blank);
}

TEST_F(GlyphFontTest, DrawingTwiceLooksLikeDrawingOnce) {
  std::int16_t x = 100, y = 100;
  DrawGlyphText(console, "AB", x, y, 24, 0, font);
  auto once = console.CurrentScreen().pixels;
  x = 100, y = 100;
  DrawGlyphText(console, "AB", x, y, 24, 0, font);
  EXPECT_EQ(console.CurrentScreen().pixels, once);
}

TEST_F(GlyphFontTest, AGlyphPartlyOffTheScreenIsClipped) {
  std::int16_t x = 630, y = 340;
  DrawGlyphText(console, "C", x, y, 24, 0, font);
  EXPECT_EQ(console.CurrentScreen().Pixel(632, 342), 15);
  EXPECT_EQ(console.CurrentScreen().Pixel(639, 349), 1 + 2);
}

// The texts a table gives, in drawing order, as "text@x,y".
std::vector<std::string> TextsOnScreen(const Console& console) {
  std::vector<std::string> texts;
  for (const GlyphText& g : console.CurrentScreen().glyphs) {
    texts.push_back(g.text + "@" + std::to_string(g.x) + "," + std::to_string(g.y));
  }
  return texts;
}

TEST_F(GlyphFontTest, AFontWithoutATableDrawsNoText) {
  std::int16_t x = 0, y = 0;
  DrawGlyphText(console, "AB", x, y, 24, 0, font);
  EXPECT_TRUE(console.CurrentScreen().glyphs.empty());
}

TEST_F(GlyphFontTest, AFontWithATableKnowsWhereEachGlyphTextStands) {
  dir.Write("TF001.GTX",
            "# comment\nA\tletter\tA\tA\nB\tcharacter\t\xE4\xB9\xBE\tQian\r\n"
            "C\tfigure\t\xE2\x98\xB0\ttrigramme Qian\n");
  LoadGlyphFont(console, "tf001.fnt", font);
  std::int16_t x = 24, y = 0;
  DrawGlyphText(console, "abcd", x, y, 24, 0, font);  // D has no entry: pixels only
  EXPECT_EQ(TextsOnScreen(console),
            (std::vector<std::string>{"A@24,0", "\xE4\xB9\xBE@48,0", "\xE2\x98\xB0@72,0"}));
  const GlyphText& b = console.CurrentScreen().glyphs[1];
  EXPECT_EQ(b.kind, GlyphKind::kCharacter);
  EXPECT_EQ(b.words, "Qian");
  EXPECT_EQ(b.width, 24);

  // A glyph drawn over another replaces its text, as it replaces its pixels; so does a box.
  x = 40, y = 0;
  DrawGlyphText(console, "C", x, y, 24, 0, font);
  EXPECT_EQ(TextsOnScreen(console),
            (std::vector<std::string>{"\xE2\x98\xB0@72,0", "\xE2\x98\xB0@40,0"}));
  console.DrawLine(70, 0, 80, 5, 2, kSolidStyle, LineKind::kFilledBox);
  EXPECT_EQ(TextsOnScreen(console), (std::vector<std::string>{"\xE2\x98\xB0@40,0"}));
  console.ClearScreen();
  EXPECT_TRUE(console.CurrentScreen().glyphs.empty());

  // The same blocks loaded as a plain memory image hold no texts any more.
  console.LoadMemoryImage("tf001.fnt", font);
  x = 0, y = 0;
  DrawGlyphText(console, "A", x, y, 24, 0, font);
  EXPECT_TRUE(console.CurrentScreen().glyphs.empty());
}

// A glyph put again where it stands, after its table was read again from a file changed on
// the disk, shows the new table's text (a new table may take the old one's place in memory).
TEST_F(GlyphFontTest, AGlyphPutAgainAfterItsTableChangedShowsTheNewText) {
  auto table = [&](const std::string& text) {
    dir.Write("TF001.GTX", "A\tletter\t" + text + "\t" + text + "\n");
    LoadGlyphFont(console, "tf001.fnt", font);
  };
  table("Z");
  for (int round = 1; round <= 50; ++round) {
    std::int16_t x = 0, y = 0;
    DrawGlyphText(console, "A", x, y, 24, 0, font);
    table(std::string(static_cast<std::size_t>(round % 7 + 1), 'P'));
    const std::string last(static_cast<std::size_t>(round % 5 + 9), 'Q');
    table(last);
    x = 0;
    DrawGlyphText(console, "A", x, y, 24, 0, font);
    ASSERT_EQ(TextsOnScreen(console), (std::vector<std::string>{last + "@0,0"}))
        << "round " << round;
  }
}

TEST_F(GlyphFontTest, AMalformedTableIsToldByItsFileAndLine) {
  struct Case {
    std::string table;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {"A\tletter\tA\n1\tletter\tA\tA\n", "line 1: 3 fields, 4 expected"},
           {"A\tletter\tA\tA\n1\tletter\tA\tA\n", "line 2: \"1\" is not a capital letter"},
           {"A\tletter\tA\tA\nA\tletter\tA\tA\n", "line 2: a second entry for A"},
           {"A\tpicture\tA\tA\n", "line 1: unknown kind \"picture\""},
           {"A\tletter\t\tA\n", "line 1: no text for A"},
           {"\n\nA\tletter\t\xFF\tA\n", "line 3: not UTF-8"},
           {"A\tletter\tA\tA\x07\n", "line 1: a control character"},
           {"A\tletter\tA\tA\xC2\x85\n", "line 1: a control character"},  // U+0085, C1
           // Format characters: a right-to-left override in the words, an isolate, a mark, a
           // zero-width joiner and a byte-order mark in the text.
           {"A\tcharacter\t乾\tQian \xE2\x80\xAE(ciel)\n",
            "line 1: the invisible format character U+202E"},
           {"A\tletter\tA\tA\n#\nB\tletter\tB\t\xE2\x81\xA6"
            "B\n",
            "line 3: the invisible format character U+2066"},
           {"A\tletter\tA\xE2\x80\x8F\tA\n", "line 1: the invisible format character U+200F"},
           {"A\tletter\tA\xE2\x80\x8D\tA\n", "line 1: the invisible format character U+200D"},
           {"A\tletter\t\xEF\xBB\xBF"
            "A\tA\n",
            "line 1: the invisible format character U+FEFF"},
       }) {
    dir.Write("TF002.GTX", c.table);
    dir.Write("TF002.FNT", MemoryImageFile(FontBytes()));
    try {
      LoadGlyphFont(console, "TF002.FNT", font);
      ADD_FAILURE() << "accepted: " << c.table;
    } catch (const ConsoleError& e) {
      EXPECT_NE(std::string(e.what()).find("glyph table \"TF002.GTX\", " + c.message),
                std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace zorvan
