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

namespace zorvan {
namespace {

// English words of the forms that French never uses; the words the two languages share
// (console, terminal, image, table, mode, place, standard, trace ...) are not in it.
const std::set<std::string> kEnglishWords = {
    "already",   "an",         "and",       "answers",   "as",       "asked",      "at",
    "available", "background", "belongs",   "block",     "bytes",    "cannot",     "capital",
    "change",    "changed",    "character", "colour",    "column",   "control",    "cut",
    "data",      "display",    "end",       "ended",     "entries",  "entry",      "expected",
    "failed",    "fields",     "file",      "folder",    "for",      "foreground", "format",
    "free",      "gives",      "glyph",     "has",       "header",   "holds",      "how",
    "in",        "input",      "is",        "it",        "its",      "journal",    "keys",
    "kind",      "large",      "larger",    "last",      "letter",   "line",       "load",
    "longer",    "make",       "may",       "memory",    "more",     "must",       "name",
    "neither",   "new",        "no",        "nor",       "not",      "number",     "of",
    "on",        "one",        "open",      "or",        "out",      "output",     "partner",
    "past",      "pipe",       "play",      "power",     "program",  "ran",        "read",
    "reading",   "reads",      "record",    "regular",   "renderer", "row",        "runs",
    "says",      "screen",     "second",    "separated", "set",      "settings",   "shorter",
    "shots",     "start",      "such",      "suite's",   "tabs",     "temporary",  "text",
    "than",      "that",       "the",       "this",      "ticks",    "to",         "too",
    "trigram",   "unknown",    "use",       "value",     "video",    "wake",       "was",
    "way",       "where",      "which",     "while",     "window",   "with",       "without",
    "word",      "words",      "would",     "write",
};

// The words of text, its quoted spans (« letter »: a word of a file's own syntax) and the
// names of options and variables left out.
std::vector<std::string> Words(std::string text) {
  for (std::size_t open = text.find("«"); open != std::string::npos; open = text.find("«")) {
    const std::size_t close = text.find("»", open);
    if (close == std::string::npos) break;
    text.erase(open, close + std::string("»").size() - open);
  }
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    const bool option = word.starts_with("-") || word.find('=') != std::string::npos ||
                        word.find('_') != std::string::npos || word.find('.') != std::string::npos;
    if (!word.empty() && !option) {
      for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      while (!word.empty() && (word.back() == '-' || word.back() == '\'')) word.pop_back();
      words.push_back(word);
    }
    word.clear();
  };
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || byte >= 0x80 || c == '\'' || c == '-' || c == '_' || c == '.' ||
        c == '=') {
      word += c;
    } else {
      flush();
    }
  }
  flush();
  // "d'écrire", "l'image": the French elision leaves the word after it.
  for (std::string& w : words) {
    if (const std::size_t quote = w.find('\''); quote != std::string::npos && quote <= 2) {
      w.erase(0, quote + 1);
    }
  }
  return words;
}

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
