// SPDX-License-Identifier: GPL-3.0-or-later
// A run loads only the libraries it uses: the shots' compression comes with the first shot, and
// nothing of the recording comes into a run that neither traces nor shoots. The dynamic loader
// says what it loads (LD_DEBUG=libs), whether the program asked for it at its start or later.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/command_runner.h"
#include "tests/headless/headless_test_support.h"
#include "tests/support/child_process.h"

namespace zorvan {
namespace {

// What the loader said it opened, from its "calling init: PATH" lines.
std::vector<std::string> LoadedBy(const std::vector<std::string>& args) {
  const std::filesystem::path dir = testing::FreshFolder();
  std::vector<std::string> argv = {ZORVAN_BINARY, "--console=headless", "--mute", "--dir=."};
  argv.insert(argv.end(), args.begin(), args.end());
  const int status = testing::RunChild(argv, {.working_dir = dir,
                                              .env = {"HOME=" + dir.string(), "LD_DEBUG=libs"},
                                              .out = dir / "out.txt",
                                              .err = dir / "err.txt"});
  EXPECT_EQ(status, 0) << testing::FileText(dir / "err.txt");
  std::vector<std::string> loaded;
  const std::string said = testing::FileText(dir / "err.txt");
  for (std::size_t at = said.find("calling init: "); at != std::string::npos;
       at = said.find("calling init: ", at + 1)) {
    const std::size_t start = at + 14;
    loaded.push_back(said.substr(start, said.find('\n', start) - start));
  }
  return loaded;
}

bool Holds(const std::vector<std::string>& loaded, const std::string& name) {
  for (const std::string& path : loaded) {
    if (path.find(name) != std::string::npos) return true;
  }
  return false;
}

const std::vector<std::string> kRecordingLibraries = {"libisal", "libpng", "libz.", "libnettle",
                                                      "libxxhash"};

TEST(LoadedLibraries, ARunThatNeitherTracesNorShootsLoadsNoneOfTheRecording) {
  const auto loaded = LoadedBy({"--keys=xxx4k", "VORANDE"});
  ASSERT_FALSE(loaded.empty()) << "the loader said nothing";
  for (const std::string& name : kRecordingLibraries) EXPECT_FALSE(Holds(loaded, name)) << name;
}

TEST(LoadedLibraries, TheShotsBringTheirCompressionAndTheTraceNothing) {
  const auto traced = LoadedBy({"--keys=4k", "--trace=t.jsonl", "MELUSOR"});
  for (const std::string& name : kRecordingLibraries) EXPECT_FALSE(Holds(traced, name)) << name;
  const auto shot = LoadedBy({"--keys=4k", "--shots=shots", "MELUSOR"});
  EXPECT_TRUE(Holds(shot, "libisal"));
  EXPECT_FALSE(Holds(shot, "libpng"));
  EXPECT_FALSE(Holds(shot, "libz."));
}

}  // namespace
}  // namespace zorvan
