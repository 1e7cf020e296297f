// SPDX-License-Identifier: GPL-3.0-or-later
// The committed data set is exactly what the generator writes from the committed sources.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data_helpers.h"

namespace zorvan::testing {
namespace {

namespace fs = std::filesystem;

// Counts the .txt files directly in src/hexagrams. The error_code overload turns a folder that
// cannot be opened into an empty walk, so the count is 0 and the callers skip instead of stopping
// on an exception.
int HexagramSources() {
  int count = 0;
  std::error_code none;
  for (const auto& entry : fs::directory_iterator(DataDir() / "src" / "hexagrams", none)) {
    if (entry.path().extension() == ".txt") ++count;
  }
  return count;
}

TEST(DataSet, SourcesPassTheChecks) {
  if (!HaveGenerator()) GTEST_SKIP() << "the generator is not built (no FreeType)";
  const RunResult run = RunGenerator("--check --src='" + (DataDir() / "src").string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
}

// Compares in both directions: each file written must match its committed twin, then each entry of
// the data folder must be one that was written or is listed by hand.
TEST(DataSet, CommittedFilesAreWhatTheGeneratorWrites) {
  if (!HaveGenerator()) GTEST_SKIP() << "the generator is not built (no FreeType)";
  if (HexagramSources() < 64) GTEST_SKIP() << "the hexagram sources are not all written yet";
  TempDir out("datagen-set");
  const RunResult run = RunGenerator("--src='" + (DataDir() / "src").string() + "' --out='" +
                                     out.Path().string() + "'");
  // Status 2 alone does not skip: the output must also say "not found". Any other failure goes on
  // to the assertion below.
  if (run.status == 2 && run.output.find("not found") != std::string::npos) {
    GTEST_SKIP() << "a font of the set is not installed: " << run.output;
  }
  ASSERT_EQ(run.status, 0) << run.output;

  std::set<std::string> written;
  for (const auto& entry : fs::directory_iterator(out.Path())) {
    if (entry.is_directory()) continue;
    const std::string name = entry.path().filename().string();
    written.insert(name);
    // A committed file that is missing reads as empty, so it differs from any written file that
    // has content. Comparing inside EXPECT_TRUE keeps the raw bytes out of the failure message.
    EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(DataDir() / name))
        << name << " differs from what the generator writes: run the data_set target";
  }
  // 46 files at the top level; folders were passed over above and are not counted.
  EXPECT_EQ(written.size(), 32u + 14u);  // and the 14 tables of glyph texts
  // The icon, at each size of the theme.
  int icons = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out.Path() / "icons")) {
    if (entry.is_directory()) continue;
    ++icons;
    // The path keeps its icons/ prefix, so the same relative path leads to the committed copy.
    const fs::path relative = fs::relative(entry.path(), out.Path());
    EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(DataDir() / relative))
        << relative << " differs from what the generator writes: run the data_set target";
  }
  // Without this count, an empty icons folder would pass the loop unnoticed.
  EXPECT_EQ(icons, 8);
  // Nothing else in data/ but its documentation, its licence, its build and the sources.
  const std::set<std::string> own = {
      "README.md",       "LICENSE", "CMakeLists.txt", "embedded_data.cc",
      "embedded_data.h", "src",     "icons"};
  for (const auto& entry : fs::directory_iterator(DataDir())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(written.contains(name) || own.contains(name)) << name << " is not of the set";
  }
}

// Sets the generator against itself, so the result does not depend on the committed files being up
// to date.
TEST(DataSet, TwoRunsWriteTheSameBytes) {
  if (!HaveGenerator()) GTEST_SKIP() << "the generator is not built (no FreeType)";
  if (HexagramSources() < 64) GTEST_SKIP() << "the hexagram sources are not all written yet";
  TempDir first("datagen-first"), second("datagen-second");
  for (const TempDir* dir : {&first, &second}) {
    const RunResult run = RunGenerator("--src='" + (DataDir() / "src").string() + "' --out='" +
                                       dir->Path().string() + "'");
    if (run.status == 2) GTEST_SKIP() << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
  }
  for (const auto& entry : fs::directory_iterator(first.Path())) {
    EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(second.Path() / entry.path().filename()))
        << entry.path().filename();
  }
}

}  // namespace
}  // namespace zorvan::testing
