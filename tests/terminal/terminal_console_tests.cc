// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal console in a real terminal (tmux): the same keys show the same text as the
// headless console, the screen asks for a larger terminal and comes back, and the terminal
// is given back as it was however the run ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>

#include "console/screen.h"
#include "tests/app/command_runner.h"
#include "tests/headless/headless_test_support.h"
#include "tests/support/cp437_text.h"
#include "tests/terminal/pane_cells.h"
#include "tests/terminal/tmux_session.h"

using zorvan::testing::Cp437Byte;
using zorvan::testing::Cp437Char;
using zorvan::testing::DecodedUtf8;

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
      {"Enter", "Enter"}, {"Esc", "Escape"}, {"Bksp", "BSpace"}, {"Tab", "Tab"},    {"Up", "Up"},
      {"Down", "Down"},   {"Left", "Left"},  {"Right", "Right"}, {"Home", "Home"},  {"End", "End"},
      {"PgUp", "PPage"},  {"PgDn", "NPage"}, {"Ins", "IC"},      {"Del", "DC"},     {"F1", "F1"},
      {"F2", "F2"},       {"F5", "F5"},      {"F10", "F10"},     {"Ctrl+Q", "C-q"},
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

// A row as code page 437 bytes, 80 of them, byte 0 shown blank; a character code page 437
// lacks (a glyph's text) as '?', twice for a wide one, as it takes two columns.
std::string Cells(const std::string& utf8) {
  std::string bytes;
  const auto text = DecodedUtf8(utf8);
  for (char32_t ch : text.value_or(std::u32string(utf8.size(), U'?'))) {
    const auto byte = Cp437Byte(ch);
    const bool wide = ch >= 0x2E80 && ch < 0xA000 && !(ch >= 0x4DC0 && ch < 0x4E00);
    bytes += byte ? static_cast<char>(*byte) : '?';
    if (wide) bytes += '?';
  }
  for (char& c : bytes) {
    if (c == '\0') c = ' ';
  }
  bytes.resize(kTextColumns, ' ');
  return bytes;
}

bool IsText(char c) { return c != ' ' && c != '\xff'; }

// True when a glyph's text may stand on the row (0-based): a glyph covers it or the row
// before or after, as its text stands on the row of its middle.
bool HasGlyphText(const Json& screen, int row) {
  if (!screen.Has("glyphs")) return false;
  for (const Json& g : screen["glyphs"].Items()) {
    const int top = static_cast<int>(g["y"].Number()) / kCellHeight;
    if (row >= top - 1 && row <= top + 3) return true;
  }
  return false;
}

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
        // The picture, or a glyph's text where it stands.
        if (s != ' ' && s != '\xdf' && !HasGlyphText(screen, row)) return false;
      } else if (e != s) {
        return false;
      }
    }
  }
  return true;
}

// True when the terminal shows the text mode screen of the headless screen event in its
// colours: every cell's character and background, and the colour of every character that is
// not a blank. tmux leaves out of its capture the erased cells that end a row: those must be
// blanks (their colour is not told).
bool ShowsSameColours(const Json& screen, const testing::PaneRows& pane) {
  if (screen["mode"].Number() != 0) return true;
  if (pane.size() < static_cast<std::size_t>(kTextRows)) return false;
  for (int row = 0; row < kTextRows; ++row) {
    const std::string bytes = Cells(screen["rows"][row].String());
    const std::string attrs = screen["attrs"][row].String();
    for (int column = 0; column < kTextColumns; ++column) {
      const int attr = std::stoi(attrs.substr(2 * column, 2), nullptr, 16);
      const char32_t ch = Cp437Char(static_cast<std::uint8_t>(bytes[column]));
      if (static_cast<std::size_t>(column) >= pane[row].size()) {
        if (ch != 0 && ch != U' ') return false;
        continue;
      }
      const testing::PaneCell& shown = pane[row][column];
      if (shown.ch != (ch == 0 ? U' ' : ch) || shown.background != ((attr >> 4) & 7)) return false;
      if (shown.ch != U' ' && shown.foreground != (attr & 15)) return false;
    }
  }
  return true;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += "|" + row + "\n";
  return text;
}

