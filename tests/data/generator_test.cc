// SPDX-License-Identifier: GPL-3.0-or-later
// The generator refuses sources that the screens could not show: a character code page 437
// lacks, a text over its length or its rows, a count that is off, a field missing or repeated.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data_helpers.h"
#include "source_folder.h"

namespace zorvan::testing {
namespace {

namespace fs = std::filesystem;

// Runs the generator on small source folders and judges it by the status it returns and the text
// it prints. Each test builds its own Sources, leaves it intact or spoils it on disk, then hands
// it to Check, or to RunGenerator directly when an output folder is needed. The edits must come
// before the run, because only the folder's path is passed along. Intact or barely fitting sources
// must give status 0, and spoiled or incomplete ones status 1 with a message that points at the
// fault. No state passes from one test to the next, and without a built generator every test is
// skipped.
class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip raised in SetUp also keeps the test body from running, so no test goes on to call a
    // generator that is not there.
    if (!HaveGenerator()) GTEST_SKIP() << "the generator is not built (no FreeType)";
  }
  // Passes the source root and no output folder. The folder is read as it stands at the moment of
  // the call, so a test makes its edits first.
  RunResult Check(const Sources& sources) {
    return RunGenerator("--check --src='" + sources.Root().string() + "'");
  }
};

// The baseline for the refusals: the untouched fixtures must pass, or a status of 1 elsewhere
// would prove nothing about the edit made there. Check mode accepts a partial set, here 2
// hexagrams of 64, which a writing run refuses.
TEST_F(Generator, AcceptsTheFixturesInCheckMode) {
  Sources sources;
  const RunResult run = Check(sources);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("checked 2 of 64"), std::string::npos) << run.output;
}

// One way to spoil the fixtures and the complaint it must cause. The pointers are not owned; the
// table fills them with string literals, which live for the whole program.
struct Refusal {
  const char* what;
  // Relative to the root of the sources, so it may name a file in a subfolder, such as
  // hexagrams/01.txt, or one at the top, such as sequence.txt.
  const char* file;
  // The key in front of the colon. In sequence.txt the keys are numbers, hence the field "2" in
  // the last case.
  const char* field;              // the line to replace; empty to append `line`
  std::string line;               // empty: the field's line is removed
  // Each fragment is looked for on its own anywhere in the output, so their order does not matter
  // and a path may be cut down to its tail, as in 01.txt:12.
  std::vector<std::string> told;  // what the message must say
};

// Builds texts of a known length to overflow a row limit. Repeat("inquiet", 28) gives 28 * 7 + 27
// = 223 characters; a row of 70 columns holds eight of these words (63 columns, a ninth would need
// 71), so the text takes four rows where three are allowed. Zero times gives an empty string.
std::string Repeat(const std::string& word, int times) {
  std::string out;
  // The blank goes before every word but the first, so the result neither starts nor ends with one
  // and never holds two in a row, which is a refusal of its own.
  for (int i = 0; i < times; ++i) out += (i ? " " : "") + word;
  return out;
}

