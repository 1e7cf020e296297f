// SPDX-License-Identifier: GPL-3.0-or-later
// A whole road through the suite (the intro, the menu, a cast, its review and reading, a
// construction and its reading, the farewell) records the same trace, byte for byte, and shots
// of the same pixels as the record kept in fixtures/whole_road.txt.
#include <gtest/gtest.h>
#include <nettle/sha2.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/command_runner.h"
#include "tests/headless/headless_test_support.h"
#include "tests/headless/png_reader.h"
#include "tests/support/child_process.h"

namespace zorvan {
namespace {

constexpr char kWholeRoad[] =
    "xxx1nPartir ?{Enter}abcdefzkoxxxxxxxxxxxxxxxxxxxxxxx"
    "3I{Enter}1{Enter}0{Enter}O{Enter}0{Enter}1{Enter}knkxxxxxxxxxxxxxxxx4k";

std::string Sha256Of(const std::string& bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t byte : digest) hex += {kHex[byte >> 4], kHex[byte & 15]};
  return hex;
}

// The record of a run: "trace DIGEST SIZE", then "shot NAME DIGEST" for each shot in order.
std::string RecordOf(const std::filesystem::path& dir) {
  const std::string trace = testing::FileText(dir / "t.jsonl");
  std::string record = "trace " + Sha256Of(trace) + " " + std::to_string(trace.size()) + "\n";
  std::vector<std::filesystem::path> shots;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "shots")) {
    shots.push_back(entry.path());
  }
  std::sort(shots.begin(), shots.end());
  for (const auto& shot : shots) {
    const std::string bytes = testing::FileText(shot);
    const auto decoded = testing::DecodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    record += "shot " + shot.filename().string() + " " +
              Sha256Of(std::string(decoded.indices.begin(), decoded.indices.end())) + "\n";
  }
  return record;
}

TEST(WholeRoad, RecordsTheSameTraceAndPicturesAsBefore) {
  const std::filesystem::path dir = testing::FreshFolder();
  const auto result = testing::RunCommand(
      ZORVAN_BINARY,
      {"--console=headless", "--mute", "--dir=.", "--clock=2024-03-01T08:30:00",
       "--keys=" + std::string(kWholeRoad), "--trace=t.jsonl", "--shots=shots", "VORANDE"},
      dir);
  ASSERT_EQ(result.status, 0) << result.err;
  const std::filesystem::path fixture =
      std::filesystem::path(ZORVAN_SOURCE_DIR) / "tests/headless/fixtures/whole_road.txt";
  std::string header, expected;
  {
    std::istringstream lines(testing::FileText(fixture));
    for (std::string line; std::getline(lines, line);) {
      (line.starts_with("#") ? header : expected) += line + "\n";
    }
  }
  const std::string record = RecordOf(dir);
  if (std::getenv("ZORVAN_REWRITE_WHOLE_ROAD") != nullptr) {
    std::ofstream(fixture, std::ios::binary) << header << record;
    GTEST_SKIP() << "wrote " << fixture;
  }
  EXPECT_EQ(record, expected);
}

// Runs that shoot into one folder at once each write their shots through a file of their own:
// every run ends as it should and every shot is a whole picture.
TEST(WholeRoad, RunsShootingIntoOneFolderAtOnceEachEndWithTheirShots) {
  const std::filesystem::path dir = testing::FreshFolder();
  constexpr int kRuns = 4;
  for (int round = 0; round < 3; ++round) {
    std::vector<pid_t> runs;
    for (int i = 0; i < kRuns; ++i) {
      const std::filesystem::path data = dir / ("data" + std::to_string(i));
      std::filesystem::create_directories(data);
      runs.push_back(testing::StartChild(
          {ZORVAN_BINARY, "--console=headless", "--mute", "--dir=" + data.string(),
           "--keys=" + std::string(kWholeRoad), "--shots=" + (dir / "shots").string(), "VORANDE"},
          {.err = dir / ("err" + std::to_string(i))}));
    }
    for (int i = 0; i < kRuns; ++i) {
      EXPECT_EQ(testing::WaitChild(runs[i]), 0)
          << testing::FileText(dir / ("err" + std::to_string(i)));
    }
  }
  int shots = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "shots")) {
    EXPECT_TRUE(entry.path().extension() == ".png") << entry.path();
    EXPECT_EQ(testing::DecodePng(testing::ReadBytes(entry.path())).indices.size(), 640u * 350u)
        << entry.path();
    ++shots;
  }
  EXPECT_GT(shots, 50);
}

}  // namespace
}  // namespace zorvan
