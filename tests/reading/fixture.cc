// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/reading/fixture.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "console/ega_font.h"
#include "tests/support/trace.h"

namespace zorvan::reading_tests {

namespace {

// Trigram values by record position, so record 1 of "6200.dat" holds value 2. Each of 0 to 7 must
// stand here once, since FixtureTrigramRecord searches this table backwards.
constexpr std::array<int, 8> kTrigramOrder = {2, 5, 0, 7, 1, 4, 6, 3};
// Must stay a permutation of 0 to 7: FixtureTrigramLines looks for the index that holds a given
// value, and its search has no other stop.
constexpr std::array<int, 8> kPartner = {3, 6, 0, 5, 7, 1, 4, 2};  // by trigram value

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string R(const std::string& what, int k) { return what + " r" + std::to_string(k); }

// One text item a record.
std::vector<std::string> TextRecords(const std::string& what, int count) {
  // Records count from 1, so the item for k sits at index k - 1 and carries the text "r" + k.
  std::vector<std::string> lines;
  for (int k = 1; k <= count; ++k) lines.push_back(Quoted(R(what, k)));
  return lines;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  // Binary mode keeps the CR LF pairs and the font bytes exactly as given, with no newline
  // translation.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open also ends here, because the stream then stays in its failed state through the
  // write.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened gives an empty string, not an exception.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// The search makes this the inverse of kTrigramOrder: value 7 is found at index 3 and gives record
// 4. A value outside 0 to 7 gives 0, which is no record number.
int FixtureTrigramRecord(int value) {
  for (int i = 0; i < 8; ++i) {
    if (kTrigramOrder[i] == value) return i + 1;
  }
  return 0;
}

// The value indexes the table unchecked, so it must be 0 to 7.
int FixturePartner(int value) { return kPartner[value]; }

// Undoes the key formula of FixtureHexagramLines. 13 is the inverse of 5 modulo 64 (5 * 13 = 65),
// so multiplying by it takes the 5 away. The second + 64 and % 64 are for values below 3, where
// C++ leaves a negative remainder: value 0 gives -39, then 25, then record 26, and indeed (25 * 5
// + 3) % 64 is 0.
int FixtureHexagramNumber(int value) { return (((value - 3) * 13) % 64 + 64) % 64 + 1; }

std::vector<std::string> FixtureTrigramLines() {
  std::vector<std::string> lines;
  for (int pos = 1; pos <= 8; ++pos) {
    const int value = kTrigramOrder[pos - 1];
    // The third field is found by inverse lookup: it is the key whose kPartner entry is this
    // value. For position 1 the value is 2, kPartner[7] is 2, and the record reads 2,"6200 r1",7.
    int key = 0;
    while (kPartner[key] != value) ++key;
    lines.push_back(std::to_string(value) + "," + Quoted(R("6200", pos)) + "," +
                    std::to_string(key));
  }
  return lines;
}

std::vector<std::string> FixtureHexagramLines() {
  std::vector<std::string> lines;
  for (int k = 1; k <= 64; ++k) {
    // As 5 is odd, the step visits every key from 1 to 64 once before it repeats. Record 13 gets
    // (12 * 5 + 3) % 64 + 1 = 64 and page 313.
    lines.push_back(std::to_string(((k - 1) * 5 + 3) % 64 + 1) + "," +
                    std::to_string(FixturePage(k)));
  }
  return lines;
}

const std::vector<std::string>& FixtureFontNames() {
  static const std::vector<std::string> names = {
      "HZ000.FNT",    "TF001.FNT",    "TF002.FNT",    "TF003.FNT",    "HEX01-13.FNT",
      "HEX14-26.FNT", "HEX27-39.FNT", "HEX40-52.FNT", "HEX53-64.FNT", "jl000.fnt",
      "jl001.fnt",    "JL002.FNT",    "JL003.FNT",    "JL004.FNT"};
  return names;
}

// Letter case is ignored, since the list itself mixes "jl000.fnt" and "JL002.FNT"; "JL000.FNT"
// gives 9. The lengths are compared first, so the inner loop can index both names by the same c.
int FixtureFontNumber(std::string_view name) {
  const auto& names = FixtureFontNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].size() != name.size()) continue;
    bool same = true;
    for (std::size_t c = 0; c < name.size(); ++c) {
      same = same && std::toupper(static_cast<unsigned char>(names[i][c])) ==
                         std::toupper(static_cast<unsigned char>(name[c]));
    }
    if (same) return static_cast<int>(i);
  }
  return -1;
}