// Takes the refusals one by one, each against otherwise intact sources, so that the expected
// message can be put down to a single edit.
TEST_F(Generator, RefusesWhatTheScreensCannotShow) {
  const std::vector<Refusal> cases = {
      {"a dash code page 437 lacks",
       "hexagrams/01.txt",
       "judgement",
       "judgement: Le créateur — grande réussite.",
       {"hexagrams/01.txt:7: judgement", "U+2014", "not in code page 437"}},
      {"a typographic apostrophe",
       "hexagrams/01.txt",
       "line1",
       "line1: L’eau qui dort.",
       {"01.txt:12: line1", "U+2019"}},
      {"the ligature oe",
       "hexagrams/02.txt",
       "image",
       "image: Le cœur de la terre.",
       {"02.txt:10: image", "U+0153"}},
      {"a capital with an accent other than É",
       "hexagrams/02.txt",
       "french",
       "french: À la terre",
       {"02.txt:6: french", "U+00C0"}},
      {"a double quote",
       "hexagrams/01.txt",
       "french",
       "french: Le \"créateur\"",
       {"01.txt:6: french", "double quote"}},
      {"a line text over three rows",
       "hexagrams/01.txt",
       "line3",
       "line3: " + Repeat("inquiet", 28),
       {"01.txt:16: line3: 4 rows at 70 columns, at most 3"}},
      {"line texts over eleven rows together",
       "hexagrams/01.txt",
       "line6",
       "line6: Dragon trop haut : regret " + Repeat("haut", 25),
       {"01.txt: the six line texts take 12 rows together, at most 11"}},
      {"a verdict of the Chinese that the French drops",
       "hexagrams/01.txt",
       "line6",
       "line6: Dragon trop haut",
       {"01.txt: line6: 悔 (regret) is in the Chinese 1 time(s)", "in the French 0 time(s)"}},
      {"a verdict given once where the Chinese gives it twice",
       "hexagrams/02.txt",
       "line5_zh",
       "line5_zh: 黃裳吉，貞吉",
       {"02.txt: line5: 吉 (faste) is in the Chinese 2 time(s), its rendering is in the French 1"}},
      {"a drifting rendering",
       "hexagrams/01.txt",
       "image",
       "image: Le ciel va son cours. Ainsi le sage se fortifie sans relâche.",
       {"01.txt: image: 君子 (homme de bien) is in the Chinese 1 time(s)",
        "01.txt: image: \"sage\" is not how the Book renders 君子"}},
      {"a rendering to avoid in the commentary",
       "hexagrams/02.txt",
       "commentary",
       "commentary: Le marais reçoit.",
       {"02.txt: commentary: \"marais\" is not how the Book renders 澤 (lac)"}},
      {"a name that reads as a term",
       "hexagrams/02.txt",
       "french",
       "french: la constance",
       {"02.txt: french: the name \"la constance\" reads as the term 貞"}},
      {"a name with a second capital",
       "hexagrams/02.txt",
       "french",
       "french: le Réceptif",
       {"02.txt:6: french", "without a capital"}},
      {"a name with a capital article",
       "hexagrams/02.txt",
       "french",
       "french: Le réceptif",
       {"02.txt:6: french", "without a capital"}},
      {"a blank before a comma",
       "hexagrams/02.txt",
       "etymology",
       "etymology: Graphie tardive , qui joint tu, la terre.",
       {"02.txt:28: etymology: a blank before \",\" after \"tardive\""}},
      {"a blank before a full stop",
       "hexagrams/01.txt",
       "image",
       "image: Le ciel va son cours avec vigueur . Ainsi l'homme de bien se fortifie.",
       {"01.txt:10: image: a blank before \".\" after \"vigueur\""}},
      {"two blanks in a row",
       "hexagrams/01.txt",
       "commentary",
       "commentary: Pure force  en mouvement.",
       {"01.txt:9: commentary: two blanks in a row after \"force\""}},
      {"a book form out of its place",
       "hexagrams/01.txt",
       "",
       "line2_book: Le dragon paraît au champ : il convient de voir le grand homme",
       {"01.txt", "out of order (expected 'line2_book' here)"}},
      {"a capital inside a sentence that names nothing",
       "hexagrams/01.txt",
       "line4",
       "line4: Bondir, ou rester au Gouffre : nul blâme",
       {"01.txt: line4: \"Gouffre\" has a capital inside a sentence"}},
      {"a row that would start with a punctuation mark",
       "hexagrams/02.txt",
       "commentary",
       "commentary: " + Repeat("porte", 9) + " )et reçoit.",
       {"02.txt:9: commentary: row 2 starts with a punctuation mark"}},
      {"no Chinese for a line",
       "hexagrams/01.txt",
       "line2_zh",
       "line2_zh: Dragon",
       {"01.txt:15: line2_zh: not the Chinese text"}},
      {"names over the page-reference line",
       "hexagrams/01.txt",
       "french",
       "french: Le créateur du monde",
       {"01.txt:5: romanized + french: 24 characters"}},
      {"judgement, commentary and image over seven rows",
       "hexagrams/01.txt",
       "commentary",
       "commentary: " + Repeat("persévérance", 30),
       {"01.txt: judgement, commentary and image: 10 rows", "at most 7 together"}},
      {"a dictionary entry over three rows",
       "hexagrams/02.txt",
       "dictionary",
       "dictionary: " + std::string(49, 'a') + " " + std::string(70, 'b') + " " +
           std::string(70, 'c') + " d",
       {"02.txt:26: dictionary: 4 rows at 70 columns, at most 3"}},
      {"a word that cannot break",
       "hexagrams/02.txt",
       "etymology",
       "etymology: " + std::string(71, 'x'),
       {"02.txt:28: etymology", "no place to break"}},
      {"an etymology over six rows",
       "hexagrams/02.txt",
       "etymology",
       "etymology: " + Repeat("graphie", 60),
       {"02.txt:28: etymology: 8 rows at 70 columns, at most 6"}},
      {"an etymology name over 48 characters",
       "hexagrams/02.txt",
       "etymology_name",
       "etymology_name: " + std::string(49, 'n'),
       {"etymology_name: 49 characters, at most 48"}},
      {"a missing field", "hexagrams/02.txt", "image", "", {"02.txt:2: field 'image' missing"}},
      {"a repeated field",
       "hexagrams/02.txt",
       "",
       "line2: Encore.",
       {"02.txt:29: field 'line2' repeated (first on line 14)"}},
      {"an unknown field", "hexagrams/02.txt", "", "remark: rien", {"unknown field 'remark'"}},
      {"the use of the nines missing",
       "hexagrams/01.txt",
       "use",
       "",
       {"01.txt:2: field 'use' missing"}},
      {"the number of another hexagram",
       "hexagrams/01.txt",
       "number",
       "number: 3",
       {"01.txt:2: number: '3', the file is for 1"}},
      {"three characters for one cell",
       "hexagrams/01.txt",
       "character",
       "character: 小畜乾",
       {"01.txt:4: character", "not one to 2 Chinese characters"}},
      {"a character that is not in the name",
       "hexagrams/01.txt",
       "character",
       "character: 坤",
       {"01.txt:4: character: '坤' is not in the name 乾"}},
      {"tone marks in the romanization",
       "hexagrams/01.txt",
       "romanized",
       "romanized: Qián",
       {"01.txt:5: romanized", "not Hanyu Pinyin"}},
      {"a trigram name text over one row",
       "trigrams.txt",
       "name_text",
       "name_text: " + std::string(56, 'q'),
       {"trigrams.txt:25: name_text: 56 characters"}},
      {"a trigram etymology over five rows",
       "trigrams.txt",
       "etymology",
       "etymology: " + Repeat("soleil", 50),
       {"trigrams.txt:26: etymology", "at most 5"}},
      {"a Later-Heaven place given twice",
       "trigrams.txt",
       "later_heaven",
       "later_heaven: ouest",
       {"given to two trigrams"}},
      {"two hexagrams with one figure",
       "sequence.txt",
       "2",
       "2: Qian / Qian",
       {"sequence.txt:4: 2: the same figure as hexagram 1"}},
  };
  for (const Refusal& c : cases) {
    // Names the case in any failure below, since all cases share the same expectations.
    SCOPED_TRACE(c.what);
    // Built anew on every pass, so one case's damage cannot reach the next.
    Sources sources;
    // Compares the content, not the pointer. An empty field adds a line at the end, which is how a
    // repeated, unknown or misplaced field is made; otherwise the named line is replaced or
    // removed.
    if (std::string(c.field).empty()) {
      sources.Append(c.file, c.line);
    } else {
      sources.Replace(c.file, c.field, c.line);
    }
    const RunResult run = Check(sources);
    EXPECT_EQ(run.status, 1) << run.output;
    // These expectations do not stop the test, so one run reports every missing fragment and still
    // goes on to the remaining cases.
    for (const std::string& told : c.told) {
      EXPECT_NE(run.output.find(told), std::string::npos) << "missing: " << told << "\n"
                                                          << run.output;
    }
    EXPECT_NE(run.output.find("nothing written"), std::string::npos) << run.output;
  }
}

