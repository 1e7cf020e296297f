// SPDX-License-Identifier: GPL-3.0-or-later
// Huge files (sparse, so they cost the disk nothing): a file is read only as far as the items
// asked of it need, a line without end stops at the longest item with a message naming the
// file, and session.dat larger than any cast is no cast. The runs are held to a memory limit
// far below the files' sizes, so that reading one whole would fail.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>

#include "tests/casting/road.h"

namespace zorvan {
namespace {

using road::RunTrace;
using road::Scratch;

constexpr std::uintmax_t kGiB = std::uintmax_t{1} << 30;

// The address space of the processes started meanwhile held to limit bytes. A build with
// AddressSanitizer reserves terabytes of address space for itself and runs unlimited.
class MemoryLimit {
 public:
  explicit MemoryLimit(rlim_t limit) {
#if !defined(__SANITIZE_ADDRESS__)
    getrlimit(RLIMIT_AS, &before_);
    rlimit limited = before_;
    limited.rlim_cur = std::min(limit, before_.rlim_max);
    set_ = setrlimit(RLIMIT_AS, &limited) == 0;
#else
    (void)limit;
#endif
  }
  ~MemoryLimit() {
    if (set_) setrlimit(RLIMIT_AS, &before_);
  }
  MemoryLimit(const MemoryLimit&) = delete;
  MemoryLimit& operator=(const MemoryLimit&) = delete;

 private:
  rlimit before_ = {};
  bool set_ = false;
};

// A sparse file of size bytes, its first bytes those of start.
void HugeFile(const std::filesystem::path& path, const std::string& start, std::uintmax_t size) {
  road::WriteWhole(path, start);
  std::filesystem::resize_file(path, size);
}

const std::string kReadingKeys = [] {
  std::string keys;
  for (int i = 0; i < 16; ++i) keys += "{Enter}";
  return keys;
}();
const std::string kRecord = R"(--record="I10O01","010101","110001",0,0,0,0,0)";

TEST(HugeFiles, SessionDatLargerThanAnyCastIsNoCast) {
  Scratch scratch;
  HugeFile(scratch / "session.dat", "", 8 * kGiB);
  RunTrace review;
  {
    const MemoryLimit limit(kGiB);
    review = scratch.Zorvan("DAVRIN1", "");
  }
  EXPECT_EQ(review.exit_status, 3) << review.output;  // the key for the screen is missing
  const auto screens = review.Screens("DAVRIN1");
  ASSERT_FALSE(screens.empty()) << review.output;
  EXPECT_NE(road::ScreenText(screens.front()).find("Il n'y a pas de tirage précédent à revoir."),
            std::string::npos)
      << road::ScreenText(screens.front());
}

TEST(HugeFiles, ADataFileIsReadOnlyAsFarAsTheReadingNeeds) {
  Scratch scratch;
  const std::filesystem::path plain = scratch / "plain";
  const std::filesystem::path huge = scratch / "huge";
  std::filesystem::create_directories(plain);
  std::filesystem::create_directories(huge);
  const std::string judgements =
      road::ReadWhole(std::filesystem::path(ZORVAN_SOURCE_DIR) / "data" / "JUGMENT1.Dat");
  road::WriteWhole(plain / "JUGMENT1.Dat", judgements);
  // The same texts, then a gigabyte that no lookup of this reading reaches.
  HugeFile(huge / "JUGMENT1.Dat", judgements, kGiB);

  const RunTrace expected = scratch.ZorvanOn(plain, "LUMERA1", kReadingKeys, {kRecord});
  RunTrace read;
  {
    const MemoryLimit limit(kGiB / 2);
    read = scratch.ZorvanOn(huge, "LUMERA1", kReadingKeys, {kRecord});
  }
  EXPECT_EQ(read.exit_status, expected.exit_status) << read.output;
  EXPECT_EQ(read.Screens("LUMERA1"), expected.Screens("LUMERA1"));
  EXPECT_GT(read.Events("open").size(), 10u);
}

TEST(HugeFiles, ALineWithoutEndStopsAtTheLongestItemNamingTheFile) {
  Scratch scratch;
  const struct {
    const char* what;
    std::string start;
    const char* message;
  } cases[] = {
      {"zero bytes", "",
       "zorvan: \"JUGMENT1.Dat\" (file 11), line 1: an item longer than 65536 bytes, more than a "
       "line of a text file holds\n"},
      {"after a first line", "\"Premier\"\r\n\"",
       "zorvan: \"JUGMENT1.Dat\" (file 11), line 2: an item longer than 65536 bytes, more than a "
       "line of a text file holds\n"},
  };
  for (const auto& c : cases) {
    HugeFile(scratch / "JUGMENT1.Dat", c.start, kGiB);
    RunTrace read;
    {
      const MemoryLimit limit(kGiB / 2);
      read = scratch.Zorvan("LUMERA1", kReadingKeys, {kRecord});
    }
    EXPECT_EQ(read.exit_status, 2) << c.what;
    EXPECT_EQ(read.output, c.message) << c.what;
  }
}

}  // namespace
}  // namespace zorvan
