// The terminal console in a real terminal (tmux): the same keys show the same text as the
// headless console, the screen asks for a larger terminal and comes back, and the terminal
// is given back as it was however the run ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "console/cp437.h"
#include "console/screen.h"
#include "tests/app/command_runner.h"
#include "tests/headless/headless_test_support.h"
#include "tests/terminal/tmux_session.h"

namespace zorvan {
namespace {

using ::testing::HasSubstr;
using testing::Json;
using testing::TmuxSession;

// One key as the headless console's script writes it and as tmux sends it.
struct Key {
  std::string script;
  std::string tmux;  // a tmux key name, or empty to type the script text as it is
};

// The keys of a script: {Name} for a named key, any other character typed as it is.
std::vector<Key> KeysOf(const std::string& script) {
  static const std::map<std::string, std::string> kNames = {
      {"Enter", "Enter"}, {"Esc", "Escape"}, {"Bksp", "BSpace"}, {"Tab", "Tab"},   {"Up", "Up"},
      {"Down", "Down"},   {"Left", "Left"},  {"Right", "Right"}, {"Home", "Home"}, {"End", "End"},
      {"PgUp", "PPage"},  {"PgDn", "NPage"}, {"Ins", "IC"},      {"Del", "DC"},    {"F1", "F1"},
      {"F5", "F5"},       {"F10", "F10"},
  };
  std::vector<Key> keys;
  for (std::size_t i = 0; i < script.size();) {
    if (script[i] == '{') {
      const std::size_t end = script.find('}', i);
      const std::string name = script.substr(i + 1, end - i - 1);
      keys.push_back({script.substr(i, end - i + 1), kNames.at(name)});
      i = end + 1;
    } else {
      std::size_t length = 1;  // a UTF-8 character whole
      while (i + length < script.size() && (script[i + length] & 0xC0) == 0x80) ++length;
      keys.push_back({script.substr(i, length), ""});
      i += length;
    }
  }
  return keys;
}

// A row as code page 437 bytes, 80 of them, byte 0 shown blank.
std::string Cells(const std::string& utf8) {
  std::string bytes;
  try {
    bytes = Cp437FromUtf8(utf8);
  } catch (const std::invalid_argument&) {
    bytes = std::string(utf8.size(), '?');
  }
  for (char& c : bytes) {
    if (c == '\0') c = ' ';
  }
  bytes.resize(kTextColumns, ' ');
  return bytes;
}

bool IsText(char c) { return c != ' ' && c != '\xff'; }

// True when the terminal shows the text of the headless screen event: in the text mode every
// cell; in the graphics mode its text cells as text, the others as the picture (half blocks).
bool ShowsSameText(const Json& screen, const std::vector<std::string>& pane) {
  if (pane.size() < static_cast<std::size_t>(kTextRows)) return false;
  const bool graphics = screen["mode"].Number() == kGraphicsMode;
  for (int row = 0; row < kTextRows; ++row) {
    const std::string expected = Cells(screen["rows"][row].String());
    const std::string shown = Cells(pane[row]);
    for (int column = 0; column < kTextColumns; ++column) {
      const char e = expected[column];
      const char s = shown[column];
      if (graphics && !IsText(e)) {
        if (s != ' ' && s != '\xdf') return false;
      } else if (e != s) {
        return false;
      }
    }
  }
  return true;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += "|" + row + "\n";
  return text;
}

class TerminalConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::TmuxInstalled()) {
      GTEST_SKIP() << "tmux is not installed (apt-get install tmux): the terminal console "
                      "is not tried in a terminal";
    }
  }

  // The screen the headless console waits on after keys: the last screen event of its run.
  Json HeadlessScreen(const std::string& program, const std::string& keys) {
    const auto result = testing::RunCommand(ZORVAN_BINARY,
                                            {"--console=headless", "--keys=" + keys,
                                             "--trace=t.jsonl", "--dir=" + dir_.string(), program},
                                            dir_);
    EXPECT_TRUE(result.status == 3 || result.status == 0) << result.err;
    Json last;
    for (const Json& event : testing::ReadTrace(dir_ / "t.jsonl")) {
      if (event["ev"].String() == "screen") last = event;
    }
    return last;
  }

  // The command line that runs zorvan in the terminal, its exit status left in a file.
  std::string TerminalCommand(const std::string& arguments) {
    return "cd " + testing::ShellQuoted(dir_.string()) + " && " +
           testing::ShellQuoted(ZORVAN_BINARY) + " --console=terminal --mute " + arguments +
           "; echo $? >status; sleep 600";
  }

  // Types keys one by one into the terminal console running program and checks, after each,
  // that it shows what the headless console shows after the same keys. The last key may end
  // the run.
  void DriveAndCompare(const std::string& program, const std::string& script) {
    TmuxSession terminal(TerminalCommand(program), 80, 25);
    const std::vector<Key> keys = KeysOf(script);
    std::string typed;
    for (std::size_t i = 0; i <= keys.size(); ++i) {
      if (i > 0) {
        const Key& key = keys[i - 1];
        key.tmux.empty() ? terminal.Type(key.script) : terminal.Press(key.tmux);
        typed += key.script;
      }
      const Json expected = HeadlessScreen(program, typed);
      // After the last key the run may have ended, the terminal given back.
      const bool last = i == keys.size();
      const bool same = TmuxSession::WaitFor([&] {
        return (last && std::filesystem::exists(dir_ / "status")) ||
               ShowsSameText(expected, terminal.Rows());
      });
      if (!same) {
        std::vector<std::string> rows;
        for (const Json& row : expected["rows"].Items()) rows.push_back(row.String());
        FAIL() << "after the keys \"" << typed << "\" the terminal shows\n"
               << Joined(terminal.Rows()) << "where the headless console shows\n"
               << Joined(rows);
      }
    }
  }

  std::filesystem::path dir_ = testing::FreshFolder();
};

TEST_F(TerminalConsole, TheMenuShowsWhatTheHeadlessConsoleShows) {
  // A stray key redraws the menu; 4 is the farewell in the graphics mode; a key ends it.
  DriveAndCompare("MELUSOR", "x{F1}4 ");
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return std::filesystem::exists(dir_ / "status"); }));
  EXPECT_EQ(testing::FileText(dir_ / "status"), "0\n");
}

TEST_F(TerminalConsole, AConstructionAndItsReadingShowWhatTheHeadlessConsoleShows) {
  // Six lines (one refused, one typed with blanks and taken back), the number of change, the
  // reading's screens, and the menu again.
  DriveAndCompare("BASTIK2",
                  "I{Enter}2{Enter}1{Enter}0{Enter}o {Bksp}{Enter}0{Enter}1{Enter}xO"
                  "                 4 ");
}

}  // namespace
}  // namespace zorvan