// The accepted side of the dictionary limit. Runs of 49, 70 and 70 letters cannot share a row,
// since even 49 + 1 + 70 is 120 columns, so they fill exactly three. The refusal table uses the
// same text with " d" added, and that single letter needs a fourth row.
TEST_F(Generator, ThreeFullRowsOfDictionaryFit) {
  Sources sources;
  sources.Replace("hexagrams/02.txt", "dictionary",
                  "dictionary: " + std::string(49, 'a') + " " + std::string(70, 'b') + " " +
                      std::string(70, 'c'));
  const RunResult run = Check(sources);
  EXPECT_EQ(run.status, 0) << run.output;
}

// Leaves out --check and names an output folder, so this is a real writing run. The two fixtures
// that satisfy check mode are not enough here.
TEST_F(Generator, WritesNothingWithoutAllSixtyFourHexagrams) {
  Sources sources;
  TempDir out("datagen-out");
  const RunResult run =
      RunGenerator("--src='" + sources.Root().string() + "' --out='" + out.Path().string() + "'");
  EXPECT_EQ(run.status, 1) << run.output;
  // The match ends after the first two missing names, which follow directly on the fixtures 01 and
  // 02.
  EXPECT_NE(run.output.find("2 hexagram sources, 64 needed; missing: 03.txt 04.txt"),
            std::string::npos)
      << run.output;
  // The status alone would not show a partial write, so the folder itself is examined. It must
  // still exist at this point, as is_empty throws for a path that does not.
  EXPECT_TRUE(fs::is_empty(out.Path()));
}

