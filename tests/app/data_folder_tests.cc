// SPDX-License-Identifier: GPL-3.0-or-later
// Where the command reads and writes its files: without --dir, the user's data folder
// ($XDG_DATA_HOME/zorvan, else ~/.local/share/zorvan), made at the first write; with --dir,
// that folder and nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/app/command_runner.h"
#include "tests/headless/headless_test_support.h"

namespace zorvan {
namespace {

using Strings = std::vector<std::string>;

const Strings kCast = {"--console=headless", "--mute", "--keys=nOù ?{Enter}abc{F2}e{Up}z",
                       "PALVIN1"};
const std::string kRecord = R"(--record="I10O01","010101","110001",0,0,0,0,0)";

// The command run in dir with exactly this environment for HOME and XDG_DATA_HOME (an empty
// value: the variable unset).
testing::CommandResult RunWith(const std::filesystem::path& dir, const std::string& home,
                               const std::string& data_home, Strings args) {
  Strings env = {"-u", "HOME", "-u", "XDG_DATA_HOME"};
  if (!home.empty()) env.push_back("HOME=" + home);
  if (!data_home.empty()) env.push_back("XDG_DATA_HOME=" + data_home);
  env.push_back(ZORVAN_BINARY);
  env.insert(env.end(), args.begin(), args.end());
  return testing::RunCommand("/usr/bin/env", env, dir);
}

unsigned Mode(const std::filesystem::path& path) {
  struct stat st = {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

bool IsCast(const std::filesystem::path& file) {
  return testing::FileText(file).ends_with(",\"O\x97 ?\"\r\n");  // ù in code page 437
}

TEST(DataFolder, WithoutDirACastIsWrittenIntoTheUsersDataFolderMadeForIt) {
  const std::filesystem::path dir = testing::FreshFolder();
  // XDG_DATA_HOME first, its missing parents made for the user alone.
  const auto cast = RunWith(dir, (dir / "home").string(), (dir / "data" / "share").string(), kCast);
  EXPECT_EQ(cast.status, 3) << cast.err;  // the cast stored, the review's keys missing
  EXPECT_TRUE(IsCast(dir / "data" / "share" / "zorvan" / "session.dat"));
  EXPECT_EQ(Mode(dir / "data"), 0700u);
  EXPECT_EQ(Mode(dir / "data" / "share" / "zorvan"), 0700u);
  EXPECT_FALSE(std::filesystem::exists(dir / "session.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "home"));

  // Else the home's .local/share; an XDG_DATA_HOME that is not absolute does not count.
  const auto in_home = RunWith(dir, (dir / "home").string(), "relative", kCast);
  EXPECT_EQ(in_home.status, 3) << in_home.err;
  EXPECT_TRUE(IsCast(dir / "home" / ".local" / "share" / "zorvan" / "session.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "relative"));

  // The review started elsewhere finds it.
  const std::filesystem::path elsewhere = dir / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  const auto review = RunWith(elsewhere, (dir / "home").string(), "",
                              {"--console=headless", "--trace=t.jsonl", "DAVRIN1"});
  EXPECT_EQ(review.status, 3) << review.err;
  EXPECT_NE(testing::FileText(elsewhere / "t.jsonl").find("Où ?"), std::string::npos);
}

TEST(DataFolder, ADataFileInTheUsersDataFolderTakesThePlaceOfTheBuiltInOne) {
  const std::filesystem::path dir = testing::FreshFolder();
  const Strings reading = {"--console=headless", "--keys={Enter}{Enter}{Enter}{Enter}{Enter}",
                           kRecord, "LUMERA1"};
  const std::filesystem::path data = dir / "share" / "zorvan";
  std::filesystem::create_directories(data);
  std::ofstream(data / "3330.dat", std::ios::binary) << "abc\r\n";  // any letter case
  const auto damaged = RunWith(dir, "", (dir / "share").string(), reading);
  EXPECT_EQ(damaged.status, 2);
  EXPECT_EQ(damaged.err, "zorvan: \"3330.Dat\" (file 9), line 1: \"abc\" where a number belongs\n");

  std::filesystem::remove(data / "3330.dat");
  const auto built_in = RunWith(dir, "", (dir / "share").string(), reading);
  EXPECT_EQ(built_in.status, 3) << built_in.err;
}

TEST(DataFolder, DirKeepsItsMeaning) {
  const std::filesystem::path dir = testing::FreshFolder();
  std::filesystem::create_directories(dir / "share" / "zorvan");
  std::ofstream(dir / "share" / "zorvan" / "3330.Dat", std::ios::binary) << "abc\r\n";
  Strings cast = kCast;
  cast.insert(cast.begin(), "--dir=classic");
  std::filesystem::create_directory(dir / "classic");
  const auto result = RunWith(dir, (dir / "home").string(), (dir / "share").string(), cast);
  EXPECT_EQ(result.status, 3) << result.err;
  EXPECT_TRUE(IsCast(dir / "classic" / "session.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "share" / "zorvan" / "session.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "home"));

  // A --dir that is not there is an error, never made.
  cast.front() = "--dir=absent";
  const auto absent = RunWith(dir, (dir / "home").string(), (dir / "share").string(), cast);
  EXPECT_EQ(absent.status, 2);
  EXPECT_EQ(absent.err, "zorvan: cannot use the folder absent: no such folder\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "absent"));

  // The data folder's own files are not read with --dir.
  const auto reading =
      RunWith(dir, "", (dir / "share").string(),
              {"--dir=classic", "--console=headless", "--keys={Enter}{Enter}", kRecord, "LUMERA1"});
  EXPECT_EQ(reading.status, 3) << reading.err;
}

TEST(DataFolder, WithNoHomeTheDataSetIsReadAndAWriteSaysWhy) {
  const std::filesystem::path dir = testing::FreshFolder();
  // The casting says so before the question, and casts without keeping when asked to ("c"): the
  // review shows the cast, the keys then run out, and nothing was written anywhere.
  Strings unkept = kCast;
  unkept[2] = "--keys=c" + unkept[2].substr(7) + "x";
  const auto cast = RunWith(dir, "", "", unkept);
  EXPECT_EQ(cast.status, 3) << cast.err;
  Strings left = kCast;
  left[2] = "--keys=q";
  const auto refused = RunWith(dir, "", "", left);
  EXPECT_EQ(refused.status, 3) << refused.err;  // at the menu, its keys missing
  const auto reading =
      RunWith(dir, "", "", {"--console=headless", "--keys={Enter}{Enter}", kRecord, "LUMERA1"});
  EXPECT_EQ(reading.status, 3) << reading.err;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator()),
            2);  // out.txt and err.txt only
}

}  // namespace
}  // namespace zorvan
