// SPDX-License-Identifier: GPL-3.0-or-later
// A whole consultation through `zorvan --console=plain < answers.txt > reading.txt`: the
// question typed in French, every screen said once as plain lines, the figures in words, the
// hexagrams' characters, the end of the input ending the run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/glyph_table.h"
#include "data/embedded_data.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::Cp437Of;

namespace zorvan {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

struct PlainRun {
  int status = -1;
  std::string out;
  std::string err;
};

class PlainConsultation : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "plain-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  PlainRun Run(const std::string& answers, const std::string& program = "MELUSOR",
               const std::string& output = "> reading.txt") {
    std::ofstream(dir_ / "answers.txt", std::ios::binary) << answers;
    const std::string command = "cd '" + dir_.string() + "' && '" + ZORVAN_BINARY +
                                "' --console=plain --dir=. " + program + " < answers.txt " +
                                output + " 2> errors.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(dir_ / "reading.txt"),
            ReadAll(dir_ / "errors.txt")};
  }

  fs::path dir_;
};

// The menu's 1, the casting's options kept, the question, the six presses and the keys of
// every screen after them (Entrée alone each), then the menu's 4 and the farewell's key.
std::string WholeConsultation(const std::string& question) {
  std::string answers = "1\nn\n" + question + "\n";
  for (int i = 0; i < 40; ++i) answers += "\n";
  return answers + "4\n\n";
}

// The character a table of the set gives hexagram n: its figure sign or its Chinese character.
std::string HexagramCharacter(int n) {
  const std::string name = "JL00" + std::to_string(2 + (n - 1) / 26) + ".GTX";
  const auto bytes = FindEmbeddedFile(name);
  if (!bytes) return "";
  const GlyphTable table = ParseGlyphTable(
      name, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  return table[(n - 1) % 26] ? table[(n - 1) % 26]->text : "";
}

TEST_F(PlainConsultation, AWholeConsultationReadsAsPlainLines) {
  const PlainRun run = Run(WholeConsultation("Où aller, cœur léger ? L’été\xC2\xA0venu"));
  ASSERT_EQ(run.status, 0) << run.err << run.out;

  // Plain text: no escape sequence, no control byte but the line ends, good UTF-8.
  for (unsigned char c : run.out) {
    ASSERT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7F)) << "byte " << int(c);
  }
  // The question is stored as the window stores it.
  EXPECT_NE(ReadAll(dir_ / "session.dat").find(Cp437Of("Où aller, coeur léger ? L'été venu")),
            std::string::npos);

  // Every line of every figure in words, no bar left as blocks.
  EXPECT_EQ(run.out.find("▀"), std::string::npos);
  const std::regex trait_line(
      R"(^(\(clignotant\) )?Trait ([1-6]) : (yang|yin)(, mutable, (en mutation|immuable))?$)");
  std::istringstream lines(run.out);
  int traits = 0;
  std::vector<std::vector<std::string>> blocks(1);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      blocks.emplace_back();
      continue;
    }
    blocks.back().push_back(line);
    if (line.starts_with("Trait ") || line.starts_with("(clignotant) Trait ")) {
      EXPECT_TRUE(std::regex_match(line, trait_line)) << line;
      ++traits;
    }
  }
  // The casting's six, the review's six, and the six figures of the reading's text screens.
  EXPECT_EQ(traits, 6 + 6 + 6 * 6);

  // The characters of the hexagrams of the reading, as figure signs and Chinese characters.
  const std::regex number(R"(HEX\. N°: (\d+))");
  int hexagrams = 0;
  for (std::sregex_iterator it(run.out.begin(), run.out.end(), number), end; it != end; ++it) {
    const int n = std::stoi((*it)[1]);
    ASSERT_TRUE(n >= 1 && n <= 64);
    // ䷀ is U+4DC0: E4 B7 80 in UTF-8.
    const int code = 0x4DC0 + n - 1;
    const std::string sign = {static_cast<char>(0xE0 | (code >> 12)),
                              static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (code & 0x3F))};
    EXPECT_NE(run.out.find(sign), std::string::npos) << "figure of hexagram " << n;
    EXPECT_NE(run.out.find(HexagramCharacter(n) + " ("), std::string::npos)
        << "character of hexagram " << n;
    ++hexagrams;
  }
  EXPECT_EQ(hexagrams, 4);

  // Each screen once: the reading's text screens, its glyph screens, the menu before and after.
  EXPECT_EQ(Count(run.out, "L'ORACLE DU ZORVAN"), 1);
  EXPECT_EQ(Count(run.out, "=> 1 TOUCHE"), 7);
  EXPECT_EQ(Count(run.out, "PRESSEZ UNE TOUCHE"), 5);
  EXPECT_EQ(Count(run.out, "BIENVENUE AU ZORVAN DIVINATOIRE"), 2);
  EXPECT_EQ(Count(run.out, "FIN...Presser 1 Touche"), 1);
  for (std::size_t i = 1; i < blocks.size(); ++i) {
    if (!blocks[i].empty()) {
      EXPECT_NE(blocks[i], blocks[i - 1]) << blocks[i].front();
    }
  }
}

