// SPDX-License-Identifier: GPL-3.0-or-later
// A bad option quotes the user's text, which may come from someone else (a key file): its
// control characters are shown as the screen's symbols, never sent to the terminal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/app/command_runner.h"
#include "tests/headless/headless_test_support.h"

namespace zorvan {
namespace {

using ::testing::HasSubstr;
using Strings = std::vector<std::string>;

// Clear the screen, set the window's title, turn the text red.
const std::string kClear = "\x1b[2J";
const std::string kTitle = "\x1b]0;pwned\x07";
const std::string kRed = "\x1b[31m";

bool HasControlBytes(const std::string& text) {
  return std::ranges::any_of(text, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\n') || byte == 0x7F;
  });
}

TEST(UsageText, TheUsersTextIsShownAsSymbols) {
  const std::filesystem::path dir = testing::FreshFolder();
  {
    std::ofstream keys(dir / "keys.txt", std::ios::binary);
    keys << "ab{" << kClear << kTitle << "}";
  }
  const std::vector<Strings> cases = {
      {"--bogus" + kClear},
      {"-" + kRed},
      {"--console=" + kTitle},
      {"--clock=" + kRed, "--console=headless"},
      {"--record=" + kClear},
      {"--console=headless", "--keys={" + kRed + "}"},
      {"--console=headless", "--keys-file=keys.txt"},
      {"MELUSOR", "LUMERA" + kTitle},
  };
  for (const Strings& args : cases) {
    const auto result = testing::RunCommand(ZORVAN_BINARY, args, dir);
    SCOPED_TRACE(::testing::PrintToString(args));
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("usage: zorvan"));
    EXPECT_FALSE(HasControlBytes(result.err)) << ::testing::PrintToString(result.err);
    EXPECT_THAT(result.err, HasSubstr("←"));  // Esc as the screen shows it
  }
}

}  // namespace
}  // namespace zorvan