// The time of the casting's stamp on the rows ("Le 04-01-27, 13 heures 39'") as --clock takes
// it, or empty when no row holds one.
std::string ClockOfStamp(const std::vector<std::string>& rows) {
  static const std::regex kStamp(R"(Le (\d\d)-(\d\d)-(\d\d), (\d+) heures (\d+)')");
  for (const std::string& row : rows) {
    std::smatch m;
    if (!std::regex_search(row, m, kStamp)) continue;
    char clock[32];
    std::snprintf(clock, sizeof clock, "20%s-%s-%sT%02d:%02d:00", m[3].str().c_str(),
                  m[2].str().c_str(), m[1].str().c_str(), std::stoi(m[4].str()),
                  std::stoi(m[5].str()));
    return clock;
  }
  return "";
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
    const std::string trace = "headless-" + std::to_string(++headless_runs_) + ".jsonl";
    std::vector<std::string> args = {"--console=headless", "--keys=" + keys, "--trace=" + trace,
                                     "--dir=" + dir_.string()};
    if (!headless_clock_.empty()) args.push_back("--clock=" + headless_clock_);
    args.push_back(program);
    const auto result = testing::RunCommand(ZORVAN_BINARY, args, dir_);
    EXPECT_TRUE(result.status == 3 || result.status == 0) << result.err;
    Json last;
    try {
      for (const Json& event : testing::ReadTrace(dir_ / trace)) {
        if (event["ev"].String() == "screen") last = event;
      }
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what() << " in the trace of the keys \"" << keys << "\" (status "
                    << result.status << "):\n"
                    << testing::FileText(dir_ / trace);
    }
    return last;
  }

  // The command line that runs zorvan in the terminal, its exit status left in a file (written
  // whole, then named, so that a test that sees the file reads all of it).
  std::string TerminalCommand(const std::string& arguments) {
    return "cd " + testing::ShellQuoted(dir_.string()) + " && " + environment_ +
           testing::ShellQuoted(ZORVAN_BINARY) + " --console=terminal --mute " + options_ +
           arguments + "; echo $? >status.part; mv status.part status; sleep 600";
  }

  // Types keys one by one into the terminal console running program and checks, after each,
  // that it shows what the headless console shows after the same keys. The last key may end
  // the run. The terminal is given back, still running, for what the test does next.
  std::unique_ptr<TmuxSession> DriveAndCompare(const std::string& program,
                                               const std::string& script) {
    auto session = std::make_unique<TmuxSession>(TerminalCommand(program), 80, 25);
    TmuxSession& terminal = *session;
    if (clock_of_the_stamp_) {
      // The headless console's clock set to the time the terminal's first screen stamps.
      TmuxSession::WaitFor([&] {
        headless_clock_ = ClockOfStamp(terminal.Rows());
        return !headless_clock_.empty();
      });
    }
    const std::vector<Key> keys = KeysOf(script);
    std::string typed;
    for (std::size_t i = 0; i <= keys.size(); ++i) {
      if (i > 0) {
        const Key& key = keys[i - 1];
        key.tmux.empty() ? terminal.Type(key.script) : terminal.Press(key.tmux);
        typed += key.script;
      }
      const Json expected = HeadlessScreen(program, typed);
      if (expected.IsNull()) {
        ADD_FAILURE() << "no screen from the headless console";
        return session;
      }
      // After the last key the run may have ended, the terminal given back.
      const bool last = i == keys.size();
      const bool same = TmuxSession::WaitFor([&] {
        return (last && std::filesystem::exists(dir_ / "status")) ||
               (ShowsSameText(expected, terminal.Rows()) &&
                ShowsSameColours(expected, testing::PaneCells(terminal)));
      });
      if (!same) {
        std::vector<std::string> rows;
        for (const Json& row : expected["rows"].Items()) rows.push_back(row.String());
        ADD_FAILURE() << "after the keys \"" << typed << "\" the terminal shows\n"
                      << Joined(terminal.Rows()) << "where the headless console shows\n"
                      << Joined(rows);
        return session;
      }
    }
    return session;
  }

  std::filesystem::path dir_ = testing::FreshFolder();
  int headless_runs_ = 0;
  std::string environment_;  // set before the command, e.g. "TERM=screen "
  std::string options_;      // the terminal's options before the program's name, e.g. "--dir=. "
  // A program that stamps its first screen with the time (the casting): the headless console
  // starts its clock at the minute the terminal shows.
  bool clock_of_the_stamp_ = false;
  std::string headless_clock_;
};

