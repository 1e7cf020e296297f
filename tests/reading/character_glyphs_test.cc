// SPDX-License-Identifier: GPL-3.0-or-later
// The character screens of the data set built into the program: run through the reading, every
// one of the 64 hexagrams shows a character glyph of its own, so that no two hexagrams (the
// small and the great retenue, the two excesses, the accomplished and the unaccomplished) are
// drawn alike.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/programs.h"
#include "reading/lumera.h"
#include "tests/reading/keeping_device.h"

namespace zorvan::reading_tests {
namespace {

namespace fs = std::filesystem;

// The 24 x 24 pixels of the glyph cell at (x, y), one byte each.
std::string Cell(const Screen& screen, int x, int y) {
  std::string cell;
  for (int row = 0; row < 24; ++row) {
    for (int col = 0; col < 24; ++col) cell += static_cast<char>(screen.Pixel(x + col, y + row));
  }
  return cell;
}

TEST(CharacterGlyphsOfTheSet, SixtyFourHexagramsShowSixtyFourCharacters) {
  // An empty folder: every data file and font comes from the set built into the program.
  const fs::path dir = fs::temp_directory_path() / ("zorvan-glyphs-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::map<std::string, int> shown;  // cell -> the first hexagram value that showed it
  for (int v = 0; v < 64; ++v) {
    SCOPED_TRACE("hexagram value " + std::to_string(v));
    std::string digits;
    for (int bit = 5; bit >= 0; --bit) digits += ((v >> bit) & 1) ? '1' : '0';
    KeepingDevice device;
    Console console(device, ConsoleOptions{dir});
    ProgramRegistry registry;
    registry.Add("LUMERA1", RunLumera1);
    registry.Add("MELUSOR", EndTheSuite);
    HandoverRecord record;
    record.LineCodes = record.PrimaryDigits = record.MutatedDigits = digits;
    const SuiteOutcome outcome = RunSuite(console, registry, "LUMERA1", record);
    ASSERT_EQ(outcome.exit_status, 0) << outcome.error_message;
    ASSERT_EQ(device.screens.size(), 16u);
    // The primary's character screen: its character drawn over the upper figure glyph.
    const std::string cell = Cell(device.screens[9], 70, 170);
    EXPECT_NE(cell.find_first_not_of('\0'), std::string::npos) << "an empty cell";
    const auto [at, fresh] = shown.emplace(cell, v);
    EXPECT_TRUE(fresh) << "the same character glyph as hexagram value " << at->second;
  }
  EXPECT_EQ(shown.size(), 64u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zorvan::reading_tests
