// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal console on a terminal of our own (a pseudo-terminal) that answers as a sixel
// terminal does: the graphics mode arrives as the exact picture, the text mode as text.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "console/devices/headless/pixel_digest.h"
#include "tests/app/command_runner.h"
#include "tests/headless/headless_test_support.h"
#include "tests/terminal/sixel_reader.h"

namespace zorvan {
namespace {

using ::testing::HasSubstr;

// A program run on a pseudo-terminal of 80x25 cells of 10x20 pixels, its output kept.
class PtyRun {
 public:
  explicit PtyRun(std::vector<std::string> args) {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    size.ws_xpixel = 800;
    size.ws_ypixel = 500;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      ::setenv("TERM", "xterm-256color", 1);
      std::vector<char*> argv;
      argv.reserve(args.size() + 1);
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
  }
  ~PtyRun() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }

  // Reads until the output holds text (after offset from), or the time is up.
  bool ReadUntil(const std::string& text, std::size_t from = 0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (output_.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end) return false;
      ReadFor(50);
    }
    return true;
  }
  // Reads whatever comes for ms milliseconds.
  void ReadFor(int ms) {
    pollfd fd{master_, POLLIN, 0};
    if (::poll(&fd, 1, ms) <= 0) return;
    char buffer[65536];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n > 0) output_.append(buffer, static_cast<std::size_t>(n));
  }
  void Write(const std::string& bytes) {
    [[maybe_unused]] const ssize_t n = ::write(master_, bytes.data(), bytes.size());
  }
  const std::string& output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  std::string output_;
};

TEST(SixelTerminal, TheGraphicsModeIsThePictureItselfAndTheTextModeText) {
  const std::filesystem::path dir = testing::FreshFolder();
  const auto headless = testing::RunCommand(
      ZORVAN_BINARY, {"--console=headless", "--keys=4", "--trace=t.jsonl", "MELUSOR"}, dir);
  ASSERT_EQ(headless.status, 3) << headless.err;
  std::string farewell_digest;
  for (const auto& event : testing::ReadTrace(dir / "t.jsonl")) {
    if (event["ev"].String() == "screen" && event["mode"].Number() == 9) {
      farewell_digest = event["pixels"].String();
    }
  }
  ASSERT_FALSE(farewell_digest.empty());

  PtyRun run({ZORVAN_BINARY, "--console=terminal", "--mute", "MELUSOR"});
  ASSERT_TRUE(run.ReadUntil("\x1b[c"));  // the device attributes query
  run.Write("\x1b[?62;4;22c");
  ASSERT_TRUE(run.ReadUntil("BIENVENUE AU ZORVAN DIVINATOIRE"));
  EXPECT_EQ(run.output().find("\x1bP"), std::string::npos);
  const std::size_t menu_end = run.output().size();
  run.Write("4");
  ASSERT_TRUE(run.ReadUntil("\x1b\\", menu_end));
  run.ReadFor(300);
  const std::string& out = run.output();
  const std::size_t start = out.rfind("\x1bP");
  const std::size_t end = out.find("\x1b\\", start);
  ASSERT_NE(end, std::string::npos);
  // At the monitor's 4:3, 640x480, centred on the terminal's 800x500 pixels in cells of
  // 10x20 (a row spared below): column 9, row 1.
  EXPECT_EQ(out.substr(start - 6, 6), "\x1b[1;9H");
  const testing::SixelImage image =
      testing::ReadSixel(out.substr(start, end + 2 - start), 640, 480);
  // Each of the screen's 350 rows is shown once or twice: its first showing gives it back.
  std::vector<std::uint8_t> indices;
  for (int row = 0; row < 350; ++row) {
    const int shown = (row * 480 + 349) / 350;
    for (int x = 0; x < 640; ++x) {
      const int pixel = image.pixels[shown * 640 + x];
      indices.push_back(static_cast<std::uint8_t>(pixel < 0 ? 255 : pixel));
    }
  }
  EXPECT_EQ(PixelDigestHexOfIndices(indices), farewell_digest);
  // The farewell's words are in the picture, not written as text over it.
  EXPECT_EQ(out.find("FIN...Presser", menu_end), std::string::npos);
}

TEST(SixelTerminal, WithoutSixelTheGraphicsModeIsHalfBlocksWithItsText) {
  PtyRun run({ZORVAN_BINARY, "--console=terminal", "--mute", "MELUSOR"});
  ASSERT_TRUE(run.ReadUntil("\x1b[c"));
  run.Write("\x1b[?1;2c");
  ASSERT_TRUE(run.ReadUntil("BIENVENUE AU ZORVAN DIVINATOIRE"));
  run.Write("4");
  ASSERT_TRUE(run.ReadUntil("FIN...Presser 1 Touche"));
  EXPECT_THAT(run.output(), HasSubstr("\xe2\x96\x80"));  // ▀
  EXPECT_THAT(run.output(), HasSubstr(";48;2;"));        // 24-bit colour
  EXPECT_EQ(run.output().find("\x1bP"), std::string::npos);
}

}  // namespace
}  // namespace zorvan