std::string FixtureFontFile(int font_number) {
  constexpr int kSize = 24;
  constexpr int kPlaneBytes = 3;
  // 4 bytes of width and height, then 24 rows of 4 planes of 3 bytes: 4 + 24 * 4 * 3 = 292.
  constexpr int kGlyphBytes = 292;
  std::string data(26 * kGlyphBytes, '\0');
  // Never 0, so the outline always differs from an empty pixel. The glyph test reads the font
  // number back as this colour minus 1, which holds only while there are at most 15 fonts.
  const int frame = 1 + font_number % 15;
  for (int g = 0; g < 26; ++g) {
    std::array<std::array<int, kSize>, kSize> pixels{};
    // Row 0 and row 23 in the font's colour; row 1 the glyph's index in bits (colour 15 for
    // a one, pixel 0 the lowest bit); the letter and the font's number in the middle.
    for (int x = 0; x < kSize; ++x) pixels[0][x] = pixels[23][x] = frame;
    // Five bits are enough for 0 to 25. Glyph F has g = 5, binary 00101, so pixels 0 and 2 get
    // colour 15.
    for (int bit = 0; bit < 5; ++bit) pixels[1][bit] = (g >> bit) & 1 ? 15 : 0;
    const std::string label = std::string(1, static_cast<char>('A' + g)) +
                              std::to_string(font_number / 10) + std::to_string(font_number % 10);
    // Three characters of 8 pixels fill the 24 columns exactly. Their 14 rows land on rows 5 to
    // 18, clear of the outline and the index bits that the tests read.
    for (int c = 0; c < 3; ++c) {
      const auto& rows = EgaGlyph(static_cast<std::uint8_t>(label[c]));
      for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 8; ++x) {
          if (rows[y] & (0x80 >> x)) pixels[5 + y][c * 8 + x] = c == 0 ? 15 : frame;
        }
      }
    }
    std::string& out = data;
    const int base = g * kGlyphBytes;
    // Only the low bytes are set; the high bytes are already 0 from the string's fill.
    out[base + 0] = kSize;  // width, then height, each a little-endian word
    out[base + 2] = kSize;
    for (int y = 0; y < kSize; ++y) {
      for (int plane = 0; plane < 4; ++plane) {
        for (int x = 0; x < kSize; ++x) {
          if (pixels[y][x] & (1 << plane)) {
            // Each row holds its four planes one after another, 3 bytes each, with the leftmost
            // pixel in the top bit. For y = 1, plane 2, x = 10 the byte is base + 4 + 12 + 6 + 1
            // and the bit 0x20.
            out[base + 4 + y * 4 * kPlaneBytes + plane * kPlaneBytes + x / 8] |=
                static_cast<char>(0x80 >> (x % 8));
          }
        }
      }
    }
  }
  const auto length = static_cast<unsigned>(data.size());
  // The braces build the string from single characters, so the zero bytes are kept. The length
  // counts the glyph data without these 7 bytes: 26 * 292 = 7592, or 0x1DA8, stored as A8 1D.
  std::string file = {
      '\xFD', 0, 0, 0, 0, static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
  return file + data;
}

