// SPDX-License-Identifier: GPL-3.0-or-later
// A small data set for the reading, written by the tests into a folder of their own: every
// text says which file and record it comes from ("JUG1 r12"), and every glyph shows its
// letter and the number of its font, so that each screen can be checked cell for cell.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/json_reader.h"

namespace zorvan::reading_tests {

using zorvan::testing::Json;
using zorvan::testing::ParseJson;

// The fixture's numbering. "6200.dat" holds the trigram values in the order 2 5 0 7 1 4 6 3,
// each with the partner FixturePartner gives; record k of "3330.Dat" holds the key
// ((k - 1) * 5 + 3) % 64 + 1 and the page 300 + k.
int FixtureTrigramRecord(int value);  // its position in "6200.dat", 1 to 8
int FixturePartner(int value);
int FixtureHexagramNumber(int value);  // the record whose key is value + 1
inline int FixturePage(int number) { return 300 + number; }

// The lines of the two lookup files as the fixture writes them, for cases that change one.
std::vector<std::string> FixtureTrigramLines();
std::vector<std::string> FixtureHexagramLines();

// The fonts, in the order of the numbers their glyphs show.
const std::vector<std::string>& FixtureFontNames();
int FixtureFontNumber(std::string_view name);  // -1 for a name not in the list

class Fixture {
 public:
  Fixture();  // a new folder with the whole data set in its data/ subfolder
  ~Fixture();
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path data() const { return root_ / "data"; }

  // Replaces a data file: lines joined by CR LF, each ended by one.
  void WriteLines(std::string_view name, const std::vector<std::string>& lines) const;
  void WriteBytes(std::string_view name, std::string_view bytes) const;
  void Remove(std::string_view name) const;

 private:
  std::filesystem::path root_;
};

// The bytes of a fixture font file: a memory image of 26 glyphs of 24 x 24 pixels.
std::string FixtureFontFile(int font_number);

// One run of the `zorvan` command, headless, on the fixture's data.
struct TracedRun {
  int exit_status = -1;
  std::vector<Json> events;

  std::vector<const Json*> Events(std::string_view kind) const;
  std::vector<const Json*> Screens() const { return Events("screen"); }
};

struct RunOptions {
  std::string program = "LUMERA1";
  std::string record;  // the record's text form; empty for none
  std::string keys;
  bool shots = false;  // PNG shots into root()/shots
};
TracedRun RunZorvan(const Fixture& fixture, const RunOptions& options);

// The screen's rows as text, blanks at the ends of rows and empty rows at the end dropped.
std::string ScreenText(const Json& screen);
// One row (from 1), blanks at its end dropped.
std::string Row(const Json& screen, int row);
// Rows first to last (from 1), each as Row gives it and ended by a newline.
std::string Rows(const Json& screen, int first, int last);
// The attribute byte of a cell (row and column from 1).
int Attribute(const Json& screen, int row, int column);

// The screens of one program, in order, up to its hand-over.
std::vector<const Json*> ProgramScreens(const TracedRun& run, std::string_view program);

// Golden screens: a text file of screens, each opened by a line "=== " and the screen's
// name, its rows as ScreenText gives them.
std::vector<std::pair<std::string, std::string>> ReadGoldenScreens(std::string_view file_name);
// With ZORVAN_WRITE_GOLDEN=1 in the environment, writes the golden file again from the screens
// shown (under the names it held, where it held as many) and returns true; the test then
// compares against what it wrote. Returns false otherwise.
bool WriteGoldenScreensIfAsked(std::string_view file_name, const std::vector<const Json*>& screens);

}  // namespace zorvan::reading_tests
