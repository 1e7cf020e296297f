// SPDX-License-Identifier: GPL-3.0-or-later
// One text input for every console: the same question, with letters code page 437 lacks (œ,
// ’, …), typed in the window under Xvfb, in the terminal console in tmux and in the plain
// console, and written in the headless console's key script, is stored alike in session.dat.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/console/temp_dir.h"
#include "tests/support/cp437_text.h"
#include "tests/terminal/tmux_session.h"
#include "tests/window/x_display.h"

using zorvan::testing::Utf8Of;

namespace zorvan {
namespace {

using namespace std::chrono_literals;

// The question as typed, and as the casting stores it.
constexpr char kTyped[] = "Où irai-je ? l’œuvre… l’été";
constexpr char kStored[] = "Où irai-je ? l'oeuvre... l'été";

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The question of session.dat: its third item, quoted.
std::string StoredQuestion(const std::filesystem::path& dir) {
  const std::string record = ReadAll(dir / "session.dat");
  const std::size_t third = record.find("\",\"", record.find("\",\"") + 1);
  if (third == std::string::npos) return "(no session.dat: \"" + record + "\")";
  const std::size_t end = record.rfind('"');
  return Utf8Of(record.substr(third + 3, end - third - 3));
}

// Waits for session.dat, calling press meanwhile to move the casting on.
bool WaitForSession(const std::filesystem::path& dir, const std::function<void()>& press) {
  for (int i = 0; i < 100; ++i) {
    if (std::filesystem::exists(dir / "session.dat")) return true;
    press();
    std::this_thread::sleep_for(200ms);
  }
  return false;
}

TEST(TypedQuestion, EveryConsoleStoresTheSameQuestion) {
  // The headless console: the question in the key script, as a scripter writes it.
  TempDir headless;
  RunCommand("cd '" + headless.path().string() + "' && '" + ZORVAN_BINARY +
             "' --console=headless --dir=. --keys='n" + kTyped + "{Enter}" + std::string(40, 'x') +
             "' PALVIN1 > out.txt 2>&1");
  EXPECT_EQ(StoredQuestion(headless.path()), kStored);

  // The plain console: the question is a line of its input.
  TempDir plain;
  std::ofstream(plain.path() / "answers.txt") << "n\n" << kTyped << "\n\n\n\n\n\n\n\n";
  RunCommand("cd '" + plain.path().string() + "' && '" + ZORVAN_BINARY +
             "' --console=plain --dir=. PALVIN1 < answers.txt > out.txt 2>&1");
  EXPECT_EQ(StoredQuestion(plain.path()), kStored);

  // The terminal console in tmux, the question typed as UTF-8.
  if (testing::TmuxInstalled()) {
    TempDir terminal_dir;
    testing::TmuxSession terminal("cd " + testing::ShellQuoted(terminal_dir.path().string()) +
                                      " && " + testing::ShellQuoted(ZORVAN_BINARY) +
                                      " --console=terminal --mute --dir=. PALVIN1; sleep 600",
                                  80, 25);
    ASSERT_TRUE(testing::TmuxSession::WaitFor([&] {
      for (const std::string& row : terminal.Rows()) {
        if (row.find("(O/N)") != std::string::npos) return true;
      }
      return false;
    }));
    terminal.Type("n");
    std::this_thread::sleep_for(300ms);
    terminal.Type(kTyped);
    terminal.Press("Enter");
    ASSERT_TRUE(WaitForSession(terminal_dir.path(), [&] { terminal.Type("x"); }));
    EXPECT_EQ(StoredQuestion(terminal_dir.path()), kStored);
  }

  // The window under Xvfb, the question typed with xdotool.
  for (const char* tool : {"Xvfb", "xdotool"}) {
    if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed: the window is not tried";
  }
  std::string error;
  const std::unique_ptr<XDisplay> display = XDisplay::Start(&error);
  if (!display) GTEST_SKIP() << "no virtual display: " << error;
  TempDir window_dir;
  std::map<std::string, std::string> environment = display->Environment();
  environment["SDL_AUDIODRIVER"] = "dummy";
  ChildProcess child({ZORVAN_BINARY, "--console=window", "--mute",
                      "--dir=" + window_dir.path().string(), "PALVIN1"},
                     environment);
  const std::optional<unsigned long> window = display->FindWindow(child.pid(), 10s);
  ASSERT_TRUE(window) << "no window came up";
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(display->PressKeys(*window, {"n"}));
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(display->TypeText(*window, kTyped));
  ASSERT_TRUE(display->PressKeys(*window, {"Return"}));
  ASSERT_TRUE(WaitForSession(window_dir.path(), [&] { display->PressKeys(*window, {"x"}); }));
  EXPECT_EQ(StoredQuestion(window_dir.path()), kStored);
}

}  // namespace
}  // namespace zorvan
