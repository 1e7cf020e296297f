// SPDX-License-Identifier: GPL-3.0-or-later
// The generator reads the verdicts for their sense: a text of the set made to say another
// fortune than its Chinese (negated, reversed, moved, added, its condition dropped) is refused,
// naming the record, the formula and what the French has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_helpers.h"
#include "source_folder.h"

namespace zorvan::testing {
namespace {

// Runs the generator with --check on a throwaway folder of sources and compares its exit status
// and its output with what is expected. The texts as they stand must end in status 0. Each row of
// a table then spoils a fresh copy of the folder, either a field of a hexagram source or a line of
// verdicts.txt, and must end in status 1 with the expected phrases in the output. An Edit is one
// such change and a Mutation groups the changes of one case, which are all made before the single
// run. The fixture skips the tests where the generator is not built.
struct Edit {
  const char* file;  // under the source folder
  const char* field;
  std::string line;  // the whole new line
};

struct Mutation {
  const char* what;
  // Bare names such as "54.txt", since AddFromSet puts them under hexagrams/ itself, while
  // Edit::file spells that folder out. Empty when a case edits 01.txt or 02.txt, which Sources
  // already copies from the fixtures.
  std::vector<const char*> from_set;  // hexagram sources of the set to add
  std::vector<Edit> edits;
  std::vector<std::string> told;  // what the refusal must say
};

class VerdictCheck : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so no source folder is built either.
  void SetUp() override {
    if (!HaveGenerator()) GTEST_SKIP() << "the generator is not built (no FreeType)";
  }
};

TEST_F(VerdictCheck, TheSetsOwnTextsPass) {
  Sources sources;
  // These are the files of the set that the cases below spoil. As they pass unedited here, a
  // refusal there can be put down to the edit; a case on another file needs that file added here
  // too.
  for (const char* name : {"06.txt", "27.txt", "39.txt", "54.txt"}) sources.AddFromSet(name);
  const RunResult run = RunGenerator("--check --src='" + sources.Root().string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(VerdictCheck, RefusesATextThatSaysAnotherFortune) {
  // Expected phrases quote the generator's messages, so rewording a message means changing them
  // here. The swapped verdicts need two edits and two phrases: line4 takes "regret" where its
  // Chinese has 无咎, line6 takes "nul blâme" where its Chinese has 悔, and one run must report both.
  const std::vector<Mutation> cases = {
      {"a verdict negated",
       {"54.txt"},
       {{"hexagrams/54.txt", "judgement",
         "judgement: La cadette se marie : campagne non néfaste ; rien qui convienne."}},
       {"54.txt: judgement: 凶 (néfaste) under a negation (\"non néfaste\")"}},
      {"a verdict negated by its verb",
       {"39.txt"},
       {{"hexagrams/39.txt", "judgement",
         "judgement: Le sud-ouest convient, le nord-est ne convient pas. Il convient de voir le "
         "grand homme ; la constance n'est pas faste."}},
       {"39.txt: judgement: 吉 (faste) under a negation (\"pas faste\")"}},
      {"a 不利 made 利",
       {"06.txt"},
       {{"hexagrams/06.txt", "judgement",
         "judgement: La confiance est entravée ; crainte. S'arrêter à mi-chemin est faste, "
         "néfaste à la fin. Il convient de voir le grand homme ; il convient de passer le grand "
         "fleuve."}},
       {"06.txt: judgement: the adverse 不利 (ne convien) of the Chinese is made the "
        "favourable 利 (convien) in the French: \"il convien"}},
      {"the verdicts of two lines swapped",
       {},
       {{"hexagrams/01.txt", "line4", "line4: Bondir, ou rester au gouffre : regret"},
        {"hexagrams/01.txt", "line6", "line6: Dragon trop haut : nul blâme"}},
       {"01.txt: line4: the favourable 无咎 (nul blâme) of the Chinese is made the adverse 悔 "
        "(regret)",
        "01.txt: line6: the adverse 悔 (regret) of the Chinese is made the favourable 无咎 (nul "
        "blâme)"}},
      {"an extra verdict",
       {},
       {{"hexagrams/01.txt", "line1", "line1: Dragon caché : ne pas agir, faste"}},
       {"01.txt: line1: the French gives 吉 (faste) (\"faste\"), which the Chinese lacks"}},
      {"a dropped condition",
       {"39.txt"},
       {{"hexagrams/39.txt", "judgement",
         "judgement: Le sud-ouest convient, le nord-est ne convient pas. Il convient de voir le "
         "grand homme ; faste."}},
       {"39.txt: judgement: 貞 (constan) of the Chinese is not in the French"}},
      {"a dropped campaign",
       {"27.txt"},
       {{"hexagrams/27.txt", "line2", "line2: Nourri à rebours : néfaste"}},
       {"27.txt: line2: 征 (campagne) of the Chinese is not in the French"}},
      {"two clauses in the other order",
       {},
       {{"hexagrams/01.txt", "line3",
         "line3: L'homme de bien agit tout le jour, inquiet le soir : nul blâme, péril"}},
       {"01.txt: line3: the formulas are not in the order of the Chinese (the Chinese: 厲 "
        "(péril), 无咎 (nul blâme); the French: 无咎 (nul blâme), 厲 (péril))"}},
      {"the object of 利 changed",
       {},
       {{"hexagrams/01.txt", "line2",
         "line2: Dragon au champ : il convient de passer le grand fleuve"}},
       {"01.txt: line2: 見大人 (voir le grand homme) of the Chinese is not in the French",
        "01.txt: line2: the French gives 涉大川 (passer le grand fleuve)"}},
      {"a verdict dropped",
       {},
       {{"hexagrams/02.txt", "line5", "line5: Jupe jaune"}},
       {"02.txt: line5: 元吉 (très faste) of the Chinese is not in the French"}},
  };
  for (const Mutation& c : cases) {
    SCOPED_TRACE(c.what);
    Sources sources;
    for (const char* name : c.from_set) sources.AddFromSet(name);
    // The edits come after the files are added, because AddFromSet overwrites what is in the
    // folder. A field that Replace cannot find is recorded as a failure, and the case still goes
    // on to the run.
    for (const Edit& e : c.edits) sources.Replace(e.file, e.field, e.line);
    const RunResult run = RunGenerator("--check --src='" + sources.Root().string() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    for (const std::string& told : c.told) {
      // A substring search: a phrase may stop in the middle of a word, as "il convien" does, and
      // further messages in the output do not fail the case.
      EXPECT_NE(run.output.find(told), std::string::npos) << "missing: " << told << "\n"
                                                          << run.output;
    }
  }
}

TEST_F(VerdictCheck, RefusesATableThatLeavesTheGlossary) {
  struct Bad {
    const char* what;
    const char* field;  // the first line of the table that starts so is replaced
    std::string line;
    std::string told;
  };
  const std::vector<Bad> cases = {
      {"a rendering that is not the glossary's", "french: faste à la fin", "french: heureux",
       "french \"heureux\": 終吉 (faste à la fin) is in the Chinese 1 time(s)"},
      {"a kind that is none", "kind: verdict", "kind: présage", "'présage' is not verdict"},
      {"a verdict without polarity", "polarity: faste", "polarity: -", "a verdict has a polarity"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.what);
    Sources sources;
    // ReplaceLine compares the bare start of the line and adds no colon, so a row can pick an
    // entry by its value: "polarity: faste" passes over lines with another polarity and changes
    // the first that matches.
    sources.ReplaceLine("verdicts.txt", c.field, c.line);
    const RunResult run = RunGenerator("--check --src='" + sources.Root().string() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(c.told), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace zorvan::testing