// The lines of one who types as a braille display or a speech synthesizer's user does: words
// where one key is asked for, a key the menu does not take, a question refused as too long.
std::string ScreenReaderConsultation() {
  std::string answers =
      "9\n1\nnon merci\n" + std::string(71, 'x') + "\nok continuons\nQuelle voie prendre ?\n";
  for (int i = 0; i < 6; ++i) answers += "xyz\n";
  for (int i = 0; i < 40; ++i) answers += "suite\n";
  return answers + "4\nau revoir\n";
}

TEST_F(PlainConsultation, TypedAheadWordsSkipNoScreenAndQuestionsAreKeptWhole) {
  const PlainRun run = Run(ScreenReaderConsultation());
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  // Every screen's heading, in the order the screens were shown.
  std::size_t at = 0;
  for (const char* heading : {
           "BIENVENUE AU ZORVAN DIVINATOIRE",
           "(Sans effet : l'écran n'a pas changé.)",
           "Tirage du ZORVAN divinatoire",
           "« n » est prise, « on merci » est laissé de côté.",
           "PRISE de DECISION par le ZORVAN",
           "Texte trop long. Frappez une touche pour recommencer...",
           "PRISE de DECISION par le ZORVAN",
           "Procédez maintenant au tirage.",
           "Rappel de votre dernier tirage.",
           "Méthode du NOMBRE DU CHANGEMENT (O/N) ?",
           "Vous préférez garder la méthode classique",
           "L'ORACLE DU ZORVAN",
           "Graphie chinoise et étymologie",
           "Premier hexagramme : la structure",
           "Traits mutables ; conseils d'action",
           "CIEL ANTÉRIEUR du «premier» hexagramme",
           "Hexagramme nucléaire ; hiérarchie",
           "Second hexagramme ; actualisation",
           "« RÉSUMÉ du TIRAGE »",
           "\nPremier Hex.",
           "\nHex. Nucléaire",
           "\nCiel Antérieur",
           "\nHex. Muté",
           "BIENVENUE AU ZORVAN DIVINATOIRE",
           "FIN...Presser 1 Touche",
       }) {
    const std::size_t found = run.out.find(heading, at);
    ASSERT_NE(found, std::string::npos) << "after byte " << at << ": " << heading << "\n"
                                        << run.out;
    at = found + 1;
  }
  // Each line's result is said before the next line is asked for.
  std::size_t question = run.out.find("TRAIT N° 1");
  for (int line = 1; line <= 6; ++line) {
    ASSERT_NE(question, std::string::npos) << line;
    const std::size_t result = run.out.find("Trait " + std::to_string(line) + " : ", question);
    ASSERT_NE(result, std::string::npos) << line;
    const std::size_t next = run.out.find("TRAIT N° " + std::to_string(line + 1));
    if (line < 6) {
      EXPECT_LT(result, next) << line;
    }
    question = next;
  }
  // The question refused is not kept; the good one is, whole, in the session and the journal.
  EXPECT_NE(ReadAll(dir_ / "session.dat").find("\"Quelle voie prendre ?\""), std::string::npos);
  EXPECT_EQ(ReadAll(dir_ / "session.dat").find("xxx"), std::string::npos);
  bool in_journal = false;
  for (const auto& file : fs::directory_iterator(dir_)) {
    const std::string name = file.path().filename().string();
    if (name == "session.dat" || name.ends_with(".txt")) continue;
    in_journal =
        in_journal || ReadAll(file.path()).find("Quelle voie prendre ?") != std::string::npos;
  }
  EXPECT_TRUE(in_journal);
}

