// SPDX-License-Identifier: GPL-3.0-or-later
// The facts of the committed set that the reading relies on: trigram numbers and Earlier-Heaven
// partners in 6200.dat, the received order in 3330.Dat and its pages in LIVRE.TXT, the record
// layout of every text file and the glyphs every font must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "console/cp437.h"
#include "data_helpers.h"

namespace zorvan::testing {
namespace {

namespace fs = std::filesystem;

// Checks the content of the committed data files without running the generator. The fixture reads
// a file through Records into rows of strings, and each test converts the numbers it needs and
// compares them with tables written out here. Hexagram values are compared as six-digit strings
// made by Lines, while the fonts are checked as raw bytes at fixed offsets. When 6200.dat is
// absent, SetUp skips every test of the fixture.
class CommittedSet : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(DataDir() / "6200.dat")) GTEST_SKIP() << "the data set is not generated yet";
  }
  static std::vector<std::vector<std::string>> Records(const std::string& name) {
    std::vector<std::vector<std::string>> records;
    for (const std::string& line : RecordLines(ReadBytes(DataDir() / name))) {
      records.push_back(Items(line));
    }
    return records;
  }
};

TEST_F(CommittedSet, TrigramNumbersRunFromKunEightToQianOne) {
  const auto records = Records("6200.dat");
  ASSERT_EQ(records.size(), 8u);
  // Trigram number 9 - position: the Earlier-Heaven sequence Qian 1 ... Kun 8.
  const std::map<int, std::pair<int, std::string>> by_number = {
      {1, {7, "Qian"}}, {2, {6, "Dui"}}, {3, {5, "Li"}},  {4, {4, "Zhen"}},
      {5, {3, "Xun"}},  {6, {2, "Kan"}}, {7, {1, "Gen"}}, {8, {0, "Kun"}}};
  // Records run against the trigram numbers: position 1 is number 9 - 1 = 8, Kun with value 0, and
  // position 8 is number 1, Qian with value 7.
  for (int position = 1; position <= 8; ++position) {
    const auto& record = records[position - 1];
    ASSERT_EQ(record.size(), 3u);
    const auto& [value, name] = by_number.at(9 - position);
    EXPECT_EQ(std::stoi(record[0]), value) << "record " << position;
    // A search and not an equality, since the text may hold more than the bare name.
    EXPECT_NE(record[1].find(name), std::string::npos) << record[1];
  }
}

TEST_F(CommittedSet, PartnersFollowTheEarlierHeavenTable) {
  const auto records = Records("6200.dat");
  // What the reading does: the value of the first record whose partner key is t.
  auto find_partner = [&](int t) {
    for (const auto& record : records) {
      if (std::stoi(record[2]) == t) return std::stoi(record[0]);
    }
    return -1;
  };
  // Later-Heaven place of t -> the trigram standing there in the Earlier-Heaven arrangement.
  const int kun = 0, gen = 1, kan = 2, xun = 3, zhen = 4, li = 5, dui = 6, qian = 7;
  const std::map<int, int> partner = {{li, qian}, {kun, xun},  {dui, kan}, {qian, gen},
                                      {kan, kun}, {gen, zhen}, {zhen, li}, {xun, dui}};
  for (const auto& [t, p] : partner) EXPECT_EQ(find_partner(t), p) << "trigram value " << t;
}

// Lines of a hexagram value, line 1 first (line 1 is the most significant digit).
std::string Lines(int value) {
  std::string lines;
  for (int bit = 5; bit >= 0; --bit) lines += ((value >> bit) & 1) ? '1' : '0';
  return lines;
}

