// SPDX-License-Identifier: GPL-3.0-or-later
// The generator reads the Book's voice: a text of the set made to say another fortune than its
// Chinese (negated, reversed, moved, added, its condition dropped) or to speak in another
// register (to the reader, in the imperative, colloquially) is refused, naming the record, the
// formula or the word, and what the French has; so is a line's book form that does so, gives
// other formulas than its screen form, or says no more than it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_helpers.h"
#include "source_folder.h"

namespace zorvan::testing {
namespace {

// Runs the generator with --check on a throwaway folder of sources, first with texts that must be
// accepted, then with one fault at a time. Most faults are table rows that rewrite fields of a
// hexagram source: its judgement, image, commentary, etymology, lines, or the longer _book form of
// a line. The last test spoils verdicts.txt instead. Each row gets its own folder, has all its
// edits made before one run, and must end in status 1 with every expected phrase in the output.
// The tests are skipped where the generator is not built.
struct Edit {
  const char* file;  // under the source folder
  const char* field;
  // It must repeat the field name and its colon, because Replace puts it in place of the old line
  // as it is; without them the record would lose the field. An empty string would delete the line
  // instead.
  std::string line;  // the whole new line
};

struct Mutation {
  const char* what;
  std::vector<const char*> from_set;  // hexagram sources of the set to add
  std::vector<Edit> edits;
  // Several phrases mean that one run has to report them all. In the case on 41.txt a single edit
  // must bring out both "vous" and "gagnez".
  std::vector<std::string> told;  // what the refusal must say
};

class VoiceCheck : public ::testing::Test {
 protected:
  // The skip happens before the test body, so the body's copying of files and its runs do not take
  // place without a generator.
  void SetUp() override {
    if (!HaveGenerator()) GTEST_SKIP() << "the generator is not built (no FreeType)";
  }
};

TEST_F(VoiceCheck, TheSetsOwnTextsPass) {
  Sources sources;
  // Every file of the set that a case below edits is listed, so that its refusal can only come
  // from the edit; 03.txt and 61.txt are checked here alone. Keep the list in step when a case
  // uses a new file.
  for (const char* name : {"03.txt", "06.txt", "11.txt", "20.txt", "27.txt", "29.txt", "36.txt",
                           "39.txt", "41.txt", "42.txt", "54.txt", "57.txt", "61.txt"}) {
    sources.AddFromSet(name);
  }
  const RunResult run = RunGenerator("--check --src='" + sources.Root().string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(VoiceCheck, RefusesATextThatSaysAnotherFortuneOrInAnotherVoice) {
  // Some rows depend on the exact text of the set. The book form equal to the screen form must
  // match line2 of 29.txt, and the one that says less counts on a line4 of 36 characters in
  // 36.txt. Its own text, "Le coeur du jour blessé, sortir", has 31 characters but 32 bytes in
  // UTF-8, so the expected count is of characters. Phrases such as "29.txt:15:" also hold the line
  // number in the source: Replace keeps a rewritten line in its place, but a line added above it
  // in the set would shift the number.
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
      {"a verdict denied through an article",
       {},
       {{"hexagrams/01.txt", "line6", "line6: Dragon trop haut : pas de regret"}},
       {"01.txt: line6: 悔 (regret) under a negation (\"pas de regret\")"}},
      {"a 不利 made 利",
       {"06.txt"},
       {{"hexagrams/06.txt", "judgement",
         "judgement: La confiance est entravée ; crainte. S'arrêter à mi-chemin est faste, "
         "néfaste à la fin. Il convient de voir le grand homme ; il convient de passer le grand "
         "fleuve."}},
       {"06.txt: judgement: the adverse 不利 (ne convient pas) of the Chinese is made the "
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
      {"the use of the nines reversed",
       {},
       {{"hexagrams/01.txt", "use", "use: Voir une troupe de dragons sans tête : néfaste"}},
       {"01.txt: use: the favourable 吉 (faste) of the Chinese is made the adverse 凶 (néfaste)"}},
      {"the use of the sixes without its condition",
       {},
       {{"hexagrams/02.txt", "use", "use: Il convient de durer"}},
       {"02.txt: use: 貞 (constan) of the Chinese is not in the French"}},
      {"the reader addressed",
       {},
       {{"hexagrams/01.txt", "image",
         "image: Le ciel va son cours avec vigueur. Ainsi l'homme de bien, comme vous, se "
         "fortifie lui-même sans relâche."}},
       {"01.txt: image: \"vous\" is a person the Book does not speak in"}},
      {"an imperative of the plural",
       {},
       {{"hexagrams/01.txt", "line1", "line1: Dragon caché : n'agissez pas"}},
       {"01.txt: line1: \"agissez\" is an imperative or a second person"}},
      {"an imperative of the singular",
       {},
       {{"hexagrams/02.txt", "line3",
         "line3: Éclat retenu, sois constant. Au service du roi : rien d'achevé, mais une fin"}},
       {"02.txt: line3: \"sois\" is an imperative"}},
      {"an imperative with its pronoun",
       {},
       {{"hexagrams/02.txt", "line1", "line1: Givre foulé : garde-le, la glace dure viendra"}},
       {"02.txt: line1: \"garde-le\" is an imperative, its pronoun joined to it"}},
      {"a colloquial word",
       {},
       {{"hexagrams/02.txt", "commentary", "commentary: On jase : elle réussit en suivant."}},
       {"02.txt: commentary: \"jase\" is a colloquial word"}},
      {"a colloquial word in an etymology",
       {},
       {{"hexagrams/02.txt", "etymology", "etymology: Graphie tardive, ça vient de tu, la terre."}},
       {"02.txt: etymology: \"ça\" is a colloquial word"}},
      {"a first person the Chinese lacks",
       {},
       {{"hexagrams/01.txt", "line6", "line6: Mon dragon trop haut : regret"}},
       {"01.txt: line6: \"mon\" is a person the Book does not speak in"}},
      {"the Chinese's first person dropped",
       {"20.txt"},
       {{"hexagrams/20.txt", "line3", "line3: Contempler sa vie : avancer, reculer"}},
       {"20.txt: line3: the Chinese speaks in the person of 我吾予, the French does not"}},
      {"a book form with a verdict negated",
       {"42.txt"},
       {{"hexagrams/42.txt", "line2_book",
         "line2_book: Enrichi d'une tortue de grand prix, nul ne s'y oppose : constance durable, "
         "non faste ; le roi offre au Seigneur : faste"}},
       {"42.txt: line2_book: 吉 (faste) under a negation (\"non faste\")",
        "42.txt: line2_book: its formulas are not those of line2"}},
      {"a book form with its verdict dropped",
       {"11.txt"},
       {{"hexagrams/11.txt", "line5_book",
         "line5_book: Di Yi marie sa cadette, et de là vient la bénédiction"}},
       {"11.txt: line5_book: 元吉 (très faste) of the Chinese is not in the French",
        "11.txt: line5_book: its formulas are not those of line5 (line5: 元吉 (très faste); "
        "line5_book: no formula)"}},
      {"a book form with an extra verdict",
       {"57.txt"},
       {{"hexagrams/57.txt", "line4_book",
         "line4_book: Le regret s'efface : la chasse rapporte trois sortes de gibier, faste"}},
       {"57.txt: line4_book: the French gives 吉 (faste) (\"faste\"), which the Chinese lacks",
        "57.txt: line4_book: its formulas are not those of line4"}},
      {"a book form equal to the screen form",
       {"29.txt"},
       {{"hexagrams/29.txt", "line2_book", "line2_book: Gouffre, danger : quête, petit gain"}},
       {"29.txt:15: line2_book: the same text as line2"}},
      {"a book form that says less than the screen form",
       {"36.txt"},
       {{"hexagrams/36.txt", "line4_book", "line4_book: Le coeur du jour blessé, sortir"}},
       {"36.txt:19: line4_book: 31 characters, not longer than line4 (36)"}},
      {"a book form that addresses the reader",
       {"41.txt"},
       {{"hexagrams/41.txt", "line6_book",
         "line6_book: Sans ôter, accroître : nul blâme, constance faste, il convient d'avoir où "
         "aller ; vous gagnez des serviteurs"}},
       {"41.txt: line6_book: \"vous\" is a person the Book does not speak in",
        "41.txt: line6_book: \"gagnez\" is an imperative or a second person"}},
      {"a book form without the glossary's rendering",
       {"42.txt"},
       {{"hexagrams/42.txt", "line2_book",
         "line2_book: Enrichi d'une tortue précieuse, nul ne s'y oppose : constance durable, "
         "faste ; le roi offre au Seigneur : faste"}},
       {"42.txt: line2_book: 十朋之龜 (tortue de grand prix) is in the Chinese 1 time(s)"}},
      {"a book form with a capital that names nothing",
       {"57.txt"},
       {{"hexagrams/57.txt", "line4_book",
         "line4_book: Le regret s'efface : la Chasse rapporte trois sortes de gibier"}},
       {"57.txt: line4_book: \"Chasse\" has a capital inside a sentence"}},
      {"a book form with a blank before a comma",
       {"29.txt"},
       {{"hexagrams/29.txt", "line2_book",
         "line2_book: Dans le gouffre , un danger : en cherchant, on obtient un peu"}},
       {"29.txt:15: line2_book: a blank before \",\" after \"gouffre\""}},
  };
  for (const Mutation& c : cases) {
    // Names the case in each failure below, also in one that Replace raises when the field is not
    // in the file.
    SCOPED_TRACE(c.what);
    // A new folder for each case, since edits are written to disk and would otherwise carry over
    // into the next run.
    Sources sources;
    for (const char* name : c.from_set) sources.AddFromSet(name);
    // Replace looks for the field name followed by a colon, so "line2" cannot hit the
    // "line2_book:" line, and the other way round. A case on a book form thus leaves the screen
    // form as the set has it, which is what the phrases about differing formulas rely on.
    for (const Edit& e : c.edits) sources.Replace(e.file, e.field, e.line);
    const RunResult run = RunGenerator("--check --src='" + sources.Root().string() + "'");
    // The status is compared with 1 itself and not just with nonzero, so another exit code fails
    // the case. The check does not stop the loop, and the remaining phrases and cases are still
    // tried.
    EXPECT_EQ(run.status, 1) << run.output;
    for (const std::string& told : c.told) {
      // Only the presence of the phrase counts, not its position or what else is printed. One edit
      // may well break several rules: the negated verdict in line2_book of 42.txt is expected both
      // as a negation and as formulas that differ from line2.
      EXPECT_NE(run.output.find(told), std::string::npos) << "missing: " << told << "\n"
                                                          << run.output;
    }
  }
}

TEST_F(VoiceCheck, RefusesAFaultyTableOrDrawing) {
  // Here the fault lies in the table of formulas and not in a text. A row therefore changes a
  // single line and expects a single phrase, and needs no hexagram source beyond the two that
  // Sources copies.
  struct Bad {
    const char* what;
    const char* file;
    // It holds name and value together, since ReplaceLine adds no colon of its own as Replace
    // does.
    const char* field;  // the first line of the table that starts so is replaced
    std::string line;
    std::string told;
  };
  // The rows rely on verdicts.txt having a line with each of these starts. In the first, the entry
  // for 終吉 gets "heureux" in place of "faste à la fin", and the phrase shows that the glossary's
  // rendering is what the generator compares it with.
  const std::vector<Bad> cases = {
      {"a rendering that is not the glossary's", "verdicts.txt", "french: faste à la fin",
       "french: heureux", "french \"heureux\": 終吉 (faste à la fin) is in the Chinese 1 time(s)"},
      {"a kind that is none", "verdicts.txt", "kind: verdict", "kind: présage",
       "'présage' is not verdict"},
      {"a verdict without polarity", "verdicts.txt", "polarity: faste", "polarity: -",
       "a verdict has a polarity"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.what);
    Sources sources;
    // Only the first line with this start changes; later entries with the same kind or polarity
    // keep theirs, so the table has one faulty entry. When no line matches, ReplaceLine records a
    // failure.
    sources.ReplaceLine(c.file, c.field, c.line);
    const RunResult run = RunGenerator("--check --src='" + sources.Root().string() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    // The whole output is printed on a mismatch, which shows whether the generator gave another
    // reason or a reworded message.
    EXPECT_NE(run.output.find(c.told), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace zorvan::testing