TEST_F(TerminalConsole, TheHelpCardAndTheQuitQuestionShowAsInTheHeadlessConsole) {
  // F1 over the menu and over a screen of the reading, closed by a key; Ctrl+Q declined, then
  // accepted at the farewell.
  DriveAndCompare("MELUSOR", "{F1}x{Ctrl+Q}n4{F1}{Enter}{Ctrl+Q}o");
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return std::filesystem::exists(dir_ / "status"); }));
  EXPECT_EQ(testing::FileText(dir_ / "status"), "0\n");
}

TEST_F(TerminalConsole, TheHelpCardDuringTheQuestionKeepsTheTextTyped) {
  // F1 with the question half typed shows the card over it; a key closes it, the text is still
  // there, and typing goes on where it was.
  clock_of_the_stamp_ = true;
  options_ = "--dir=. ";  // the cast kept beside the headless runs, which keep none
  const std::unique_ptr<TmuxSession> terminal = DriveAndCompare("PALVIN1", "nQuelle {F1}xvoie ?");
  if (HasFailure()) return;
  terminal->Press("Enter");
  // The lines, cast from the clock, then the cast kept with the whole question.
  int polls = 0;
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    if (std::filesystem::exists(dir_ / "session.dat")) return true;
    if (++polls % 10 == 0) terminal->Type("x");
    return false;
  })) << Joined(terminal->Rows());
  EXPECT_NE(testing::FileText(dir_ / "session.dat").find(",\"Quelle voie ?\""), std::string::npos)
      << testing::FileText(dir_ / "session.dat");
}

TEST_F(TerminalConsole, TheMenuShowsWhatTheHeadlessConsoleShows) {
  // A stray key redraws the menu; 4 is the farewell in the graphics mode; a key ends it.
  DriveAndCompare("MELUSOR", "x{F2}4 ");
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

TEST_F(TerminalConsole, TmuxClearsAndErasesInTheColourInForce) {
  // The console clears the screen and erases runs of blanks in tmux rather than writing
  // them, trusting it to do so in the background in force. (Its capture leaves out the
  // blanks that end a row: each row here ends in a character.)
  std::ofstream(dir_ / "erases") << "\x1b[0;44m\x1b[2J\x1b[2;3H\x1b[41m\x1b[4X\x1b[3;1H\x1b[42m"
                                    "\x1b[K\x1b[0m\x1b[1;10HX\x1b[2;10HX\x1b[3;10HX";
  TmuxSession terminal("cat " + testing::ShellQuoted((dir_ / "erases").string()) + "; sleep 600",
                       10, 3);
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    const std::vector<std::string> rows = terminal.Rows();
    return rows.size() >= 3 && rows[2] == "         X";
  }));
  // Blue, red and green, as the screen numbers them.
  const std::vector<std::vector<int>> expected = {
      {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 4, 4, 4, 4, 1, 1, 1}, {2, 2, 2, 2, 2, 2, 2, 2, 2}};
  const testing::PaneRows pane = testing::PaneCells(terminal);
  ASSERT_GE(pane.size(), 3u);
  for (int row = 0; row < 3; ++row) {
    ASSERT_GE(pane[row].size(), 9u) << "row " << row;
    for (int column = 0; column < 9; ++column) {
      EXPECT_EQ(pane[row][column].background, expected[row][column])
          << "row " << row << " column " << column;
    }
  }
}

TEST_F(TerminalConsole, ATerminalThatErasesInNoColourGetsTheSameScreens) {
  // GNU screen erases in its own colour unless set to erase in the colour in force (its
  // "-bce" entries): runs of blanks are written, not erased.
  environment_ = "TERM=screen ";
  DriveAndCompare("BASTIK2", "I{Enter}2{Enter}1{Enter}0{Enter}o {Bksp}{Enter}0{Enter}1{Enter}x");
}