// Shortens a file from its end instead of editing a field, so whole entries disappear. Cutting at
// "trigram: Kun" leaves seven trigrams of eight, and cutting at "64:" removes the last key of the
// sequence.
TEST_F(Generator, RefusesACountThatIsOff) {
  struct Cut {
    const char* file;
    // Searched with a newline in front, so it matches at the start of a line but not on the very
    // first line of the file.
    const char* from;  // the file is cut before the first line that starts so
    const char* told;
  };
  for (const Cut& cut : {Cut{"trigrams.txt", "trigram: Kun", "trigrams.txt: 7 trigrams, 8 needed"},
                         Cut{"sequence.txt", "64:", "field '64' missing"}}) {
    SCOPED_TRACE(cut.file);
    Sources sources;
    // Must be read before the stream below is opened, because opening with trunc empties the file.
    const std::string bytes = ReadBytes(sources.Root() / cut.file);
    // The + 1 keeps the newline before the cut: if it stands at offset 100, the first 101 bytes
    // remain and the last line kept is complete. The stream is a temporary, so it is flushed and
    // closed at the end of this statement, before Check reads the file.
    std::ofstream(sources.Root() / cut.file, std::ios::trunc)
        << bytes.substr(0, bytes.find(std::string("\n") + cut.from) + 1);
    const RunResult run = Check(sources);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(cut.told), std::string::npos) << run.output;
  }
}

// The added file's number agrees with its name, so a mismatch between the two cannot be the reason
// for the refusal; 65 simply lies beyond the 64 hexagrams.
TEST_F(Generator, RefusesAStrayFileAmongTheHexagrams) {
  Sources sources;
  std::ofstream(sources.Root() / "hexagrams" / "65.txt") << "number: 65\n";
  const RunResult run = Check(sources);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("65.txt: not a hexagram source"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace zorvan::testing
