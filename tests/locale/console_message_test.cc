// SPDX-License-Identifier: GPL-3.0-or-later
// Every form of the console's errors said in both languages: the English as the console words
// it, the French from the catalogue, whole (no English word left in it, every value in its
// place); and the system's own reasons in French and in UTF-8.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/console_messages.h"
#include "app/messages.h"
#include "console/ends.h"
#include "tests/app/command_runner.h"
#include "tests/locale/english_words.h"

namespace zorvan {
namespace {

int SlotsOf(std::string_view form) {
  int most = 0;
  for (std::size_t i = 0; i + 2 < form.size(); ++i) {
    if (form[i] == '{' && form[i + 2] == '}') most = std::max(most, form[i + 1] - '0');
  }
  return most;
}

class FrenchMessages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("LANGUAGE", "fr", 1);
    setenv("LANG", "fr_FR.UTF-8", 1);
    SetUpMessages();
    // The build tree's catalogue, whichever folder this test runs from.
    const std::filesystem::path locale =
        std::filesystem::path(ZORVAN_BINARY).parent_path().parent_path() / "locale";
    bindtextdomain(kTextDomain, locale.c_str());
  }
};

TEST_F(FrenchMessages, EveryConsoleErrorFormIsSaidWholeInFrench) {
  ASSERT_GT(ConsoleErrorForms().size(), 60u);
  for (const ConsoleErrorForm& form : ConsoleErrorForms()) {
    std::vector<std::string> values;
    for (int slot = 1; slot <= SlotsOf(form.english); ++slot) {
      values.push_back("\"Q" + std::to_string(slot) + "\"");
    }
    const std::string english = ConsoleError(form.code, values).what();
    const std::string french = ConsoleMessage(form.code, values);
    std::cout << english << "\n  " << french << "\n";
    EXPECT_NE(french, english) << "no French form for: " << form.english;
    for (const std::string& value : values) {
      EXPECT_THAT(french, ::testing::HasSubstr(value)) << form.english;
    }
    for (const std::string& word : Words(french)) {
      EXPECT_EQ(kEnglishWords.count(word), 0u)
          << "the English word \"" << word << "\" in: " << french;
    }
  }
}

TEST_F(FrenchMessages, TheWordListFindsTheEnglishOfEveryForm) {
  // The list is what the test above leans on: each English form holds at least one of its
  // words, so a form left in English cannot pass for French.
  for (const ConsoleErrorForm& form : ConsoleErrorForms()) {
    bool found = false;
    for (const std::string& word : Words(form.english)) found = found || kEnglishWords.count(word);
    EXPECT_TRUE(found) << form.english;
  }
}

TEST(FrenchSystemReasons, TheSystemsReasonIsFrenchInUtf8) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("zorvan_reason_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string command =
      "cd " + testing::ShellQuoted(dir.string()) +
      " && printf '4\\n\\n' | env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=fr_FR.UTF-8 " +
      testing::ShellQuoted(ZORVAN_BINARY) + " --console=plain --dir=. MELUSOR >/dev/full 2>err.txt";
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
  EXPECT_EQ(testing::FileText(dir / "err.txt"),
            "zorvan: impossible d'écrire sur la sortie standard : Aucun espace disponible sur le "
            "périphérique\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zorvan
