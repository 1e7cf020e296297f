// SPDX-License-Identifier: GPL-3.0-or-later
// --no-blink in the terminal (tmux): the blinking lines of the reading stay shown and bright,
// whether the terminal blinks them (its blink attribute) or the console does (the Linux
// console, where it blanks and paints them back).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/headless/headless_test_support.h"
#include "tests/terminal/tmux_session.h"

namespace zorvan {
namespace {

using namespace std::chrono_literals;
using testing::TmuxSession;

TEST(NoBlink, TheReadingsBlinkingLinesStayShownAndBright) {
  if (!testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::string record = R"("I10O01","010101","110001",0,0,0,0,0)";
  for (const char* term : {"xterm-256color", "linux"}) {
    const std::filesystem::path dir = testing::FreshFolder();
    TmuxSession terminal("cd " + testing::ShellQuoted(dir.string()) + " && TERM=" + term + " " +
                             testing::ShellQuoted(ZORVAN_BINARY) +
                             " --console=terminal --mute --no-blink --dir=. --record=" +
                             testing::ShellQuoted(record) + " LUMERA2; sleep 600",
                         80, 25);
    auto shows = [&](const std::string& text) {
      for (const std::string& row : terminal.Rows()) {
        if (row.find(text) != std::string::npos) return true;
      }
      return false;
    };
    for (const char* screen : {"=> 1 TOUCHE", "Graphie chinoise", "Premier hexagramme"}) {
      ASSERT_TRUE(TmuxSession::WaitFor([&] { return shows(screen); })) << term;
      terminal.Type("x");
    }
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return shows("Traits mutables"); })) << term;
    // Over two seconds, four blinks and more: the line never goes.
    for (int i = 0; i < 20; ++i) {
      ASSERT_TRUE(shows("Tr. 4  ▀▀▀   ▀▀▀   →  ▀▀▀▀▀▀▀▀▀ ( Mutation )")) << term << " at " << i;
      std::this_thread::sleep_for(100ms);
    }
    const std::string escapes = terminal.RowsWithEscapes();
    EXPECT_EQ(escapes.find("\x1b[5m"), std::string::npos) << term;
    // Bright magenta (13) where the EGA blinks magenta (5).
    EXPECT_NE(escapes.find("95m"), std::string::npos) << term;
  }
}

}  // namespace
}  // namespace zorvan