Fixture::Fixture() {
  std::string pattern = (std::filesystem::temp_directory_path() / "reading-XXXXXX").string();
  // mkdtemp replaces the X's in the string's own buffer, so pattern holds the real folder name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
  // Must be set before the first call of data() or a Write method, as they build their paths from
  // it.
  root_ = pattern;
  std::filesystem::create_directories(data());

  WriteLines("6200.dat", FixtureTrigramLines());
  WriteLines("3330.Dat", FixtureHexagramLines());
  std::vector<std::string> names;
  for (int k = 1; k <= 64; ++k) names.push_back(Quoted(R("NA", k)) + "," + Quoted(R("NB", k)));
  WriteLines("3490.Dat", names);

  WriteLines("JUGMENT1.Dat", TextRecords("JUG1", 64));
  // The second judgement text is empty for the even hexagrams.
  std::vector<std::string> second = TextRecords("JUG2", 64);
  // The record stays as a pair of quotes instead of being left out, so record k is still line k of
  // the file.
  for (int k = 2; k <= 64; k += 2) second[k - 1] = "\"\"";
  WriteLines("JUGMENT2.Dat", second);
  WriteLines("IMAGE.Dat", TextRecords("IMG", 64));
  WriteLines("TORMA.Dat", TextRecords("TORMA", 64));

  const std::array<std::string, 6> line_files = {"4950.dat", "4960.Dat", "4970.Dat",
                                                 "4980.Dat", "4990.Dat", "5000.Dat"};
  // The file at index p - 1 holds the texts marked Lp: "4950.dat" has "L1 r1" to "L1 r64",
  // "5000.Dat" has "L6 r1" onwards.
  for (int p = 1; p <= 6; ++p) {
    WriteLines(line_files[p - 1], TextRecords("L" + std::to_string(p), 64));
  }
  WriteLines("nomentri.Dat", TextRecords("NOMTRI", 8));
  WriteLines("etymtrig.Dat", TextRecords("ETYTRI", 8));
  WriteLines("etynomen.Dat", TextRecords("ETYNOM", 64));
  WriteLines("etymhex.Dat", TextRecords("ETYHEX", 64));

  const auto& fonts = FixtureFontNames();
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    // The index in the list is the font number drawn into the glyphs, so reordering the names
    // changes the files' contents too.
    WriteBytes(fonts[i], FixtureFontFile(static_cast<int>(i)));
  }
}

Fixture::~Fixture() {
  std::error_code ignored;
  // The error_code form does not throw on a file system error, which in a destructor would end the
  // test process.
  std::filesystem::remove_all(root_, ignored);
}

void Fixture::WriteLines(std::string_view name, const std::vector<std::string>& lines) const {
  std::string bytes;
  // The last line gets its CR LF as well; an empty list writes an empty file.
  for (const std::string& line : lines) bytes += line + "\r\n";
  WriteBytes(name, bytes);
}

void Fixture::WriteBytes(std::string_view name, std::string_view bytes) const {
  WriteFile(data() / name, bytes);
}

void Fixture::Remove(std::string_view name) const { std::filesystem::remove(data() / name); }

std::vector<const Json*> TracedRun::Events(std::string_view kind) const {
  return testing::EventsOf(events, std::string(kind));
}

TracedRun RunZorvan(const Fixture& fixture, const RunOptions& options) {
  const std::filesystem::path trace = fixture.root() / "trace.jsonl";
  // A fixture can serve several runs, and each uses the same trace path; without this, an earlier
  // run's events could be taken for this one's.
  std::filesystem::remove(trace);
  std::vector<std::string> args = {ZORVAN_BINARY,
                                   "--console=headless",
                                   "--mute",
                                   "--dir=" + fixture.data().string(),
                                   "--keys=" + options.keys,
                                   "--trace=" + trace.string()};
  if (!options.record.empty()) args.push_back("--record=" + options.record);
  if (options.shots) {
    std::filesystem::create_directories(fixture.root() / "shots");
    args.push_back("--shots=" + (fixture.root() / "shots").string());
  }
  args.push_back(options.program);

  TracedRun run;
  // The command's own messages stay out of the test's output.
  run.exit_status = testing::RunChild(args, {.err = fixture.root() / "stderr.txt"});
  run.events = testing::ReadTrace(trace);
  return run;
}

