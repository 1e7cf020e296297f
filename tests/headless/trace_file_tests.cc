// SPDX-License-Identifier: GPL-3.0-or-later
// The trace's file on a disk that fills: it keeps its whole lines, and the run's error after
// them, written alone where the lines before it could not be.
#include "console/devices/headless/trace_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "console/ends.h"
#include "tests/headless/headless_test_support.h"

namespace zorvan {
namespace {

TEST(TraceFileTest, TheErrorEndsAFileThatCannotTakeItsLines) {
  // A line too long for the file's room, held for the error's write, or written before it.
  for (const bool held : {true, false}) {
    const std::filesystem::path path = testing::FreshFolder() / "t.jsonl";
    const auto before_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limit = before;
    limit.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    {
      TraceFile file(path);
      file.WriteLine(R"({"ev":"start"})");
      const std::string screen = R"({"ev":"screen","rows":")" + std::string(2000, ' ') + "\"}";
      if (held) {
        file.HoldLine(screen);
        EXPECT_THROW(file.WriteLastLine(R"({"ev":"error"})"), ConsoleError);
      } else {
        EXPECT_THROW(file.WriteLine(screen), ConsoleError);
        file.WriteLastLine(R"({"ev":"error"})");
      }
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, before_signal);
    const std::vector<std::uint8_t> bytes = testing::ReadBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "{\"ev\":\"start\"}\n{\"ev\":\"error\"}\n")
        << (held ? "held" : "written before");
  }
}

}  // namespace
}  // namespace zorvan