TEST_F(TerminalConsole, OnTheLinuxConsoleTheBlinkingLinesAreBlinkedByTheConsole) {
  // The Linux console shows the blink attribute as a bright background: the console blanks
  // the blinking cells and paints them back at the blink rate instead.
  const std::string record = "\"I10O01\",\"010101\",\"110001\",0,0,0,0,0";
  TmuxSession terminal("cd " + testing::ShellQuoted(dir_.string()) + " && TERM=linux " +
                           testing::ShellQuoted(ZORVAN_BINARY) +
                           " --console=terminal --mute --record=" + testing::ShellQuoted(record) +
                           " LUMERA2; sleep 600",
                       80, 25);
  auto shows = [&](const std::string& text) {
    return [&terminal, text] { return Joined(terminal.Rows()).find(text) != std::string::npos; };
  };
  for (const char* screen : {"=> 1 TOUCHE", "Graphie chinoise", "Premier hexagramme"}) {
    ASSERT_TRUE(TmuxSession::WaitFor(shows(screen))) << Joined(terminal.Rows());
    terminal.Type("x");
  }
  ASSERT_TRUE(TmuxSession::WaitFor(shows("Traits mutables"))) << Joined(terminal.Rows());
  // The mutable lines that take effect blink; the heading above them does not.
  EXPECT_TRUE(
      TmuxSession::WaitFor([&] { return !shows("( Mutation )")() && shows("Traits mutables")(); }));
  EXPECT_TRUE(TmuxSession::WaitFor(shows("Tr. 4  ▀▀▀   ▀▀▀   →  ▀▀▀▀▀▀▀▀▀ ( Mutation )")));
  EXPECT_TRUE(TmuxSession::WaitFor([&] { return !shows("( Mutation )")(); }));
  EXPECT_EQ(terminal.RowsWithEscapes().find("\x1b[5m"), std::string::npos);
}

TEST_F(TerminalConsole, ATerminalTooSmallAsksForMoreAndTheScreenComesBackWhenResized) {
  TmuxSession terminal(TerminalCommand("MELUSOR"), 60, 20);
  auto shows = [&](const std::string& text) {
    return [&terminal, text] { return Joined(terminal.Rows()).find(text) != std::string::npos; };
  };
  ASSERT_TRUE(TmuxSession::WaitFor(shows("Agrandissez ce terminal"))) << Joined(terminal.Rows());
  EXPECT_TRUE(shows("Please make this terminal larger")());
  EXPECT_FALSE(shows("BIENVENUE")());
  terminal.Resize(80, 25);
  const Json menu = HeadlessScreen("MELUSOR", "");
  EXPECT_TRUE(TmuxSession::WaitFor([&] { return ShowsSameText(menu, terminal.Rows()); }))
      << Joined(terminal.Rows());
  // Smaller again and larger than needed: the message, then the menu in the middle.
  terminal.Resize(79, 25);
  EXPECT_TRUE(TmuxSession::WaitFor(shows("Agrandissez ce terminal")));
  terminal.Resize(100, 30);
  EXPECT_TRUE(TmuxSession::WaitFor([&] {
    const std::vector<std::string> rows = terminal.Rows();
    return rows.size() == 30 && rows[3].find("BIENVENUE AU ZORVAN DIVINATOIRE") == 10 + 21;
  })) << Joined(terminal.Rows());

  // Under a French locale the French alone.
  environment_ = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=fr_FR.UTF-8 ";
  TmuxSession french(TerminalCommand("MELUSOR"), 60, 20);
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    return Joined(french.Rows()).find("(il en a 60 × 20).") != std::string::npos;
  })) << Joined(french.Rows());
  EXPECT_EQ(Joined(french.Rows()).find("Please"), std::string::npos) << Joined(french.Rows());
}

// How a run is ended from outside, or ends by itself, in the restore test.
struct Ending {
  std::string name;
  std::string program;
  std::function<void(const TmuxSession&, pid_t)> end;
  std::string status;   // empty: any but 0 (a crash ends as the sanitizers or the shell say)
  std::string message;  // printed once the terminal is given back
};

