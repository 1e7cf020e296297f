// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the reading opens, missing or damaged in seven ways, one at a time, in a whole
// reading through the `zorvan` command: the reading either goes on as its lookups say it does
// for such a file and hands over to the menu, or ends with the console's message naming the
// file (status 2). It never crashes, hangs or reads out of bounds (this suite runs under the
// sanitizers too).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/reading/fixture.h"

namespace zorvan::reading_tests {
namespace {

enum class Damage {
  kMissing,
  kEmpty,
  kCut,            // cut in the middle of a record (a font: in the middle of a glyph)
  kTextForNumber,  // a text where a number belongs (a font: a text file in its place)
  kFewRecords,     // three records (a font: three glyphs)
  kOverlongLine,   // a line of 6000 characters (a font: more data than a font holds)
  kUnprintable,    // control and high bytes in the texts (a font: glyph sizes no image has)
};

enum class Outcome {
  kReadingEnds,  // the reading shows its screens and hands over to the menu
  kNamesFile,    // status 2, the console's message naming the file
};

const char* DamageName(Damage damage) {
  switch (damage) {
    case Damage::kMissing:
      return "missing";
    case Damage::kEmpty:
      return "empty";
    case Damage::kCut:
      return "cut";
    case Damage::kTextForNumber:
      return "text for number";
    case Damage::kFewRecords:
      return "few records";
    case Damage::kOverlongLine:
      return "overlong line";
    case Damage::kUnprintable:
      return "unprintable bytes";
  }
  return "?";
}

constexpr char kRecord[] = R"("I10O01","010101","110001",0,0,0,0,0)";
// More keys than a reading takes: one a screen, then the menu has the rest.
const std::string kKeys(40, 'x');

bool IsFont(std::string_view name) {
  return name.size() > 4 && (name.ends_with(".FNT") || name.ends_with(".fnt"));
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Every byte below the blank but the line ends, then 127 to 255, the quote and comma left out
// since they would change where items end.
std::string UnprintableBytes() {
  std::string bytes;
  for (int b = 0; b < 32; ++b) {
    if (b != '\r' && b != '\n') bytes += static_cast<char>(b);
  }
  for (int b = 127; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// A text of words, one of them longer than a row.
std::string OverlongText() {
  std::string text;
  while (text.size() < 5600) text += "mot ";
  return text + std::string(400, 'm');
}

std::string DamagedText(std::string_view name, const std::string& good, Damage damage) {
  std::vector<std::string> lines = Lines(good);
  switch (damage) {
    case Damage::kMissing:
    case Damage::kEmpty:
      return "";
    case Damage::kCut: {
      const std::size_t middle = lines.size() / 2;
      std::vector<std::string> kept(lines.begin(), lines.begin() + middle);
      return Joined(kept) + lines[middle].substr(0, lines[middle].size() / 2);
    }
    case Damage::kTextForNumber:
      // The first number of the first record, which every lookup reads.
      lines[0] = "sept" + lines[0].substr(lines[0].find(','));
      return Joined(lines);
    case Damage::kFewRecords:
      lines.resize(3);
      return Joined(lines);
    case Damage::kOverlongLine:
      if (name == "3330.Dat") {
        lines[0] = "1" + std::string(6000, '0') + ",301";  // a key no real holds
      } else if (name == "6200.dat") {
        lines[0] = lines[0].substr(0, lines[0].find(',')) + ",\"" + OverlongText() + "\"" +
                   lines[0].substr(lines[0].rfind(','));
      } else {
        for (std::string& line : lines) line = "\"" + OverlongText() + "\"";
      }
      return Joined(lines);
    case Damage::kUnprintable:
      if (name == "3330.Dat") {
        lines[0].insert(1, UnprintableBytes());  // inside the first number
      } else {
        for (std::string& line : lines) {
          const std::size_t quote = line.find('"');
          line.insert(quote + 1, UnprintableBytes());
        }
      }
      return Joined(lines);
  }
  return good;
}

std::string MemoryImage(const std::string& data) {
  const auto length = static_cast<unsigned>(data.size());
  return std::string{
             '\xFD', 0, 0, 0, 0, static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)} +
         data;
}

std::string DamagedFont(const std::string& good, Damage damage) {
  constexpr std::size_t kHeader = 7;
  constexpr std::size_t kGlyphBytes = 292;
  std::string data = good.substr(kHeader);
  switch (damage) {
    case Damage::kMissing:
    case Damage::kEmpty:
      return "";
    case Damage::kCut:
      return good.substr(0, kHeader + 10 * kGlyphBytes + kGlyphBytes / 2);
    case Damage::kTextForNumber:
      return "\"HEX\",\"01\"\r\n";
    case Damage::kFewRecords:
      return MemoryImage(data.substr(0, 3 * kGlyphBytes));
    case Damage::kOverlongLine:
      return MemoryImage(data + std::string(600, '\x55'));
    case Damage::kUnprintable:
      for (std::size_t g = 0; g < 26; ++g) {
        data[g * kGlyphBytes] = data[g * kGlyphBytes + 1] = '\xFF';  // 65535 pixels wide
      }
      return MemoryImage(data);
  }
  return good;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool ContainsAnyCase(std::string text, std::string part) {
  auto upper = [](std::string s) {
    std::ranges::transform(s, s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
  };
  return upper(std::move(text)).find(upper(std::move(part))) != std::string::npos;
}

struct Result {
  Outcome outcome = Outcome::kReadingEnds;
  std::string what;  // the message, or why the run is neither outcome
  bool sound = false;
};

// The run's outcome: the reading's hand-over to the menu with no error before it, or status 2
// with one error event naming the file. Anything else (a crash, a sanitizer's report, a
// message that does not name the file) is not sound.
Result Judge(const TracedRun& run, std::string_view file) {
  Result result;
  for (const Json& event : run.events) {
    const std::string& kind = event["ev"].String();
    if (kind == "handover" && event["from"].String() == "LUMERA1") {
      result.outcome = Outcome::kReadingEnds;
      result.sound = event["to"].String() == "MELUSOR";
      result.what = "hands over to " + event["to"].String();
      return result;
    }
    if (kind == "error") {
      result.outcome = Outcome::kNamesFile;
      result.what = event["message"].String();
      result.sound = run.exit_status == 2 && ContainsAnyCase(result.what, std::string(file));
      return result;
    }
  }
  result.what = "exit status " + std::to_string(run.exit_status) + " without hand-over or error";
  return result;
}

std::vector<std::string> TextFileNames() {
  return {"6200.dat",  "3330.Dat",     "3490.Dat",     "JUGMENT1.Dat", "JUGMENT2.Dat", "IMAGE.Dat",
          "TORMA.Dat", "4950.dat",     "4960.Dat",     "4970.Dat",     "4980.Dat",     "4990.Dat",
          "5000.Dat",  "nomentri.Dat", "etymtrig.Dat", "etynomen.Dat", "etymhex.Dat"};
}

// One fixture for the whole suite; each case damages one file and puts it back afterwards.
class BadDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fixture_ = new Fixture(); }
  static void TearDownTestSuite() {
    delete fixture_;
    fixture_ = nullptr;
  }

  static TracedRun RunWith(const std::string& name, Damage damage) {
    const std::filesystem::path path = fixture_->data() / name;
    const std::string good = ReadBytes(path);
    if (damage == Damage::kMissing) {
      fixture_->Remove(name);
    } else {
      fixture_->WriteBytes(
          name, IsFont(name) ? DamagedFont(good, damage) : DamagedText(name, good, damage));
    }
    TracedRun run = RunZorvan(*fixture_, {"LUMERA1", kRecord, kKeys});
    fixture_->WriteBytes(name, good);
    return run;
  }

  static void ExpectOutcomes(const std::string& name, const std::map<Damage, Outcome>& expected) {
    for (const auto& [damage, outcome] : expected) {
      const TracedRun run = RunWith(name, damage);
      const Result result = Judge(run, name);
      EXPECT_TRUE(result.sound) << name << ", " << DamageName(damage) << ": " << result.what << "\n"
                                << ReadBytes(fixture_->root() / "stderr.txt");
      EXPECT_EQ(result.outcome, outcome)
          << name << ", " << DamageName(damage) << ": " << result.what;
    }
  }

  static Fixture* fixture_;
};
Fixture* BadDataTest::fixture_ = nullptr;

// The outcome of each damage for a file of texts read one a record, as all but two are.
std::map<Damage, Outcome> TextFileOutcomes() {
  return {{Damage::kMissing, Outcome::kNamesFile},
          {Damage::kEmpty, Outcome::kReadingEnds},
          {Damage::kCut, Outcome::kReadingEnds},
          {Damage::kFewRecords, Outcome::kReadingEnds},
          {Damage::kOverlongLine, Outcome::kReadingEnds},
          {Damage::kUnprintable, Outcome::kReadingEnds}};
}

TEST_F(BadDataTest, TheTrigramFile) {
  // Trigram values it lacks are skipped, and so are their partner searches: an empty file or
  // three records still make a reading. A record cut short is read past its end.
  ExpectOutcomes("6200.dat", {{Damage::kMissing, Outcome::kNamesFile},
                              {Damage::kEmpty, Outcome::kReadingEnds},
                              {Damage::kCut, Outcome::kNamesFile},
                              {Damage::kTextForNumber, Outcome::kNamesFile},
                              {Damage::kFewRecords, Outcome::kReadingEnds},
                              {Damage::kOverlongLine, Outcome::kReadingEnds},
                              {Damage::kUnprintable, Outcome::kReadingEnds}});
}

TEST_F(BadDataTest, TheHexagramFile) {
  // Numbers only: a key too large for a real, or bytes inside a number, are no number.
  ExpectOutcomes("3330.Dat", {{Damage::kMissing, Outcome::kNamesFile},
                              {Damage::kEmpty, Outcome::kReadingEnds},
                              {Damage::kCut, Outcome::kNamesFile},
                              {Damage::kTextForNumber, Outcome::kNamesFile},
                              {Damage::kFewRecords, Outcome::kReadingEnds},
                              {Damage::kOverlongLine, Outcome::kNamesFile},
                              {Damage::kUnprintable, Outcome::kNamesFile}});
}

TEST_F(BadDataTest, TheNameFile) {
  // Two texts a record: a record cut after its first is read past its end.
  std::map<Damage, Outcome> outcomes = TextFileOutcomes();
  outcomes[Damage::kCut] = Outcome::kNamesFile;
  ExpectOutcomes("3490.Dat", outcomes);
}

TEST_F(BadDataTest, EveryFileOfOneTextARecord) {
  for (const std::string& name : TextFileNames()) {
    if (name == "6200.dat" || name == "3330.Dat" || name == "3490.Dat") continue;
    ExpectOutcomes(name, TextFileOutcomes());
  }
}

TEST_F(BadDataTest, EveryFont) {
  for (const std::string& name : FixtureFontNames()) {
    // Glyphs that no image can be are told when one is drawn; this reading draws nothing from
    // the intro's two title fonts nor from the figures of hexagrams 27 to 39.
    const bool drawn = name != "TF001.FNT" && name != "TF002.FNT" && name != "HEX27-39.FNT";
    ExpectOutcomes(name,
                   {{Damage::kMissing, Outcome::kNamesFile},
                    {Damage::kEmpty, Outcome::kNamesFile},
                    {Damage::kCut, Outcome::kNamesFile},
                    {Damage::kTextForNumber, Outcome::kNamesFile},
                    {Damage::kFewRecords, Outcome::kReadingEnds},
                    {Damage::kOverlongLine, Outcome::kNamesFile},
                    {Damage::kUnprintable, drawn ? Outcome::kNamesFile : Outcome::kReadingEnds}});
  }
}

// The reading's screens of a run, by their place in the whole reading.
constexpr int kTrigramCharacters = 1;
constexpr int kPrimaryHexagram = 2;

std::string ScreenOf(const TracedRun& run, int index) {
  const auto screens = ProgramScreens(run, "LUMERA1");
  return index < static_cast<int>(screens.size()) ? ScreenText(*screens[index]) : "";
}

TEST_F(BadDataTest, BytesOutsideThePrintableSetShowAsTheirSymbols) {
  const std::string screen =
      ScreenOf(RunWith("nomentri.Dat", Damage::kUnprintable), kTrigramCharacters);
  EXPECT_NE(screen.find("☺☻♥♦♣♠•◘○♂♀♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂ÇüéâäàåçêëèïîìÄÅ"), std::string::npos)
      << screen;
}

TEST_F(BadDataTest, AMessageQuotingControlBytesCannotSteerTheTerminal) {
  const TracedRun run = RunWith("3330.Dat", Damage::kUnprintable);
  EXPECT_EQ(run.exit_status, 2);
  const std::string message = ReadBytes(fixture_->root() / "stderr.txt");
  EXPECT_TRUE(message.starts_with("zorvan: \"3330.Dat\" (file 9), line 1: \"4 ☺☻♥")) << message;
  EXPECT_TRUE(std::ranges::none_of(message.substr(0, message.size() - 1), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  })) << message;
}

TEST_F(BadDataTest, AnOverlongLineWrapsAtTheWidth) {
  const std::string screen =
      ScreenOf(RunWith("IMAGE.Dat", Damage::kOverlongLine), kPrimaryHexagram);
  // The text scrolls the screen: its last rows hold the long word cut at 70 columns.
  EXPECT_NE(screen.find("    " + std::string(70, 'm') + "\n"), std::string::npos) << screen;
}

}  // namespace
}  // namespace zorvan::reading_tests
