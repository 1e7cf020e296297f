// SPDX-License-Identifier: GPL-3.0-or-later
// The console's code page 437 against the table the tests write for themselves: every byte
// shows the same character in both, so what the other tests expect means what the screen shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/cp437.h"
#include "tests/support/cp437_text.h"

namespace zorvan {
namespace {

TEST(Cp437Table, TheConsoleShowsEveryByteAsTheTestsTableDoes) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(static_cast<std::uint32_t>(Cp437ToUnicode(b)),
              static_cast<std::uint32_t>(testing::Cp437Char(b)))
        << byte;
    all += static_cast<char>(byte);
  }
  EXPECT_EQ(Utf8FromCp437(all), testing::Utf8Of(all));
  EXPECT_EQ(Cp437FromUtf8(testing::Utf8Of(all)), all);
}

}  // namespace
}  // namespace zorvan
