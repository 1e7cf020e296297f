// SPDX-License-Identifier: GPL-3.0-or-later
// Every signal that would end the process gives the terminal back first (its settings, the
// cursor, the normal screen, the colours), and Ctrl+Z typed stops the suite as a stop from the
// shell does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "tests/app/command_runner.h"
#include "tests/headless/headless_test_support.h"
#include "tests/terminal/tmux_session.h"

namespace zorvan {
namespace {

using testing::TmuxSession;

std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += "|" + row + "\n";
  return text;
}

bool Shows(const TmuxSession& terminal, const std::string& text) {
  return Joined(terminal.Rows()).find(text) != std::string::npos;
}

struct Ending {
  const char* name;
  int signal;
  // How the run ends: in good order (status 0), as the signal ends a process (128 + its
  // number, as the shell tells it), or not at all (a signal the suite ignores: the suite goes
  // on, and ends at the farewell).
  enum class How { kInGoodOrder, kAsTheSignalWould, kGoesOn } how;
};

// A failing case names itself, not its bytes.
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class SignalEnding : public ::testing::TestWithParam<Ending> {
 protected:
  void SetUp() override {
    if (!testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed (apt-get install tmux)";
  }
  std::filesystem::path dir_ = testing::FreshFolder();
};

// A sanitizer build catches the fault signals for its own report; here they are sent from
// outside, so the suite's own handling is what is tried.
constexpr char kOwnFaultSignals[] =
    "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0"
    ":detect_leaks=0";

TEST_P(SignalEnding, GivesTheTerminalBackAndEndsAsTheSignalWould) {
  const Ending& ending = GetParam();
  const std::string command = "cd " + testing::ShellQuoted(dir_.string()) +
                              " && stty -g >before; sh -c 'echo $$ >pid; exec env " +
                              kOwnFaultSignals + " " + testing::ShellQuoted(ZORVAN_BINARY) +
                              " --console=terminal --mute MELUSOR'; code=$?; stty -g >after; echo "
                              "$code >status.part; mv status.part status; "
                              "echo after the run; sleep 600";
  TmuxSession terminal(command, 80, 25);
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return Shows(terminal, "BIENVENUE"); }))
      << Joined(terminal.Rows());
  ASSERT_EQ(terminal.Display("#{alternate_on} #{cursor_flag}"), "1 0");
  ::kill(static_cast<pid_t>(std::stol(testing::FileText(dir_ / "pid"))), ending.signal);
  if (ending.how == Ending::How::kGoesOn) {
    terminal.Type("3");  // the suite still takes keys: the construction's first screen
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return !Shows(terminal, "BIENVENUE"); }))
        << Joined(terminal.Rows());
    EXPECT_EQ(terminal.Display("#{alternate_on}"), "1");
    terminal.Press("C-c");
  }
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return Shows(terminal, "after the run"); }))
      << Joined(terminal.Rows());
  const std::string status = ending.how == Ending::How::kAsTheSignalWould
                                 ? std::to_string(128 + ending.signal)
                                 : std::string("0");
  EXPECT_EQ(testing::FileText(dir_ / "status"), status + "\n");
  EXPECT_EQ(testing::FileText(dir_ / "after"), testing::FileText(dir_ / "before"));
  EXPECT_EQ(terminal.Display("#{alternate_on} #{cursor_flag} #{wrap_flag}"), "0 1 1");
  // No colour or attribute left on for the shell's line.
  const std::string escapes = terminal.RowsWithEscapes();
  const std::size_t after = escapes.find("after the run");
  const std::size_t line = escapes.rfind('\n', after);
  EXPECT_EQ(escapes.substr(line + 1, after - line - 1).find('\x1b'), std::string::npos)
      << ::testing::PrintToString(escapes);
}