std::string ScreenText(const Json& screen) {
  const Json& rows = screen["rows"];
  std::vector<std::string> trimmed;
  for (std::size_t r = 0; r < rows.Items().size(); ++r) {
    std::string row = rows[r].String();
    while (!row.empty() && row.back() == ' ') row.pop_back();
    trimmed.push_back(row);
  }
  while (!trimmed.empty() && trimmed.back().empty()) trimmed.pop_back();
  std::string text;
  for (const std::string& row : trimmed) text += row + "\n";
  return text;
}

std::string Row(const Json& screen, int row) {
  std::string text = screen["rows"][row - 1].String();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Rows(const Json& screen, int first, int last) {
  std::string text;
  // Unlike ScreenText this keeps empty rows at the end, each as a bare newline. With first greater
  // than last the result is empty.
  for (int row = first; row <= last; ++row) text += Row(screen, row) + "\n";
  return text;
}

std::vector<const Json*> ProgramScreens(const TracedRun& run, std::string_view program) {
  std::vector<const Json*> screens;
  for (const Json& event : run.events) {
    const std::string& kind = event["ev"].String();
    // Stops at the program's first hand-over, so screens of a later return to it are left out. The
    // pointers gathered refer into run.events, so the run must outlive them.
    if (kind == "handover" && event["from"].String() == program) break;
    if (kind == "screen" && event["program"].String() == program) screens.push_back(&event);
  }
  return screens;
}

std::vector<std::pair<std::string, std::string>> ReadGoldenScreens(std::string_view file_name) {
  const std::string text = ReadFile(std::filesystem::path(ZORVAN_SOURCE_DIR) / "tests" / "reading" /
                                    "golden" / file_name);
  std::vector<std::pair<std::string, std::string>> screens;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Tests for the prefix at position 0 only. Lines before the first such header belong to no
    // screen and are dropped.
    if (line.rfind("=== ", 0) == 0) {
      screens.emplace_back(line.substr(4), "");
    } else if (!screens.empty()) {
      screens.back().second += line + "\n";
    }
  }
  // Empty rows at the end of a screen are not part of it.
  for (auto& [name, rows] : screens) {
    while (rows.size() >= 2 && rows.ends_with("\n\n")) rows.pop_back();
  }
  return screens;
}

bool WriteGoldenScreensIfAsked(std::string_view file_name,
                               const std::vector<const Json*>& screens) {
  const char* asked = std::getenv("ZORVAN_WRITE_GOLDEN");
  if (asked == nullptr || std::string_view(asked) != "1") return false;
  const std::filesystem::path path =
      std::filesystem::path(ZORVAN_SOURCE_DIR) / "tests" / "reading" / "golden" / file_name;
  // Read before WriteFile truncates the file, or the old names would be lost.
  const auto before = std::filesystem::exists(path)
                          ? ReadGoldenScreens(file_name)
                          : std::vector<std::pair<std::string, std::string>>{};
  std::string text;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    // Old names are kept by position and only when the counts agree; otherwise every screen is
    // renamed "screen 1", "screen 2" and so on.
    const std::string name =
        before.size() == screens.size() ? before[i].first : "screen " + std::to_string(i + 1);
    text += "=== " + name + "\n" + ScreenText(*screens[i]);
  }
  WriteFile(path, text);
  std::printf("wrote %s: %zu screens\n", path.c_str(), screens.size());
  return true;
}

int Attribute(const Json& screen, int row, int column) {
  const std::string& attrs = screen["attrs"][row - 1].String();
  // Each cell takes two hex digits in the row's string. Column 3 reads the characters at offsets 4
  // and 5, and "1F" gives 31.
  return std::stoi(attrs.substr((column - 1) * 2, 2), nullptr, 16);
}

}  // namespace zorvan::reading_tests
