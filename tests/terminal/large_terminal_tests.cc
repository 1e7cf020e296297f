// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal console in a terminal of 160x50 (tmux): the titles' pictures take more of it
// than the menu's text screen, and once the menu shows, nothing of the pictures is left
// around it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/command_runner.h"
#include "tests/headless/headless_test_support.h"
#include "tests/terminal/pane_cells.h"
#include "tests/terminal/tmux_session.h"

namespace zorvan {
namespace {

using testing::Json;
using testing::TmuxSession;

constexpr int kColumns = 160;
constexpr int kRows = 50;
constexpr int kTop = (kRows - 25) / 2;
constexpr int kLeft = (kColumns - 80) / 2;

std::string WithoutTrailingBlanks(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

TEST(LargeTerminal, TheMenuAfterTheTitlesLeavesNothingOfTheirPictures) {
  if (!testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed (apt-get install tmux)";
  const std::filesystem::path dir = testing::FreshFolder();
  // The menu as the headless console shows it after the three title screens.
  const auto headless = testing::RunCommand(
      ZORVAN_BINARY, {"--console=headless", "--keys=xxx", "--trace=t.jsonl", "VORANDE"}, dir);
  ASSERT_EQ(headless.status, 3) << headless.err;
  Json menu;
  for (const Json& event : testing::ReadTrace(dir / "t.jsonl")) {
    if (event["ev"].String() == "screen") menu = event;
  }
  ASSERT_FALSE(menu.IsNull());
  ASSERT_EQ(menu["mode"].Number(), 0) << "the menu is a text mode screen";
  std::vector<std::string> expected(kRows);
  for (int row = 0; row < 25; ++row) {
    expected[kTop + row] =
        WithoutTrailingBlanks(std::string(kLeft, ' ') + menu["rows"][row].String());
  }

  TmuxSession terminal("cd " + testing::ShellQuoted(dir.string()) + " && " +
                           testing::ShellQuoted(ZORVAN_BINARY) +
                           " --console=terminal --mute VORANDE; sleep 600",
                       kColumns, kRows);
  // Each title screen shown as a picture before the key that passes it.
  for (int title = 0; title < 3; ++title) {
    ASSERT_TRUE(TmuxSession::WaitFor([&] {
      for (const auto& row : testing::PaneCells(terminal)) {
        for (const testing::PaneCell& cell : row) {
          if (cell.background == testing::kPictureColour) return true;
        }
      }
      return false;
    })) << "title screen "
        << title + 1 << " shows no picture";
    terminal.Type("x");
    if (title < 2) {
      // The next title comes once the pane changes; the last gives way to the menu.
      const std::vector<std::string> before = terminal.Rows();
      TmuxSession::WaitFor([&] { return terminal.Rows() != before; });
    }
  }
  const bool shown = TmuxSession::WaitFor([&] {
    std::vector<std::string> rows = terminal.Rows();
    rows.resize(kRows);
    return rows == expected;
  });
  std::string pane;
  for (const std::string& row : terminal.Rows()) pane += "|" + row + "\n";
  ASSERT_TRUE(shown) << "the terminal shows\n" << pane;
  // Around the menu, the terminal's own blanks: no cell of a picture's colour.
  const testing::PaneRows cells = testing::PaneCells(terminal);
  for (int row = 0; row < static_cast<int>(cells.size()); ++row) {
    for (int column = 0; column < static_cast<int>(cells[row].size()); ++column) {
      const bool around = row < kTop || row >= kTop + 25 || column < kLeft || column >= kLeft + 80;
      if (!around) continue;
      EXPECT_NE(cells[row][column].background, testing::kPictureColour)
          << "a cell of the pictures left at row " << row << " column " << column;
    }
  }
}

}  // namespace
}  // namespace zorvan
