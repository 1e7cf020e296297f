// SPDX-License-Identifier: GPL-3.0-or-later
// Without a sound device, a reading in the terminal ends with one line about the sound, in the
// language of the messages, after the farewell: none of the audio library's own complaints.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/command_runner.h"
#include "tests/terminal/tmux_session.h"

namespace zorvan {
namespace {

using testing::ShellQuoted;
using testing::TmuxSession;

bool Shows(const TmuxSession& terminal, const std::string& text) {
  for (const std::string& row : terminal.Rows()) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(NoSoundInTheTerminal, OneFrenchLineAfterTheFarewellAndNoLibraryNoise) {
  if (!testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                    ("zorvan_no_sound_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // ALSA told to use a card no machine has: its backend fails as on a machine without sound,
  // and says so at length unless it is kept quiet.
  const std::string command =
      "cd " + ShellQuoted(dir.string()) +
      " && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=fr_FR.UTF-8 SDL_AUDIODRIVER=alsa "
      "ALSA_CARD=97 " +
      ShellQuoted(ZORVAN_BINARY) +
      " --console=terminal --dir=. "
      "--record='\"I10O01\",\"010101\",\"110001\",0,0,0,0,0' LUMERA1; echo FIN-DU-TEST $?; "
      "sleep 60";
  TmuxSession terminal(command, 80, 25);
  // Through the reading, a key a screen, to the menu.
  ASSERT_TRUE(TmuxSession::WaitFor(
      [&] {
        if (Shows(terminal, "BIENVENUE AU ZORVAN")) return true;
        terminal.Type("x");
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        return false;
      },
      std::chrono::seconds(120)));
  terminal.Type("4");
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return Shows(terminal, "FIN...Presser 1 Touche"); }));
  terminal.Type("x");
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return Shows(terminal, "FIN-DU-TEST"); }));

  std::vector<std::string> said;
  for (const std::string& row : terminal.Rows()) {
    if (!row.empty() && row.find("FIN-DU-TEST") == std::string::npos) said.push_back(row);
  }
  std::string all;
  for (const std::string& row : said) all += row + "\n";
  ASSERT_EQ(said.size(), 1u) << all;
  EXPECT_EQ(said[0], "zorvan: pas de son : aucune sortie audio n'a pu être ouverte");
  EXPECT_TRUE(Shows(terminal, "FIN-DU-TEST 0"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zorvan
