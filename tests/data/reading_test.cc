// SPDX-License-Identifier: GPL-3.0-or-later
// Every hexagram through the reading, on the set built into the program and from an empty
// folder: no text runs under a figure or a glyph, and nothing scrolls off a screen.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data_helpers.h"
#include "tests/support/cp437_text.h"
#include "tests/support/trace.h"

namespace zorvan::testing {
namespace {

namespace fs = std::filesystem;

using Screen = std::vector<std::string>;  // 25 rows of 80 code page 437 bytes

// The six lines of hexagram value v, line 1 first: line 1 is the most significant digit.
std::string Digits(int v) {
  std::string digits;
  for (int bit = 5; bit >= 0; --bit) digits += ((v >> bit) & 1) ? '1' : '0';
  return digits;
}

// A reading of hexagram value v with every line mutable, so that all six line texts show and
// the second hexagram is the opposite of the first. The screens of LUMERA1, one a key and the
// last at its hand-over; none when it did not hand over to the menu.
std::vector<Screen> Reading(int v, const fs::path& dir, int change_number = 0) {
  std::string codes, mutated;
  for (char d : Digits(v)) {
    codes += d == '1' ? 'I' : 'O';
    mutated += d == '1' ? '0' : '1';
  }
  const std::string record = "\"" + codes + "\",\"" + mutated + "\",\"" + Digits(v) + "\",0," +
                             std::to_string(change_number) + ",0,0,0";
  const int status = RunChild({ZORVAN_BINARY, "--console=headless", "--mute", "--record=" + record,
                               "--keys=xxxxxxxxxxxxxxxx", "--trace=trace.jsonl", "LUMERA1"},
                              {.working_dir = dir});
  // The reading takes its keys and hands over to the menu, which finds none left.
  EXPECT_EQ(status, 3) << "the reading of hexagram value " << v;
  std::vector<Screen> screens;
  bool handed_over = false;
  for (const Json& event : ReadTrace(dir / "trace.jsonl")) {
    if (event["ev"].String() == "handover" && event["to"].String() == "MELUSOR") {
      handed_over = true;
    }
    if (event["ev"].String() != "screen" || event["program"].String() != "LUMERA1") continue;
    Screen screen;
    for (const Json& row : event["rows"].Items()) screen.push_back(Cp437Of(row.String()));
    screens.push_back(std::move(screen));
  }
  if (!handed_over) screens.clear();
  return screens;
}

std::string Shown(const Screen& screen) {
  std::string text;
  for (int r = 0; r < 25; ++r) {
    std::string row = Utf8Of(screen[r]);
    row.erase(row.find_last_not_of(' ') + 1);
    text += (r < 9 ? " " : "") + std::to_string(r + 1) + "|" + row + "\n";
  }
  return text;
}

// Row r (from 1), columns from `first` to `last` (from 1).
std::string Cells(const Screen& s, int r, int first, int last) {
  return s[r - 1].substr(first - 1, last - first + 1);
}
bool Blank(const std::string& cells) { return cells.find_first_not_of(' ') == std::string::npos; }
bool StartsWith(const Screen& s, int r, const std::string& utf8) {
  return s[r - 1].starts_with(Cp437Of(utf8));
}

// A hexagram's text screen: its heading on top, its page reference on `reference_row`, and
// under the texts only the figure on rows 15 to 20 and its names row 22 at column 30.
void CheckTextScreen(const Screen& s, const std::string& heading, int reference_row,
                     const std::string& what) {
  SCOPED_TRACE(what + "\n" + Shown(s));
  EXPECT_TRUE(StartsWith(s, 1, heading)) << "the heading scrolled off";
  EXPECT_TRUE(StartsWith(s, reference_row, "    Hex. N°")) << "the page reference";
  for (int r = 15; r <= 20; ++r) {
    EXPECT_TRUE(Blank(Cells(s, r, 1, 29))) << "text left of the figure, row " << r;
    EXPECT_EQ(Cells(s, r, 30, 33), "Tr. ") << "row " << r;
    EXPECT_TRUE(Blank(Cells(s, r, 47, 80))) << "text right of the figure, row " << r;
  }
  EXPECT_TRUE(Blank(s[20])) << "row 21";
  EXPECT_TRUE(Blank(Cells(s, 22, 1, 29))) << "row 22";
  EXPECT_TRUE(Blank(Cells(s, 23, 1, 59))) << "row 23";
}

// The line texts of hexagram value v as the reading prints them, line 1 first: the lead and
// the record of its line-text file, without the final blank.
std::vector<std::string> LineTexts(int v) {
  static const char* kFiles[] = {"4950.dat", "4960.Dat", "4970.Dat",
                                 "4980.Dat", "4990.Dat", "5000.Dat"};
  // The record of hexagram value v: the position of key v + 1 in 3330.Dat.
  const auto keys = RecordLines(ReadBytes(DataDir() / "3330.Dat"));
  std::size_t record = 0;
  while (record < keys.size() && Items(keys[record])[0] != std::to_string(v + 1)) ++record;
  std::vector<std::string> texts;
  const std::string digits = Digits(v);
  for (int k = 1; k <= 6; ++k) {
    const auto lines = RecordLines(ReadBytes(DataDir() / kFiles[k - 1]));
    const std::string lead =
        digits[k - 1] == '1' ? "Un Yang mutable (un NEUF) en  " : "Un Yin mutable (un SIX) en  ";
    texts.push_back(lead + std::to_string(k) + " = " + Items(lines.at(record))[0]);
  }
  return texts;
}

// The line texts printed from row `first` on, each from column 5 on one to three rows: the
// texts found, joined again at their breaks, and the row after the last.
std::vector<std::string> TextsFrom(const Screen& s, int first, int& after) {
  std::vector<std::string> texts;
  int r = first;
  auto row = [&](int at) {
    std::string cells = s[at - 1].substr(4);
    cells.erase(cells.find_last_not_of(' ') + 1);
    return cells;
  };
  while (r <= 25 && StartsWith(s, r, "    Un Y")) {
    std::string text = row(r++);
    while (r <= 25 && s[r - 1].starts_with("    ") && s[r - 1][4] != ' ' &&
           !StartsWith(s, r, "    Un Y") && !StartsWith(s, r, "    (USAGE")) {
      text += " " + row(r++);
    }
    texts.push_back(text);
  }
  after = r;
  return texts;
}

void CheckMutableLines(const Screen& s, const std::vector<std::string>& texts,
                       const std::string& what) {
  SCOPED_TRACE(what + "\n" + Shown(s));
  EXPECT_TRUE(StartsWith(s, 1, "    Traits mutables")) << "the heading scrolled off";
  int after = 0;
  EXPECT_EQ(TextsFrom(s, 5, after), texts) << "the line texts, whole";
  EXPECT_TRUE(Blank(s[after - 1])) << "row " << after;
  for (int r = after + 1; r <= after + 6; ++r) {
    EXPECT_EQ(Cells(s, r, 1, 33), std::string(29, ' ') + "Tr. ") << "the figure, row " << r;
  }
  EXPECT_NE(s[after + 7].find(Cp437Of(" Hex: «")), std::string::npos) << "the names row";
}

void CheckSummary(const Screen& s, const std::vector<std::string>& texts, bool usage,
                  const std::string& what) {
  SCOPED_TRACE(what + "\n" + Shown(s));
  EXPECT_TRUE(StartsWith(s, 1, "    « RÉSUMÉ du TIRAGE »"));
  int traits = 0;
  for (int r = 1; r <= 25 && traits == 0; ++r) {
    if (Cells(s, r, 26, 40) == "Traits Mutables") traits = r;
  }
  ASSERT_GT(traits, 0);
  int after = 0;
  EXPECT_EQ(TextsFrom(s, traits + 2, after), texts) << "the line texts, whole";
  if (usage) {
    EXPECT_TRUE(StartsWith(s, after, "    (USAGE DES ")) << "row " << after;
    after += 2;
  }
  EXPECT_TRUE(Blank(s[after - 1])) << "row " << after;
  ASSERT_TRUE(StartsWith(s, after + 1, "     HEXAGRAMME MUTÉ :")) << "row " << after + 1;
  // The second hexagram's line ends with the authors, left clear of the key prompt.
  auto trimmed = [](std::string row) {
    row.erase(row.find_last_not_of(' ') + 1);
    row.erase(0, row.find_first_not_of(' '));
    return row;
  };
  std::string mutated = trimmed(s[after]);
  if (after + 2 <= 25) mutated += " " + trimmed(s[after + 1]);
  EXPECT_NE(mutated.find(Cp437Of("Varnoth æ Lanvis")), std::string::npos);
  EXPECT_EQ(Cells(s, 23, 60, 70), "=> 1 TOUCHE");
}

// A hexagram's character screen: the etymology above the glyphs (rows 13 to 16 at columns 9
// to 12), the dictionary entry on rows 20 to 22, above the key prompt's glyphs.
void CheckCharacterScreen(const Screen& s, const std::string& what) {
  SCOPED_TRACE(what + "\n" + Shown(s));
  EXPECT_NE(s[3].find(";(graphie antique) :"), std::string::npos) << "the name on one row";
  for (int r = 11; r <= 19; ++r) EXPECT_TRUE(Blank(s[r - 1])) << "text near the glyphs, row " << r;
  EXPECT_TRUE(StartsWith(s, 20, "     Dictionnaire TORMA : "));
  for (int r = 23; r <= 25; ++r) EXPECT_TRUE(Blank(s[r - 1])) << "text under the prompt, row " << r;
}

// The trigram character screen: the upper trigram's texts from row 4, the lower one's from
// row 14, each name on one row and each etymology in at most five.
void CheckTrigramScreen(const Screen& s, const std::string& what) {
  SCOPED_TRACE(what + "\n" + Shown(s));
  for (int top : {4, 14}) {
    EXPECT_FALSE(Blank(Cells(s, top, 16, 80))) << "name row " << top;
    EXPECT_TRUE(Blank(s[top])) << "a name on two rows";
    EXPECT_TRUE(StartsWith(s, top + 3, "     <= "));
    EXPECT_TRUE(Blank(s[top + 7])) << "an etymology over five rows";
  }
  EXPECT_TRUE(Blank(s[12])) << "row 13";
  for (int r = 23; r <= 25; ++r) EXPECT_TRUE(Blank(s[r - 1])) << "row " << r;
}

TEST(ReadingOfTheSet, EveryHexagramFitsItsScreens) {
  if (!fs::exists(DataDir() / "6200.dat")) GTEST_SKIP() << "the data set is not generated yet";
  TempDir dir("reading");  // empty: every file comes from the set built into the program
  for (int v = 0; v < 64; ++v) {
    const std::string what = "hexagram value " + std::to_string(v) + " (" + Digits(v) + ")";
    SCOPED_TRACE(what);
    const std::vector<Screen> screens = Reading(v, dir.Path());
    ASSERT_EQ(screens.size(), 17u) << "the reading did not run through";
    CheckTrigramScreen(screens[1], what + ", trigram characters");
    CheckTextScreen(screens[2], "    Premier hexagramme", 4, what + ", primary");
    const std::vector<std::string> texts = LineTexts(v);
    CheckMutableLines(screens[3], texts, what + ", mutable lines");
    CheckTextScreen(screens[4], "    CIEL ANTÉRIEUR", 3, what + ", Earlier Heaven");
    CheckTextScreen(screens[5], "    Hexagramme nucléaire", 4, what + ", nuclear");
    CheckTextScreen(screens[6], "    Second hexagramme", 5, what + ", second");
    CheckSummary(screens[7], texts, false, what + ", summary");
    for (int k = 9; k < 16; k += 2) CheckCharacterScreen(screens[k], what + ", characters");
  }
}

// Six changing nines or six changing sixes, the number of change accepted: the summary also
// holds the two rows of their use, and still every text whole.
TEST(ReadingOfTheSet, TheSummaryOfSixNinesAndSixSixesHoldsEverything) {
  if (!fs::exists(DataDir() / "6200.dat")) GTEST_SKIP() << "the data set is not generated yet";
  TempDir dir("reading-usage");
  for (const auto& [v, change] : {std::pair{63, 1}, std::pair{0, 19}}) {
    const std::string what = "hexagram value " + std::to_string(v);
    const std::vector<Screen> screens = Reading(v, dir.Path(), change);
    ASSERT_EQ(screens.size(), 17u) << what;
    CheckSummary(screens[7], LineTexts(v), true, what + ", summary");
  }
}

}  // namespace
}  // namespace zorvan::testing
