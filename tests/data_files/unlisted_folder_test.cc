// SPDX-License-Identifier: GPL-3.0-or-later
// A folder the user may write in and search but not list (mode 0333): a whole road on the data
// set copied in runs there as in a folder of the usual mode, and keeps its files there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/casting/road.h"

namespace zorvan {
namespace {

namespace fs = std::filesystem;

// The user nobody, for whom the folder's mode holds (root may list any folder).
constexpr uid_t kNobody = 65534;

constexpr char kWholeRoad[] =
    "{idle 150}1nQuestion ?{Enter}abc{F2}e{Up}zknxxxxxxxxxxxxxxxxx"
    "3I{Enter}1{Enter}0{Enter}O{Enter}0{Enter}1{Enter}knkxxxxxxxxxxxxxxxx4k";

TEST(UnlistedFolder, AWholeRoadRunsAsInAListedFolder) {
  road::Scratch scratch;
  fs::permissions(scratch.dir(), fs::perms::all);  // the traces, the other user's to write
  std::string traces[2];
  const mode_t modes[] = {0755, 0333};
  for (int i = 0; i < 2; ++i) {
    const fs::path dir = scratch / ("data-" + std::to_string(i));
    fs::create_directory(dir);
    if (chown(dir.c_str(), kNobody, kNobody) != 0) {
      // Not root: the folder is the user's own, its mode holding as it is.
    }
    for (const auto& entry : fs::directory_iterator(fs::path(ZORVAN_SOURCE_DIR) / "data")) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
    }
    chmod(dir.c_str(), modes[i]);
    const fs::path trace = scratch / ("trace-" + std::to_string(i) + ".jsonl");
    const fs::path output = scratch / "output.txt";
    const int status = testing::RunChild(
        {ZORVAN_BINARY, "--console=headless", "--mute", "--dir=" + dir.string(),
         "--keys=" + std::string(kWholeRoad), "--trace=" + trace.string(), "VORANDE"},
        {.err = output, .in_child = [] {
           return geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0);
         }});
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(status, 0) << std::oct << modes[i] << ": " << road::ReadWhole(output);
    EXPECT_TRUE(fs::is_regular_file(dir / "session.dat"));
    EXPECT_TRUE(fs::is_regular_file(dir / "carnet.dat"));
    traces[i] = road::ReadWhole(trace);
  }
  EXPECT_GT(traces[0].size(), 100000u);
  EXPECT_TRUE(traces[0] == traces[1]) << "the traces differ";
}

}  // namespace
}  // namespace zorvan