TEST_F(CommittedSet, TheReceivedOrderPairsEachHexagramWithItsTurnOrItsOpposite) {
  const auto records = Records("3330.Dat");
  ASSERT_EQ(records.size(), 64u);
  std::set<int> keys;
  for (const auto& record : records) keys.insert(std::stoi(record[0]));
  // 64 different keys with 1 as the smallest and 64 as the largest leave no gap, so each hexagram
  // figure appears exactly once.
  EXPECT_EQ(keys.size(), 64u);
  EXPECT_EQ(*keys.begin(), 1);
  EXPECT_EQ(*keys.rbegin(), 64);
  // Known figures: 1 Qian, 2 Kun, 11 Tai (earth over heaven), 63 Ji Ji (water over fire).
  EXPECT_EQ(Lines(std::stoi(records[0][0]) - 1), "111111");
  EXPECT_EQ(Lines(std::stoi(records[1][0]) - 1), "000000");
  EXPECT_EQ(Lines(std::stoi(records[10][0]) - 1), "111000");
  EXPECT_EQ(Lines(std::stoi(records[62][0]) - 1), "101010");
  // Pairs start at even indexes: 1 with 2, 3 with 4, up to 63 with 64. Hexagram 11, 111000, turned
  // upside down is 000111, which must be hexagram 12. Hexagram 1, 111111, is the same when turned,
  // so its partner is the opposite, 000000.
  for (int k = 0; k < 64; k += 2) {
    const std::string first = Lines(std::stoi(records[k][0]) - 1);
    const std::string second = Lines(std::stoi(records[k + 1][0]) - 1);
    std::string turned(first.rbegin(), first.rend());
    std::string opposite = first;
    for (char& c : opposite) c = c == '1' ? '0' : '1';
    EXPECT_EQ(second, turned == first ? opposite : turned) << "hexagrams " << k + 1;
  }
}

TEST_F(CommittedSet, PagesAreWhereTheBookPrintsEachHexagram) {
  const auto records = Records("3330.Dat");
  const std::string book = ReadBytes(DataDir() / "LIVRE.TXT");
  std::vector<std::string> pages;
  // A form feed separates pages, and what follows the last one is a page too. The loop has no
  // condition because the last piece must be stored before it stops.
  for (std::size_t start = 0, end;; start = end + 1) {
    end = book.find('\f', start);
    pages.push_back(book.substr(start, end - start));
    if (end == std::string::npos) break;
  }
  for (const std::string& page : pages) {
    // This also rejects a form feed at the very end of the book, which would add an empty page
    // with no line feeds.
    EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 60);
  }
  const auto names = Records("3490.Dat");
  ASSERT_EQ(names.size(), 64u);
  int previous = 0;
  for (int n = 1; n <= 64; ++n) {
    const int page = std::stoi(records[n - 1][1]);
    // Several hexagrams may share a page, so the number may stay the same from one to the next but
    // must not go back.
    EXPECT_GE(page, previous);
    previous = page;
    ASSERT_LE(page, static_cast<int>(pages.size()));
    // The line end in front ties the number to the start of a row, and the two spaces and the full
    // stop around it keep 1 from matching inside 11 or 21. A heading on the first row of a page
    // would not be found, as no line end comes before it there.
    const std::string heading = "\r\n  " + std::to_string(n) + ".  ";
    EXPECT_NE(pages[page - 1].find(heading), std::string::npos) << "hexagram " << n;
  }
}

// The use of the nines and of the sixes stands in the book, after the lines of 1 and of 2 and
// before the next hexagram: "L'usage des neuf" over its text.
TEST_F(CommittedSet, TheBookHoldsTheUseOfTheNinesAndOfTheSixes) {
  const std::string book = ReadBytes(DataDir() / "LIVRE.TXT");
  struct Use {
    const char* heading;
    const char* text;
    const char* after;   // the last line text of its hexagram
    const char* before;  // the heading of the next hexagram
  };
  for (const Use& use :
       {Use{"  L'usage des neuf\r\n", "     Voir une troupe de dragons sans t\x88te\xFF: faste\r\n",
            "trop haut\xFF: regret", "\r\n  2.  "},
        Use{"  L'usage des six\r\n", "     Il convient d'avoir une constance durable\r\n",
            "leur sang noir et jaune", "\r\n  3.  "}}) {
    SCOPED_TRACE(use.heading);
    const std::size_t at = book.find(std::string(use.heading) + use.text);
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(book.find(use.after), at);
    EXPECT_GT(book.find(use.before), at);
  }
}

