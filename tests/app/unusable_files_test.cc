// SPDX-License-Identifier: GPL-3.0-or-later
// Files the command is given that it cannot use as asked: a trace that cannot be written ends
// the run with status 2 and one line naming the trace and why, and what was written of it is
// whole lines; a key file that is a pipe with no other end is refused at once; a large key
// file takes no more memory than a few times its size.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "tests/app/command_runner.h"
#include "tests/headless/headless_test_support.h"

namespace zorvan {
namespace {

using testing::FreshFolder;
using testing::RunCommand;
using ::testing::StartsWith;
using Strings = std::vector<std::string>;

// Through the intro, the menu, a cast, its review and reading, a construction and its reading,
// to the farewell: a trace of some 500 KB.
constexpr char kWholeRoad[] =
    "xxx1nPartir ?{Enter}abcdefzkoxxxxxxxxxxxxxxxxxxxxxxx"
    "3I{Enter}1{Enter}0{Enter}O{Enter}0{Enter}1{Enter}knkxxxxxxxxxxxxxxxx4k";

struct UnwritableTrace {
  const char* what;
  std::string trace;
  std::string why;    // empty: the system's own words, whatever they are
  std::string limit;  // a shell's limit on the size of the files written, in 512-byte blocks
};

// A failing case names itself, not its bytes.
void PrintTo(const UnwritableTrace& trace, std::ostream* out) { *out << trace.what; }

class UnwritableTraceTest : public ::testing::TestWithParam<UnwritableTrace> {};

TEST_P(UnwritableTraceTest, EndsWithStatusTwoNamingTheTraceAndKeepsWholeLines) {
  const UnwritableTrace& param = GetParam();
  const std::filesystem::path dir = FreshFolder();
  if (param.trace == "fifo") {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  }
  // A file-size limit sends SIGXFSZ, ignored here as the shell's `trap` leaves it, so that the
  // write itself fails as on a full disk.
  const std::string limit =
      param.limit.empty() ? "" : "trap '' XFSZ; ulimit -f " + param.limit + "; ";
  const auto result =
      RunCommand("sh",
                 {"-c", limit + "exec \"$0\" \"$@\"", ZORVAN_BINARY, "--console=headless", "--mute",
                  "--keys=" + std::string(kWholeRoad), "--trace=" + param.trace, "VORANDE"},
                 dir);
  EXPECT_EQ(result.status, 2) << result.err;
  const std::string named = "zorvan: cannot write the trace file " + param.trace + ": ";
  if (param.why.empty()) {  // whatever the system says
    EXPECT_THAT(result.err, StartsWith(named));
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  } else {
    EXPECT_EQ(result.err, named + param.why + "\n");
  }
  if (!param.limit.empty()) {
    const std::string written = testing::FileText(dir / param.trace);
    ASSERT_GT(written.size(), 1000u);
    ASSERT_LT(written.size(), 100000u);
    EXPECT_EQ(written.back(), '\n');
    std::size_t at = 0;
    for (std::size_t end; (end = written.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = written.substr(at, end - at);
      EXPECT_THAT(line, StartsWith("{\"ev\":"));
      EXPECT_EQ(line.back(), '}');
    }
    // The last line tells why the trace ends there.
    const std::string last = written.substr(written.rfind('\n', written.size() - 2) + 1);
    EXPECT_EQ(last, "{\"ev\":\"error\",\"message\":\"cannot write the trace file " + param.trace +
                        ": " + param.why + "\"}\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Traces, UnwritableTraceTest,
    ::testing::Values(UnwritableTrace{"full_device", "/dev/full", "No space left on device", ""},
                      UnwritableTrace{"system_file", "/proc/version", "", ""},
                      UnwritableTrace{"file_size_limit", "t.jsonl", "File too large", "128"},
                      UnwritableTrace{"pipe_without_reader", "fifo",
                                      "it is a pipe that no process reads", ""}),
    [](const auto& test_case) { return std::string(test_case.param.what); });

TEST(KeyFile, APipeWithNoProcessWritingIsRefusedAndOneWithAWriterIsRead) {
  const std::filesystem::path dir = FreshFolder();
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  auto result =
      RunCommand(ZORVAN_BINARY, {"--console=headless", "--keys-file=fifo", "MELUSOR"}, dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.err,
              StartsWith("zorvan: the key file fifo is a pipe that no process writes to\n"));
  result =
      RunCommand("sh",
                 {"-c", "printf '4 ' | \"$0\" --console=headless --keys-file=/dev/stdin MELUSOR",
                  ZORVAN_BINARY},
                 dir);
  EXPECT_EQ(result.status, 0) << result.err;
}

TEST(KeyFile, SixteenMegabytesOfKeysTakeAFewTimesThatInMemory) {
  const std::filesystem::path dir = FreshFolder();
  {
    std::ofstream keys(dir / "keys.txt", std::ios::binary);
    keys << "4 ";  // the farewell, then the end: the rest is read and never used
    const std::string block = "x{Up}{idle 1}\n";
    for (std::size_t size = 2; size + block.size() < (16u << 20); size += block.size()) {
      keys << block;
    }
  }
  const auto result =
      RunCommand(ZORVAN_BINARY, {"--console=headless", "--keys-file=keys.txt", "MELUSOR"}, dir);
  EXPECT_EQ(result.status, 0) << result.err;
  rusage children{};
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &children), 0);
  EXPECT_LT(children.ru_maxrss, 400L << 10) << "KiB at the most";  // 1.3 GB as steps
}

}  // namespace
}  // namespace zorvan