TEST_F(TerminalConsole, TheTerminalIsGivenBackAsItWasHoweverTheRunEnds) {
  const auto signal = [](int number) {
    return [number](const TmuxSession&, pid_t pid) { ::kill(pid, number); };
  };
  const std::vector<Ending> endings = {
      {"SIGTERM", "MELUSOR", signal(SIGTERM), "0", ""},
      {"SIGINT", "MELUSOR", signal(SIGINT), "0", ""},
      {"SIGHUP", "MELUSOR", signal(SIGHUP), "0", ""},
      {"a crash (SIGSEGV)", "MELUSOR", signal(SIGSEGV), "", ""},
      {"Ctrl+C", "MELUSOR", [](const TmuxSession& t, pid_t) { t.Press("C-c"); }, "0", ""},
      {"the farewell", "MELUSOR",
       [](const TmuxSession& t, pid_t) {
         t.Type("4");
         t.Type(" ");
       },
       "0", ""},
      {"a console error", "NOSUCHPROG", nullptr, "2",
       "zorvan: cannot start program \"NOSUCHPROG\""},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const std::string command = "cd " + testing::ShellQuoted(dir_.string()) +
                                " && stty -g >before; sh -c 'echo $$ >pid; exec " +
                                testing::ShellQuoted(ZORVAN_BINARY) +
                                " --console=terminal --mute " + ending.program +
                                "'; code=$?; stty -g >after; echo $code >status.part; mv "
                                "status.part status; echo after the run; sleep 600";
    TmuxSession terminal(command, 80, 25);
    if (ending.end) {
      ASSERT_TRUE(TmuxSession::WaitFor([&] {
        return Joined(terminal.Rows()).find("BIENVENUE") != std::string::npos;
      })) << Joined(terminal.Rows());
      ASSERT_EQ(terminal.Display("#{alternate_on} #{cursor_flag}"), "1 0");
      ending.end(terminal, static_cast<pid_t>(std::stol(testing::FileText(dir_ / "pid"))));
    }
    ASSERT_TRUE(TmuxSession::WaitFor([&] {
      return Joined(terminal.Rows()).find("after the run") != std::string::npos;
    })) << Joined(terminal.Rows());
    if (ending.status.empty()) {
      EXPECT_NE(testing::FileText(dir_ / "status"), "0\n");
    } else {
      EXPECT_EQ(testing::FileText(dir_ / "status"), ending.status + "\n");
    }
    EXPECT_EQ(testing::FileText(dir_ / "after"), testing::FileText(dir_ / "before"));
    // The normal screen, the cursor shown, wrap on, no colours left behind.
    EXPECT_EQ(terminal.Display("#{alternate_on} #{cursor_flag} #{wrap_flag}"), "0 1 1");
    const std::string shown = Joined(terminal.Rows());
    EXPECT_EQ(shown.find("BIENVENUE"), std::string::npos) << shown;
    if (!ending.message.empty()) {
      EXPECT_THAT(shown, HasSubstr(ending.message));
    }
    const std::string escapes = terminal.RowsWithEscapes();
    const std::size_t after = escapes.find("after the run");
    const std::size_t line = escapes.rfind('\n', after);
    EXPECT_EQ(escapes.substr(line + 1, after - line - 1).find('\x1b'), std::string::npos)
        << ::testing::PrintToString(escapes);
  }
}

TEST_F(TerminalConsole, StoppedFromTheShellItGivesTheTerminalBackAndTakesItAgain) {
  // A shell with job control: Ctrl+Z from it stops the suite and the shell has the terminal
  // until fg.
  const std::string script =
      "set -m; cd " + testing::ShellQuoted(dir_.string()) +
      " && stty -g >before; sh -c 'echo $$ >pid; exec " + testing::ShellQuoted(ZORVAN_BINARY) +
      " --console=terminal --mute MELUSOR'; stty -g >during; echo the shell again; read line; fg; "
      "code=$?; stty -g >after; echo $code >status.part; mv status.part status; sleep 600";
  TmuxSession terminal("bash -c " + testing::ShellQuoted(script), 80, 25);
  const Json menu = HeadlessScreen("MELUSOR", "");
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return ShowsSameText(menu, terminal.Rows()); }));
  const auto pid = static_cast<pid_t>(std::stol(testing::FileText(dir_ / "pid")));
  ::kill(pid, SIGTSTP);
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    return Joined(terminal.Rows()).find("the shell again") != std::string::npos;
  })) << Joined(terminal.Rows());
  EXPECT_EQ(terminal.Display("#{alternate_on} #{cursor_flag}"), "0 1");
  EXPECT_EQ(testing::FileText(dir_ / "during"), testing::FileText(dir_ / "before"));
  terminal.Press("Enter");
  EXPECT_TRUE(TmuxSession::WaitFor([&] {
    return terminal.Display("#{alternate_on}") == "1" && ShowsSameText(menu, terminal.Rows());
  })) << Joined(terminal.Rows());
  terminal.Type("4");
  terminal.Type(" ");
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return std::filesystem::exists(dir_ / "status"); }));
  EXPECT_EQ(testing::FileText(dir_ / "status"), "0\n");
  EXPECT_EQ(testing::FileText(dir_ / "after"), testing::FileText(dir_ / "before"));
}

}  // namespace
}  // namespace zorvan