TEST_F(PlainConsultation, AReadingThatCannotBeWrittenIsAConsoleError) {
  for (const char* output : {"> /dev/full", ">&-"}) {
    const PlainRun run = Run(WholeConsultation("Quelle voie ?"), "MELUSOR", output);
    EXPECT_EQ(run.status, 2) << output;
    EXPECT_NE(run.err.find("zorvan: "), std::string::npos) << output << ": " << run.err;
    // Nothing was cast on words that nobody could read.
    EXPECT_FALSE(fs::exists(dir_ / "session.dat")) << output;
  }
}

// A right-to-left override in a glyph table of the folder would turn the words said after it
// around: the table is refused, by its name and line, before anything of it is said.
TEST_F(PlainConsultation, AGlyphTableHoldingABidiOverrideIsRefusedByName) {
  for (int table = 2; table <= 4; ++table) {
    const std::string name = "JL00" + std::to_string(table) + ".GTX";
    const auto bytes = FindEmbeddedFile(name);
    ASSERT_TRUE(bytes) << name;
    std::string text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const std::size_t tab = text.rfind('\t', text.find('\n', text.find("\nA\t") + 1));
    ASSERT_NE(tab, std::string::npos) << name;
    text.insert(tab + 1, "\xE2\x80\xAE");  // U+202E at the start of A's words
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  const PlainRun run = Run(WholeConsultation("Quelle voie ?"));
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_THAT(run.err, ::testing::MatchesRegex(
                           "zorvan: glyph table \"JL00[234].GTX\", line [0-9]+: the invisible "
                           "format character U\\+202E, .*\n"));
  EXPECT_EQ(run.out.find("\xE2\x80\xAE"), std::string::npos);
}

// The console's own keys by their names: the help card said over the menu, the menu said again
// once it is closed, the quit question declined and then accepted.
TEST_F(PlainConsultation, TheHelpCardAndTheQuitQuestionAreSaid) {
  const PlainRun run = Run("F1\nx\nctrl+q\nn\nCtrl+Q\nO\n");
  EXPECT_EQ(run.status, 0) << run.err;
  std::size_t at = 0;
  for (const char* said : {"BIENVENUE AU ZORVAN DIVINATOIRE", "AIDE DU ZORVAN",
                           "1 : nouveau tirage", "Une touche ferme cette aide",
                           "BIENVENUE AU ZORVAN DIVINATOIRE", "\nQuitter le Zorvan ? (O/N)\n",
                           "( 1 ) .....  Nouveau tirage", "\nQuitter le Zorvan ? (O/N)\n"}) {
    const std::size_t found = run.out.find(said, at);
    ASSERT_NE(found, std::string::npos) << said << "\n" << run.out;
    at = found + 1;
  }
  EXPECT_EQ(run.out.find("FIN...Presser"), std::string::npos) << "quit at the menu";
}

TEST_F(PlainConsultation, TheIntroSaysItsTitlesAndTheEndOfTheInputEndsTheRun) {
  const PlainRun run = Run("", "VORANDE");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("zorvan:"), std::string::npos);
  EXPECT_EQ(
      run.out.rfind("ZORVAN  CHOU I\n\nMARBELINE DU TEMPS\n\nALCHIMIE DES\nVARIOSTELLINE\n", 0), 0u)
      << run.out;
  // The menu, said before its key is asked for.
  EXPECT_NE(run.out.find("( 4 ) .....  Quitter ce programme"), std::string::npos);
}

}  // namespace
}  // namespace zorvan