// A text as the book and the data files hold it, read for its words: the non-breaking spaces
// and the book's line ends and indents made one blank.
std::string Words(const std::string& cp437) {
  std::string out;
  for (char c : cp437) {
    if (c == '\xFF' || c == '\r' || c == '\n') c = ' ';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  return out;
}

// A line that the screens shorten (a `lineN_book` field in its source) is printed whole in the
// book, after its place, and as the screens print it in its line file.
TEST_F(CommittedSet, TheBookSaysWholeTheLinesTheScreensShorten) {
  const std::string book = Words(ReadBytes(DataDir() / "LIVRE.TXT"));
  constexpr const char* kLineFiles[] = {"4950.dat", "4960.Dat", "4970.Dat",
                                        "4980.Dat", "4990.Dat", "5000.Dat"};
  constexpr const char* kPlaces[] = {"au début",
                                     "à la deuxième place",
                                     "à la troisième place",
                                     "à la quatrième place",
                                     "à la cinquième place",
                                     "en haut"};
  int whole = 0;
  for (int n = 1; n <= 64; ++n) {
    const std::string name = (n < 10 ? "0" : "") + std::to_string(n) + ".txt";
    std::map<std::string, std::string> fields;
    std::istringstream source(ReadBytes(DataDir() / "src" / "hexagrams" / name));
    for (std::string line; std::getline(source, line);) {
      const std::size_t colon = line.find(": ");
      if (colon != std::string::npos) fields[line.substr(0, colon)] = line.substr(colon + 2);
    }
    for (int k = 1; k <= 6; ++k) {
      const std::string field = "line" + std::to_string(k);
      if (!fields.contains(field + "_book")) continue;
      SCOPED_TRACE(name + " " + field);
      ++whole;
      const std::string text = Cp437FromUtf8(fields[field + "_book"]);
      const std::string screen = Cp437FromUtf8(fields[field]);
      // After its place the book makes the first letter small, but on a proper name.
      const auto after_place = [&](const std::string& lead, const std::string& words) {
        // Code page 437 has two accented capitals a text may open on: É and Ç.
        const unsigned char first = static_cast<unsigned char>(words[0]);
        const char small = first == 0x90   ? '\x82'
                           : first == 0x80 ? '\x87'
                                           : static_cast<char>(std::tolower(first));
        return book.find(lead + small + words.substr(1) + " ") != std::string::npos ||
               book.find(lead + words + " ") != std::string::npos;
      };
      bool in_book = false;
      for (const char* number : {"Neuf ", "Six "}) {
        const std::string lead = std::string(number) + Cp437FromUtf8(kPlaces[k - 1]) + " : ";
        in_book = in_book || after_place(lead, text);
        EXPECT_FALSE(after_place(lead, screen)) << Utf8FromCp437(screen);
      }
      EXPECT_TRUE(in_book) << Utf8FromCp437(text);
      const auto records = Records(kLineFiles[k - 1]);
      ASSERT_EQ(records.size(), 64u);
      EXPECT_EQ(Words(records[n - 1][0]), screen);
    }
  }
  EXPECT_GT(whole, 0);
}

TEST_F(CommittedSet, TextFilesHoldTheirRecordsInTheirLayout) {
  struct Layout {
    const char* name;
    std::size_t records;
    // One letter for each item, in order: ntn is a number, a text and a number, and the length of
    // the string is the number of items expected.
    std::string items;  // t text, n number
  };
  const std::vector<Layout> layouts = {
      {"6200.dat", 8, "ntn"},    {"3330.Dat", 64, "nn"},    {"3490.Dat", 64, "tt"},
      {"JUGMENT1.Dat", 64, "t"}, {"JUGMENT2.Dat", 64, "t"}, {"IMAGE.Dat", 64, "t"},
      {"TORMA.Dat", 64, "t"},    {"4950.dat", 64, "t"},     {"4960.Dat", 64, "t"},
      {"4970.Dat", 64, "t"},     {"4980.Dat", 64, "t"},     {"4990.Dat", 64, "t"},
      {"5000.Dat", 64, "t"},     {"nomentri.Dat", 8, "t"},  {"etymtrig.Dat", 8, "t"},
      {"etynomen.Dat", 64, "t"}, {"etymhex.Dat", 64, "t"}};
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const std::string bytes = ReadBytes(DataDir() / layout.name);
    ASSERT_FALSE(bytes.empty());
    // RecordLines accepts a last line without its end, so the end is checked on the raw bytes.
    ASSERT_TRUE(bytes.ends_with("\r\n"));
    const auto lines = RecordLines(bytes);
    EXPECT_EQ(lines.size(), layout.records);
    for (const std::string& line : lines) {
      // Printable code page 437 only: no control byte, no lone line feed; the non-breaking
      // space (255) only where it holds a mark of French punctuation to its word.
      for (std::size_t i = 0; i < line.size(); ++i) {
        // Accented letters of code page 437 lie above 0x7F and would be negative in a signed char,
        // failing the test for control bytes.
        const auto c = static_cast<unsigned char>(line[i]);
        ASSERT_TRUE(c >= 0x20 && c != 0x7F) << line;
        if (c == 0xFF) {
          // The space must stand before one of : ; ! ? or the closing guillemet (0xAF), or after
          // the opening one (0xAE). At the end of a line a plain space stands in for the next
          // character, so it counts as binding nothing unless an opening guillemet comes before
          // it.
          const char next = i + 1 < line.size() ? line[i + 1] : ' ';
          const bool binds = std::string(":;!?\xAF").find(next) != std::string::npos ||
                             (i > 0 && line[i - 1] == '\xAE');
          ASSERT_TRUE(binds) << "a non-breaking space that binds nothing: " << line;
        }
      }
      const auto items = Items(line);
      ASSERT_EQ(items.size(), layout.items.size()) << line;
      // Items drops the quotes, so the offset in the raw line is followed here to prove they were
      // there. A text takes its length plus 3, for two quotes and a comma; a number takes its
      // length plus 1. In 7,"Qian",3 the offset goes 0, 2, 9, and the quote is looked for at 2.
      std::size_t at = 0;
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (layout.items[i] == 't') {
          EXPECT_EQ(line[at], '"') << line;
          at += items[i].size() + 3;
        } else {
          // An empty item needs its own test, because all_of is true for an empty range.
          EXPECT_TRUE(!items[i].empty() && std::all_of(items[i].begin(), items[i].end(),
                                                       [](char c) { return c >= '0' && c <= '9'; }))
              << line;
          at += items[i].size() + 1;
        }
      }
    }
  }
}

