// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph fonts of the set as text: every table parses and names what its glyphs draw, and a
// reading on the built-in set tells each glyph of its graphics screens where it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "console/glyph_table.h"
#include "data/embedded_data.h"
#include "data_helpers.h"
#include "tests/support/json_reader.h"

namespace zorvan::testing {
namespace {

GlyphTable BuiltInTable(const std::string& name) {
  const auto bytes = FindEmbeddedFile(name);
  if (!bytes) throw std::runtime_error("no " + name + " in the built-in set");
  return ParseGlyphTable(
      name, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

TEST(GlyphTextTest, EveryFontOfTheSetHasATableOfWhatItDraws) {
  // The title and prompt fonts: each capital as itself.
  for (const char* font : {"TF001.GTX", "TF002.GTX", "TF003.GTX"}) {
    const GlyphTable table = BuiltInTable(font);
    for (int g = 0; g < 26; ++g) {
      ASSERT_TRUE(table[g]) << font;
      EXPECT_EQ(table[g]->text, std::string(1, static_cast<char>('A' + g)));
    }
  }
  // The hexagram figures: the upper glyph of each pair is ䷀..䷿, in the received order.
  std::set<std::string> figures;
  for (const char* font :
       {"HEX01-13.GTX", "HEX14-26.GTX", "HEX27-39.GTX", "HEX40-52.GTX", "HEX53-64.GTX"}) {
    const GlyphTable table = BuiltInTable(font);
    for (int g = 0; g < 26; ++g) {
      if (g % 2 == 1 || !table[g]) continue;
      EXPECT_EQ(table[g]->kind, GlyphKind::kFigure);
      EXPECT_NE(table[g]->words.find(" : "), std::string::npos) << table[g]->words;
      figures.insert(table[g]->text);
    }
  }
  EXPECT_EQ(figures.size(), 64u);
  EXPECT_EQ(*figures.begin(), "䷀");
  EXPECT_EQ(*figures.rbegin(), "䷿");
  // The hexagram characters, 64 in three fonts, each with its romanisation.
  int characters = 0;
  for (const char* font : {"JL002.GTX", "JL003.GTX", "JL004.GTX"}) {
    for (const auto& entry : BuiltInTable(font)) {
      if (!entry) continue;
      ++characters;
      EXPECT_EQ(entry->kind, GlyphKind::kCharacter);
      EXPECT_FALSE(entry->words.empty());
    }
  }
  EXPECT_EQ(characters, 64);
  // The eight trigram figures among the ornaments, and their characters in both scripts.
  int trigram_figures = 0;
  for (const auto& entry : BuiltInTable("HZ000.GTX")) trigram_figures += entry ? 1 : 0;
  EXPECT_EQ(trigram_figures, 8);
  EXPECT_EQ(BuiltInTable("jl000.gtx"), BuiltInTable("jl001.gtx"));
}

std::vector<Json> GraphicsScreens(const std::filesystem::path& dir) {
  const std::string command = "cd '" + dir.string() + "' && '" + ZORVAN_BINARY +
                              "' --console=headless --mute "
                              "--record='\"I10O01\",\"010101\",\"110001\",0,0,0,0,0' "
                              "--keys=xxxxxxxxxxxxxxxx --trace=trace.jsonl LUMERA1 "
                              ">/dev/null 2>&1";
  [[maybe_unused]] const int status = std::system(command.c_str());
  std::vector<Json> screens;
  std::ifstream trace(dir / "trace.jsonl");
  for (std::string line; std::getline(trace, line);) {
    Json event = ParseJson(line);
    if (event["ev"].String() == "screen" && event["mode"].Number() == 9 &&
        event["program"].String() == "LUMERA1") {
      screens.push_back(std::move(event));
    }
  }
  return screens;
}

std::vector<std::string> TextsAndCells(const Json& screen) {
  std::vector<std::string> out;
  for (const Json& g : screen["glyphs"].Items()) {
    out.push_back(g["text"].String() + "@" + std::to_string(static_cast<int>(g["row"].Number())) +
                  "," + std::to_string(static_cast<int>(g["col"].Number())));
  }
  return out;
}

TEST(GlyphTextTest, TheReadingsGraphicsScreensTellTheirGlyphsAsText) {
  TempDir dir("glyph-text");
  const std::vector<Json> screens = GraphicsScreens(dir.Path());
  ASSERT_GE(screens.size(), 3u);

  // The trigram characters: the lower trigram's three glyphs, then the upper one's, then the
  // prompt's sixteen letters.
  const auto trigrams = TextsAndCells(screens[0]);
  ASSERT_EQ(trigrams.size(), 6u + 16u);
  EXPECT_EQ(
      std::vector<std::string>(trigrams.begin(), trigrams.begin() + 6),
      (std::vector<std::string>{"☱@13,1", "兌@13,7", "兌@16,1", "☶@3,1", "艮@3,7", "艮@6,1"}));
  std::string prompt;
  for (std::size_t i = 6; i < trigrams.size(); ++i) prompt += trigrams[i].substr(0, 1);
  EXPECT_EQ(prompt, "PRESSEZUNETOUCHE");
  EXPECT_EQ(screens[0]["glyphs"][3]["kind"].String(), "figure");
  EXPECT_EQ(screens[0]["glyphs"][3]["words"].String(),
            "trigramme Gen, la montagne, de bas en haut : yin, yin, yang");
  EXPECT_EQ(screens[0]["glyphs"][4]["kind"].String(), "character");
  EXPECT_EQ(screens[0]["glyphs"][4]["words"].String(), "Gen");

  // The primary hexagram's figure, then its character.
  EXPECT_EQ(TextsAndCells(screens[1]).front(), "䷨@13,9");
  EXPECT_EQ(screens[1]["glyphs"][0]["words"].String(),
            "hexagramme 41, Sun, la diminution, de bas en haut : yang, yang, yin, yin, yin, yang");
  // The character replaces the figure's upper half; its lower half stays, as its pixels do.
  const auto character = TextsAndCells(screens[2]);
  EXPECT_NE(std::find(character.begin(), character.end(), "損@13,9"), character.end());
  EXPECT_EQ(std::find(character.begin(), character.end(), "䷨@13,9"), character.end());
}

}  // namespace
}  // namespace zorvan::testing
