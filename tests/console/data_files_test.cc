// SPDX-License-Identifier: GPL-3.0-or-later
// The data files read once a run: served from memory while the file on the disk stays the
// same, read again as soon as it changes; the folder's listing taken again when it changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/data_files.h"
#include "console/items.h"
#include "tests/console/fake_device.h"
#include "tests/console/temp_dir.h"

namespace zorvan {
namespace {

std::string WholeOf(FileBytes& file) {
  while (file.More()) {
  }
  return std::string(file.Available());
}

// Waits until a change to the files is older than the file system's clock can confuse with the
// next one, so that what follows is told by the files' identity alone.
void LetTheChangeAge() { std::this_thread::sleep_for(std::chrono::milliseconds(120)); }

TEST(DataFilesTest, AFileIsServedFromMemoryUntilItChangesOnTheDisk) {
  const struct {
    const char* change;
    std::function<void(const TempDir&)> make;
    std::string expected;
  } cases[] = {
      {"the same size", [](const TempDir& dir) { dir.Write("JUGE.dat", "\"DEUX\"\r\n"); },
       "\"DEUX\"\r\n"},
      {"longer", [](const TempDir& dir) { dir.Write("JUGE.dat", "\"deux\",\"trois\"\r\n"); },
       "\"deux\",\"trois\"\r\n"},
      {"replaced by a rename",
       [](const TempDir& dir) {
         dir.Write("new", "\"neuf\"\r\n");
         std::filesystem::rename(dir.path() / "new", dir.path() / "JUGE.dat");
       },
       "\"neuf\"\r\n"},
      {"its time set back",
       [](const TempDir& dir) {
         struct stat before = {};
         stat((dir.path() / "JUGE.dat").c_str(), &before);
         dir.Write("JUGE.dat", "\"ZWEI\"\r\n");
         const timespec times[2] = {before.st_atim, before.st_mtim};
         utimensat(AT_FDCWD, (dir.path() / "JUGE.dat").c_str(), times, 0);
       },
       "\"ZWEI\"\r\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("JUGE.dat", "\"deux\"\r\n");
    LetTheChangeAge();
    DataFiles files(dir.path());
    const auto first = files.Open("juge.DAT");
    ASSERT_TRUE(first);
    EXPECT_EQ(WholeOf(*first), "\"deux\"\r\n");
    const auto again = files.Open("JUGE.dat");
    EXPECT_EQ(again->Available().data(), first->Available().data()) << "read from memory";
    EXPECT_FALSE(again->More());

    c.make(dir);
    const auto changed = files.Open("JUGE.dat");
    EXPECT_EQ(WholeOf(*changed), c.expected) << c.change;
    // What was open before keeps reading the bytes it began with.
    EXPECT_EQ(std::string(first->Available()), "\"deux\"\r\n") << c.change;
  }
}

TEST(DataFilesTest, TheLookupsReadAFileChangedOnTheDiskAgain) {
  TempDir dir;
  FakeDevice device;
  Console console(device, {dir.path()});
  dir.Write("NOMS.DAT", "\"un\",1\r\n");
  LetTheChangeAge();
  for (const char* text : {"un", "un", "deux"}) {
    if (std::string(text) == "deux") dir.Write("NOMS.DAT", "\"deux\",2\r\n");
    console.OpenTextFile("noms.dat", 1, FileMode::kInput);
    std::string item;
    float number = 0;
    console.ReadItem(1, item);
    console.ReadItem(1, number);
    EXPECT_EQ(item, text);
    EXPECT_EQ(number, std::string(text) == "un" ? 1 : 2);
    EXPECT_TRUE(console.AtEndOfFile(1));
    console.CloseFile(1);
  }
}

// A change made by another process in the very tick of the file system's clock in which the
// listing was taken is seen from the next tick on.
void NextTick() { std::this_thread::sleep_for(std::chrono::milliseconds(25)); }

TEST(DataFilesTest, TheFoldersListingFollowsItsChanges) {
  TempDir dir;
  DataFiles files(dir.path());
  EXPECT_FALSE(files.InFolder("TRIGRAM.DAT"));
  dir.Write("trigram.dat", "1");
  NextTick();
  EXPECT_EQ(files.InFolder("TRIGRAM.DAT"), dir.path() / "trigram.dat");
  std::filesystem::rename(dir.path() / "trigram.dat", dir.path() / "hexagram.dat");
  NextTick();
  EXPECT_FALSE(files.InFolder("TRIGRAM.DAT"));
  EXPECT_EQ(files.InFolder("Hexagram.Dat"), dir.path() / "hexagram.dat");
  // The exact name before one in another letter case; a folder of that name is no file.
  dir.Write("Hexagram.Dat", "2");
  std::filesystem::create_directory(dir.path() / "SESSION.DAT");
  NextTick();
  EXPECT_EQ(files.InFolder("Hexagram.Dat"), dir.path() / "Hexagram.Dat");
  EXPECT_FALSE(files.InFolder("session.dat"));
  LetTheChangeAge();
  std::filesystem::remove(dir.path() / "hexagram.dat");
  EXPECT_EQ(files.InFolder("HEXAGRAM.DAT"), dir.path() / "Hexagram.Dat");
  // A file found by its exact name, then gone: one in another letter case, or none when a
  // folder took its name.
  EXPECT_EQ(files.InFolder("Hexagram.Dat"), dir.path() / "Hexagram.Dat");
  std::filesystem::remove(dir.path() / "Hexagram.Dat");
  dir.Write("HEXAGRAM.dat", "3");
  NextTick();
  EXPECT_EQ(files.InFolder("Hexagram.Dat"), dir.path() / "HEXAGRAM.dat");
  EXPECT_EQ(files.InFolder("HEXAGRAM.dat"), dir.path() / "HEXAGRAM.dat");
  std::filesystem::remove(dir.path() / "HEXAGRAM.dat");
  std::filesystem::create_directory(dir.path() / "HEXAGRAM.dat");
  NextTick();
  EXPECT_FALSE(files.InFolder("HEXAGRAM.dat"));
  EXPECT_FALSE(files.InFolder("Hexagram.Dat"));
  // A link of the exact name: what it names gone, then back, while the folder stays the same.
  TempDir elsewhere;
  elsewhere.Write("hexagram", "4");
  std::filesystem::create_symlink(elsewhere.path() / "hexagram", dir.path() / "Hexagram.Dat");
  LetTheChangeAge();
  EXPECT_EQ(files.InFolder("Hexagram.Dat"), dir.path() / "Hexagram.Dat");
  std::filesystem::remove(elsewhere.path() / "hexagram");
  EXPECT_FALSE(files.InFolder("Hexagram.Dat"));
  elsewhere.Write("hexagram", "5");
  EXPECT_EQ(files.InFolder("Hexagram.Dat"), dir.path() / "Hexagram.Dat");
  // The built-in data set answers for what the folder lacks.
  EXPECT_TRUE(files.Exists("3330.dat"));
  EXPECT_FALSE(files.Exists("absent.dat"));
}

// Read a piece at a time, and read again from the top while the first reading is under way
// (the second from the items the first kept), a file gives the items of the whole file.
TEST(DataFilesTest, AFileReadAPieceAtATimeGivesTheItemsOfTheWholeFile) {
  // Several megabytes of items of every length and kind, so that items, line ends and the end
  // of text fall across the pieces the file is read in.
  std::string text;
  for (int i = 0; text.size() < 3u << 20; ++i) {
    text += "\"" + std::string(static_cast<std::size_t>(i % 97), 'a' + i % 26) + "\"," +
            std::to_string(i) +
            (i % 3 == 0   ? "\r\n"
             : i % 3 == 1 ? "\n"
                          : ",  ");
  }
  text += "\"last\"\r\n\x1A\x1A";
  TempDir dir;
  dir.Write("BIG.DAT", text);
  DataFiles files(dir.path());
  const auto file = files.Open("BIG.DAT");
  ItemReader pieces(*file);
  ItemReader whole(std::string_view(text).substr(0, text.size() - 2));
  std::vector<Item> expected;
  std::unique_ptr<FileBytes> second;
  std::optional<ItemReader> again;
  std::size_t again_items = 0;
  auto expect_item = [&](ItemReader& reader, std::size_t index) {
    ASSERT_FALSE(reader.AtEnd()) << "item " << index;
    const Item got = reader.Next();
    ASSERT_EQ(got.text, expected[index].text) << "item " << index;
    ASSERT_EQ(got.quoted, expected[index].quoted) << "item " << index;
    ASSERT_EQ(got.line, expected[index].line) << "item " << index;
    ASSERT_EQ(got.ending, expected[index].ending) << "item " << index;
  };
  while (!whole.AtEnd()) {
    expected.push_back(whole.Next());
    ASSERT_NO_FATAL_FAILURE(expect_item(pieces, expected.size() - 1));
    if (expected.size() == 50000) {
      second = files.Open("BIG.DAT");
      again.emplace(*second);
    }
    // The second reading catches up with the first, then follows it.
    for (int step = 0; again && step < 2 && again_items < expected.size(); ++step) {
      ASSERT_NO_FATAL_FAILURE(expect_item(*again, again_items++));
    }
  }
  EXPECT_TRUE(pieces.AtEnd());
  EXPECT_TRUE(again && again->AtEnd());
  EXPECT_EQ(again_items, expected.size());
  EXPECT_GT(expected.size(), 100000u);
}

TEST(DataFilesTest, WhatTheConsoleWritesIsSeenAtOnce) {
  TempDir dir;
  FakeDevice device;
  Console console(device, {dir.path()});
  for (const char* question : {"Premier ?", "Second ?", "Troisième ?"}) {
    console.OpenTextFile("session.dat", 1, FileMode::kOutput);
    console.WriteText(1, {"OOOOOO", "stamp", question});
    console.CloseFile(1);
    ASSERT_TRUE(console.FileExists("SESSION.DAT"));
    console.OpenTextFile("SESSION.DAT", 2, FileMode::kInput);
    std::string item;
    for (int i = 0; i < 3; ++i) console.ReadItem(2, item);
    console.CloseFile(2);
    EXPECT_EQ(item, question);
  }
}

}  // namespace
}  // namespace zorvan
