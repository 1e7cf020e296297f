// SPDX-License-Identifier: GPL-3.0-or-later
// While the casting waits for a journal that another program holds, Ctrl+C and the signals that
// end the suite (SIGINT, SIGTERM, SIGHUP) end it in good order (status 0), the terminal given
// back; session.dat keeps the cast, and the journal takes it at the next start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "journal/journal.h"
#include "tests/app/command_runner.h"
#include "tests/headless/headless_test_support.h"
#include "tests/terminal/tmux_session.h"

namespace zorvan {
namespace {

using testing::TmuxSession;

bool Shows(const TmuxSession& terminal, const std::string& text) {
  for (const std::string& row : terminal.Rows()) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string Screen(const TmuxSession& terminal) {
  std::string text;
  for (const std::string& row : terminal.Rows()) text += "|" + row + "\n";
  return text;
}

struct Stop {
  const char* name;
  int signal;  // 0: Ctrl+C typed
};

void PrintTo(const Stop& stop, std::ostream* out) { *out << stop.name; }

class HeldJournalStop : public ::testing::TestWithParam<Stop> {
 protected:
  void SetUp() override {
    if (!testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed (apt-get install tmux)";
  }
  std::filesystem::path dir_ = testing::FreshFolder();
};

TEST_P(HeldJournalStop, EndsTheSuiteInGoodOrderAndSessionDatKeepsTheCast) {
  const Stop& stop = GetParam();
  const int held = open((dir_ / "carnet.dat").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  const std::string command = "cd " + testing::ShellQuoted(dir_.string()) +
                              " && sh -c 'echo $$ >pid; exec " +
                              testing::ShellQuoted(ZORVAN_BINARY) +
                              " --console=terminal --mute --dir=. PALVIN1'; echo $? >status.part; "
                              "mv status.part status; echo after the run; "
                              "sleep 600";
  TmuxSession terminal(command, 80, 25);
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return Shows(terminal, "Tirage du ZORVAN"); }))
      << Screen(terminal);
  terminal.Type("n");
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return Shows(terminal, "Formulez votre question"); }))
      << Screen(terminal);
  terminal.Type("Attente ?");
  terminal.Press("Enter");
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return Shows(terminal, "Procédez maintenant"); }))
      << Screen(terminal);
  terminal.Type("abcdef");
  // The sixth line drawn: the casting now waits for the journal.
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return Shows(terminal, "6         ▀"); }))
      << Screen(terminal);
  if (stop.signal == 0) {
    terminal.Press("C-c");
  } else {
    ::kill(static_cast<pid_t>(std::stol(testing::FileText(dir_ / "pid"))), stop.signal);
  }
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return Shows(terminal, "after the run"); }))
      << Screen(terminal);
  EXPECT_EQ(testing::FileText(dir_ / "status"), "0\n");
  EXPECT_EQ(terminal.Display("#{alternate_on} #{cursor_flag}"), "0 1");
  EXPECT_NE(testing::FileText(dir_ / "session.dat").find("\"Attente ?\""), std::string::npos);
  EXPECT_EQ(testing::FileText(dir_ / "carnet.dat"), "");

  // Let go, the next start takes the cast into the journal.
  close(held);
  const auto review = testing::RunCommand(
      ZORVAN_BINARY, {"--console=headless", "--mute", "--dir=.", "--keys=x", "DAVRIN1"}, dir_);
  EXPECT_EQ(review.status, 3) << review.err;
  const Journal journal = ParseJournal(testing::FileText(dir_ / "carnet.dat"));
  ASSERT_EQ(journal.entries.size(), 1u);
  EXPECT_EQ(journal.entries[0].question, "Attente ?");
}

INSTANTIATE_TEST_SUITE_P(EveryWayToEnd, HeldJournalStop,
                         ::testing::Values(Stop{"CtrlC", 0}, Stop{"SIGINT", SIGINT},
                                           Stop{"SIGTERM", SIGTERM}, Stop{"SIGHUP", SIGHUP}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace zorvan