using How = Ending::How;
INSTANTIATE_TEST_SUITE_P(
    EveryEndingSignal, SignalEnding,
    ::testing::Values(
        Ending{"SIGHUP", SIGHUP, How::kInGoodOrder}, Ending{"SIGINT", SIGINT, How::kInGoodOrder},
        Ending{"SIGTERM", SIGTERM, How::kInGoodOrder},
        Ending{"SIGQUIT", SIGQUIT, How::kAsTheSignalWould},
        Ending{"SIGILL", SIGILL, How::kAsTheSignalWould},
        Ending{"SIGTRAP", SIGTRAP, How::kAsTheSignalWould},
        Ending{"SIGABRT", SIGABRT, How::kAsTheSignalWould},
        Ending{"SIGBUS", SIGBUS, How::kAsTheSignalWould},
        Ending{"SIGFPE", SIGFPE, How::kAsTheSignalWould},
        Ending{"SIGUSR1", SIGUSR1, How::kAsTheSignalWould},
        Ending{"SIGSEGV", SIGSEGV, How::kAsTheSignalWould},
        Ending{"SIGUSR2", SIGUSR2, How::kAsTheSignalWould},
        Ending{"SIGPIPE", SIGPIPE, How::kAsTheSignalWould},
        Ending{"SIGALRM", SIGALRM, How::kAsTheSignalWould},
        Ending{"SIGSTKFLT", SIGSTKFLT, How::kAsTheSignalWould},
        Ending{"SIGXCPU", SIGXCPU, How::kAsTheSignalWould},
        // A file-size limit is met as an error of the write that passes it (status 2).
        Ending{"SIGXFSZ", SIGXFSZ, How::kGoesOn},
        Ending{"SIGVTALRM", SIGVTALRM, How::kAsTheSignalWould},
        Ending{"SIGPROF", SIGPROF, How::kAsTheSignalWould},
        Ending{"SIGPOLL", SIGPOLL, How::kAsTheSignalWould},
        Ending{"SIGPWR", SIGPWR, How::kAsTheSignalWould},
        Ending{"SIGSYS", SIGSYS, How::kAsTheSignalWould},
        Ending{"SIGRTMIN", SIGRTMIN, How::kAsTheSignalWould},
        Ending{"SIGRTMAX", SIGRTMAX, How::kAsTheSignalWould}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(CtrlZ, TypedItStopsTheSuiteUntilFgAndTheScreenComesBack) {
  if (!testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed (apt-get install tmux)";
  const std::filesystem::path dir = testing::FreshFolder();
  // A shell with job control, as a user's: it has the terminal while the suite is stopped.
  const std::string script =
      "set -m; cd " + testing::ShellQuoted(dir.string()) + " && stty -g >before; " +
      testing::ShellQuoted(ZORVAN_BINARY) +
      " --console=terminal --mute MELUSOR; stty -g >during; echo the shell again; read line; "
      "fg; code=$?; stty -g >after; echo $code >status.part; mv status.part status; sleep 600";
  TmuxSession terminal("bash -c " + testing::ShellQuoted(script), 80, 25);
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return Shows(terminal, "BIENVENUE"); }))
      << Joined(terminal.Rows());
  terminal.Press("C-z");
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return Shows(terminal, "the shell again"); }))
      << Joined(terminal.Rows());
  EXPECT_EQ(terminal.Display("#{alternate_on} #{cursor_flag}"), "0 1");
  EXPECT_EQ(testing::FileText(dir / "during"), testing::FileText(dir / "before"));
  terminal.Press("Enter");
  EXPECT_TRUE(TmuxSession::WaitFor([&] {
    return terminal.Display("#{alternate_on}") == "1" && Shows(terminal, "BIENVENUE");
  })) << Joined(terminal.Rows());
  terminal.Type("4");
  terminal.Type(" ");
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return std::filesystem::exists(dir / "status"); }));
  EXPECT_EQ(testing::FileText(dir / "status"), "0\n");
  EXPECT_EQ(testing::FileText(dir / "after"), testing::FileText(dir / "before"));
}

}  // namespace
}  // namespace zorvan