bool Empty(const std::string& font, int glyph) {
  // Seven bytes come before the glyphs, and each glyph takes 292 bytes, the first 4 being its
  // size. Glyph 1 starts at 299 and its picture bytes run from 303 up to 591. The font must have
  // its full length, which the caller asserts first.
  const std::size_t at = 7 + 292 * glyph;
  return std::all_of(font.begin() + at + 4, font.begin() + at + 292, [](char c) { return c == 0; });
}

TEST_F(CommittedSet, GlyphFontsHoldEveryGlyphTheProgramsDraw) {
  const std::map<std::string, std::string> used = {{"HZ000.FNT", "ABCDEFGJKLMNOPQRSTVWXYZ"},
                                                   {"TF001.FNT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                                   {"TF002.FNT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                                   {"TF003.FNT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                                   {"HEX01-13.FNT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                                   {"HEX14-26.FNT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                                   {"HEX27-39.FNT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                                   {"HEX40-52.FNT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                                   {"HEX53-64.FNT", "ABCDEFGHIJKLMNOPQRSTUVWX"},
                                                   {"jl000.fnt", "ABCDEFGH"},
                                                   {"jl001.fnt", "ABCDEFGH"},
                                                   {"JL002.FNT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                                   {"JL003.FNT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                                   {"JL004.FNT", "ABCDEFGHIJKL"}};
  for (const auto& [name, letters] : used) {
    SCOPED_TRACE(name);
    const std::string font = ReadBytes(DataDir() / name);
    // 26 glyphs of 292 bytes make 7592, with 7 bytes in front and one behind. It is an assertion
    // because the offsets below would otherwise run past the end of a short file.
    ASSERT_EQ(font.size(), 7u + 7592u + 1u);
    // The explicit lengths here and below are needed, as a string built from the literal alone
    // would stop at its first zero byte. 0x1DA8 is 7592, stored low byte first.
    EXPECT_EQ(font.substr(0, 7), std::string("\xFD\0\0\0\0\xA8\x1D", 7));  // length 7592
    EXPECT_EQ(font.back(), '\x1A');
    for (int g = 0; g < 26; ++g) {
      EXPECT_EQ(font.substr(7 + 292 * g, 4), std::string("\x18\0\x18\0", 4)) << "glyph " << g;
      const bool drawn = letters.find(static_cast<char>('A' + g)) != std::string::npos;
      EXPECT_EQ(Empty(font, g), !drawn) << "glyph " << static_cast<char>('A' + g);
    }
  }
}

// Whether pixel (x, y) of a glyph of a font file is lit, in any colour.
bool Lit(const std::string& font, int glyph, int x, int y) {
  const std::size_t row = 7 + 292 * glyph + 4 + 12 * y;
  for (int plane = 0; plane < 4; ++plane) {
    const auto byte = static_cast<unsigned char>(font[row + 3 * plane + x / 8]);
    if (byte & (0x80 >> (x % 8))) return true;
  }
  return false;
}

// The pairs that differ by one character are told apart at the cell's own size: the dense
// character (過, 濟) keeps at least eleven columns beside the simple one, and 未 draws its upper
// bar shorter than the lower, so that it does not read as 末.
TEST_F(CommittedSet, TheCharactersOfThePairsKeepTheirStrokes) {
  struct Pair {
    const char* font;
    int glyph;
    const char* what;
  };
  for (const Pair& pair : {Pair{"JL003.FNT", 1, "28"}, Pair{"JL004.FNT", 9, "62"},
                           Pair{"JL004.FNT", 10, "63"}, Pair{"JL004.FNT", 11, "64"}}) {
    SCOPED_TRACE(pair.what);
    const std::string font = ReadBytes(DataDir() / pair.font);
    ASSERT_EQ(font.size(), 7u + 7592u + 1u);
    std::vector<bool> inked(24, false);
    for (int x = 0; x < 24; ++x) {
      for (int y = 0; y < 24; ++y) inked[x] = inked[x] || Lit(font, pair.glyph, x, y);
    }
    // The dense character is the last run of inked columns; the simple one all before it.
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < 24; ++x) {
      if (!inked[x]) continue;
      if (runs.empty() || runs.back().second != x - 1) runs.emplace_back(x, x);
      runs.back().second = x;
    }
    ASSERT_GE(runs.size(), 2u);
    EXPECT_GE(runs.back().second - runs.back().first + 1, 11);
    if (std::string(pair.what) != "64") continue;
    // 未: the rows of its two bars are its two longest runs of lit pixels; the upper is shorter.
    std::vector<std::pair<int, int>> bars;  // (row, length)
    for (int y = 0; y < 24; ++y) {
      int length = 0;
      for (int x = runs.front().first; x <= runs[runs.size() - 2].second; ++x) {
        length += Lit(font, pair.glyph, x, y);
      }
      bars.emplace_back(y, length);
    }
    std::sort(bars.begin(), bars.end(), [](auto a, auto b) { return a.second > b.second; });
    const auto upper = std::min(bars[0], bars[1]);
    const auto lower = std::max(bars[0], bars[1]);
    EXPECT_LE(upper.second + 4, lower.second) << "rows " << upper.first << ", " << lower.first;
  }
}

}  // namespace
}  // namespace zorvan::testing
