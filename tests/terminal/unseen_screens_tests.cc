// SPDX-License-Identifier: GPL-3.0-or-later
// No screen of the reading dismissed unseen in the terminal (tmux): keys pressed while the
// first screen plays its sound cues are dropped; a key pressed once it is complete moves on.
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

TEST(UnseenScreens, KeysPressedDuringTheSoundCuesAreDropped) {
  if (!testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::filesystem::path dir = testing::FreshFolder();
  const std::string record = R"("I10O01","010101","110001",0,0,0,0,0)";
  // Muted, the cues still take their time.
  TmuxSession terminal(
      "cd " + testing::ShellQuoted(dir.string()) + " && " + testing::ShellQuoted(ZORVAN_BINARY) +
          " --console=terminal --mute --dir=. --record=" + testing::ShellQuoted(record) +
          " LUMERA1; sleep 600",
      80, 25);
  auto shows = [&](const std::string& text) {
    for (const std::string& row : terminal.Rows()) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  };
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return shows("L'ORACLE DU ZORVAN"); }));
  ASSERT_FALSE(shows("=> 1 TOUCHE")) << "the cues were over before the keys";
  terminal.Type("x");
  terminal.Press("Enter");
  terminal.Type("y");
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return shows("=> 1 TOUCHE"); }));
  std::this_thread::sleep_for(1500ms);
  EXPECT_TRUE(shows("L'ORACLE DU ZORVAN") && shows("=> 1 TOUCHE"))
      << "the title screen was dismissed by a key pressed during its cues";
  EXPECT_FALSE(shows("Graphie chinoise"));
  terminal.Type("x");
  EXPECT_TRUE(TmuxSession::WaitFor([&] { return shows("Graphie chinoise"); }));
}

}  // namespace
}  // namespace zorvan
