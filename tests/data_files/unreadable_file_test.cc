// SPDX-License-Identifier: GPL-3.0-or-later
// A data file the user may not read: the message says so, and why, as the system tells it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/casting/road.h"

namespace zorvan {
namespace {

// The user nobody, to whom a file of mode 0 is unreadable (root reads any file).
constexpr uid_t kNobody = 65534;

// Runs the reading on dir as a user without rights over the file; its messages, in output.
std::string ReadingAsAnotherUser(const std::filesystem::path& dir,
                                 const std::filesystem::path& output) {
  std::vector<std::string> args = {ZORVAN_BINARY,
                                   "--console=headless",
                                   "--mute",
                                   "--dir=" + dir.string(),
                                   "--keys={Enter}{Enter}{Enter}{Enter}{Enter}{Enter}",
                                   R"(--record="I10O01","010101","110001",0,0,0,0,0)",
                                   "LUMERA1"};
  testing::RunChild(args, {.err = output, .in_child = [] {
                             return geteuid() != 0 ||
                                    (setgid(kNobody) == 0 && setuid(kNobody) == 0);
                           }});
  return road::ReadWhole(output);
}

TEST(UnreadableFile, TheMessageSaysWhyTheFileCannotBeRead) {
  // A file no one may read, and one in a folder the user may list but not search: there, and
  // not to be read, so the built-in data set does not answer in its place. In a folder the user
  // may search but not list, the file is found by its exact name and read (here it is short of
  // what the reading reads from it), the built-in data set answering for none.
  const struct {
    mode_t file, folder;
    const char* message;
  } cases[] = {{0, 0777, "zorvan: cannot read \"3330.Dat\": Permission denied\n"},
               {0644, 0666, "zorvan: cannot read \"3330.Dat\": Permission denied\n"},
               {0644, 0333, "zorvan: read past the end of \"3330.Dat\" (file 9)\n"}};
  for (const auto& c : cases) {
    road::Scratch scratch;
    // The messages' file open to the other user.
    std::filesystem::permissions(scratch.dir(), std::filesystem::perms::all);
    road::WriteWhole(scratch / "output.txt", "");
    std::filesystem::permissions(scratch / "output.txt", std::filesystem::perms::all);
    const std::filesystem::path dir = scratch / "data";
    std::filesystem::create_directory(dir);
    road::WriteWhole(dir / "3330.Dat", "1\r\n");
    chmod((dir / "3330.Dat").c_str(), c.file);
    chmod(dir.c_str(), c.folder);
    EXPECT_EQ(ReadingAsAnotherUser(dir, scratch / "output.txt"), c.message)
        << "file " << std::oct << c.file << ", folder " << c.folder;
    chmod(dir.c_str(), 0755);
  }
}

}  // namespace
}  // namespace zorvan
