// SPDX-License-Identifier: GPL-3.0-or-later
// The reading sheet as `zorvan --export` writes it, read back by an HTML parser and as text:
// what it must hold for each kind of record, what it must not, and the journal as a book.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wchar.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "tests/app/command_runner.h"
#include "tests/casting/road.h"
#include "tests/export/data_set.h"
#include "tests/export/html_tree.h"

namespace zorvan {
namespace {

using road::Scratch;
using testing::CommandResult;
using testing::DataHexagram;
using testing::HtmlTree;
using testing::RunCommand;
using testing::Squeezed;

// Runs the zorvan binary on scratch folders and checks the files it exports. Each record case is
// exported as HTML and as text and compared with the hexagram data. The book tests write a journal
// with WriteJournal, export a choice of its entries and compare contents and order; the print test
// sends exported pages through Chromium and the PDF tools. Export throws when the program fails,
// and One throws unless exactly one element is found, so a broken page ends the test at that
// point.
struct RecordCase {
  // Also the source of the test's name through CaseName, so it must stay unique once all but
  // letters and digits is dropped.
  const char* what;
  // Three quoted texts of six characters, then five numbers. DigitsOf cuts at fixed offsets and
  // relies on this layout.
  const char* record;
  std::set<int> effective;  // the lines whose text the sheet gives
  bool changes;             // a second hexagram
  const char* says;         // a further text the sheet gives, or ""
};

// The records BASTIK2 and PALVIN1 hand over, and one that only rule 3 reads.
const RecordCase kRecords[] = {
    {"no mutable line",
     R"("101010","101010","101010",0,0,0,0,0)",
     {},
     false,
     "Aucun trait mutable ne change."},
    {"one, the method declined", R"("10I010","100010","101010",0,0,1,0,0)", {3}, true, ""},
    {"several, the method declined",
     R"("IO1I0O","010101","101010",0,0,4,0,0)",
     {1, 2, 4, 6},
     true,
     ""},
    {"several, the method accepted, one singled out",
     R"("IO1I0O","111010","101010",1,8,4,2,1)",
     {2},
     true,
     ""},
    {"several, the method pointing to a fixed line",
     R"("IO1I0O","010101","101010",1,9,4,3,0)",
     {1, 2, 4, 6},
     true,
     ""},
    {"the method accepted, no line effective",
     R"("I01010","101010","101010",1,9,1,3,0)",
     {},
     false,
     "au nombre de 5"},
    {"all six nines, the method accepted",
     R"("IIIIII","000000","111111",0,1,6,0,0)",
     {1, 2, 3, 4, 5, 6},
     true,
     "(USAGE DES 9) : UN GROUPE DE DRAGONS APPARAIT."},
    {"all six sixes, the method accepted",
     R"("OOOOOO","111111","000000",0,19,6,0,0)",
     {1, 2, 3, 4, 5, 6},
     true,
     "(USAGE DES 6) : IL EST AVANTAGEUX D'AVOIR A MAINTENIR"},
    {"all six nines, the method declined",
     R"("IIIIII","000000","111111",0,0,6,0,0)",
     {1, 2, 3, 4, 5, 6},
     true,
     ""},
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter.
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.what << ": " << c.record; }

// The second and third texts of a record: its mutated and primary digits.
std::pair<std::string, std::string> DigitsOf(const std::string& record) {
  // Each quoted text takes nine characters with its quotes and comma, so the second starts at 1 +
  // 9 = 10 and the third at 19. From "10I010","100010","101010" this takes 100010 and 101010.
  return {record.substr(10, 6), record.substr(19, 6)};
}

// Runs the program on dir and gives back what it wrote to dir / file. The tests ask for either
// form with the same arguments and only another file name: .html for the page, .txt for the plain
// text.
std::string Export(const Scratch& dir, const std::vector<std::string>& args,
                   const std::string& file) {
  std::vector<std::string> all = {"--dir=" + dir.dir().string(), "--export=" + file};
  all.insert(all.end(), args.begin(), args.end());
  const CommandResult result = RunCommand(ZORVAN_BINARY, all, dir.dir());
  // The program's own error text goes into the exception, which GoogleTest reports as the failure
  // of the running test.
  if (result.status != 0) throw std::runtime_error("zorvan: " + result.err);
  return road::ReadWhole(dir / file);
}

// Throws instead of asserting, because GoogleTest's fatal assertions work only in functions that
// return void.
const GumboNode* One(const std::vector<const GumboNode*>& nodes, const std::string& what) {
  if (nodes.size() != 1) {
    throw std::runtime_error(what + ": " + std::to_string(nodes.size()) + " found");
  }
  return nodes.front();
}

// Expects one number, one romanized and one French name under the given node; a missing or doubled
// one throws in One before any comparison.
void ExpectNames(const GumboNode* names, const DataHexagram& hexagram) {
  EXPECT_EQ(HtmlTree::Text(One(HtmlTree::ByClass(names, "number"), "number")),
            std::to_string(hexagram.number));
  EXPECT_EQ(HtmlTree::Text(One(HtmlTree::ByClass(names, "romanized"), "romanized")),
            hexagram.romanized);
  EXPECT_EQ(HtmlTree::Text(One(HtmlTree::ByClass(names, "french"), "french")), hexagram.french);
}

std::string TextOfClass(const GumboNode* node, const std::string& name) {
  return HtmlTree::Text(One(HtmlTree::ByClass(node, name), name));
}

// The columns of each line of UTF-8 text as a terminal counts them.
std::size_t Columns(const std::string& line) {
  // mbrtowc decodes by the current LC_CTYPE, so the caller must have set a UTF-8 locale first.
  std::mbstate_t state{};
  std::size_t columns = 0;
  const char* at = line.data();
  const char* end = line.data() + line.size();
  while (at < end) {
    wchar_t wide = 0;
    const std::size_t used = std::mbrtowc(&wide, at, end - at, &state);
    // mbrtowc reports a bad or cut-off sequence as a huge size_t, which is greater than the bytes
    // left, and a null character as 0. The answer 1000 then breaks the limit of 80 columns in the
    // caller.
    if (used == 0 || used > static_cast<std::size_t>(end - at)) return 1000;
    const int width = ::wcwidth(wide);
    // wcwidth gives 2 for a wide character such as a Chinese one and -1 for an unprintable one,
    // which is counted as 1000 to make the row fail.
    columns += width < 0 ? 1000 : width;
    at += used;
  }
  return columns;
}

bool HoldsKeyPrompt(const std::string& text) {
  for (const char* prompt : {"TOUCHE", "Touche", "touche"}) {
    if (text.find(prompt) != std::string::npos) return true;
  }
  return false;
}

class SheetOfRecord : public ::testing::TestWithParam<RecordCase> {};

// Exports the same record twice, as HTML and as text, and expects the same words in both. The
// expected texts come from the data set by way of the primary and mutated digits, so the case
// table holds only what depends on the method.
TEST_P(SheetOfRecord, HoldsTheTextsOfTheRecordAndNothingOfTheScreens) {
  const RecordCase& c = GetParam();
  Scratch dir;
  const std::string record = c.record;
  const auto [mutated, primary_digits] = DigitsOf(record);
  const DataHexagram primary = testing::HexagramOfDigits(primary_digits);
  const std::string html = Export(dir, {"--record=" + record}, "fiche.html");
  const HtmlTree tree(html);
  EXPECT_EQ(tree.errors(), 0u) << "HTML5 parse errors";
  const GumboNode* sheet = One(HtmlTree::ByClass(tree.root(), "sheet", "article"), "sheet");
  EXPECT_EQ(TextOfClass(sheet, "question"), "Lecture d'un enregistrement donné");

  const GumboNode* first = One(HtmlTree::ByClass(sheet, "primary", "section"), "primary");
  ExpectNames(first, primary);
  EXPECT_EQ(TextOfClass(first, "judgement"), "Jugement : " + primary.judgement);
  EXPECT_EQ(TextOfClass(first, "image"), "Image : " + primary.image);
  EXPECT_EQ(TextOfClass(first, "commentary"), primary.commentary);
  // The mark has a non-breaking space before the colon, which Text leaves as it is.
  EXPECT_TRUE(primary.commentary.starts_with("Notre glose\u00a0: ")) << "the editors' mark";
  EXPECT_EQ(HtmlTree::ByTag(first, "svg").size(), 1u) << "the figure drawn";

  // Collected as a set, so the check is about which lines are given and not their order on the
  // sheet.
  std::set<int> positions;
  for (const GumboNode* line : HtmlTree::ByClass(sheet, "line", "p")) {
    // Positions count from 1 while primary.lines counts from 0, hence p - 1 below. std::stoi
    // throws if the attribute is missing or no number.
    const int p = std::stoi(HtmlTree::Attribute(line, "data-position"));
    positions.insert(p);
    EXPECT_EQ(TextOfClass(line, "text"), primary.lines[p - 1]) << "line " << p;
    EXPECT_NE(TextOfClass(line, "position").find("en " + std::to_string(p)), std::string::npos);
  }
  EXPECT_EQ(positions, c.effective);
  // No other line's words anywhere.
  const std::string all = HtmlTree::Text(tree.root());
  for (int p = 1; p <= 6; ++p) {
    if (c.effective.contains(p)) continue;
    EXPECT_EQ(all.find(primary.lines[p - 1]), std::string::npos) << "line " << p;
  }
  if (*c.says != '\0') {
    EXPECT_NE(all.find(c.says), std::string::npos) << c.says;
  }

  const auto seconds = HtmlTree::ByClass(sheet, "second", "section");
  // Fatal, since seconds[0] is read below when a second hexagram is expected.
  ASSERT_EQ(seconds.size(), c.changes ? 1u : 0u);
  if (c.changes) {
    const DataHexagram second = testing::HexagramOfDigits(mutated);
    ExpectNames(seconds[0], second);
    EXPECT_EQ(TextOfClass(seconds[0], "judgement"), "Jugement : " + second.judgement);
    EXPECT_EQ(TextOfClass(seconds[0], "image"), "Image : " + second.image);
  }
  // Both derived hexagrams are there for every record, even one in which nothing changes.
  EXPECT_EQ(HtmlTree::ByClass(sheet, "derived-hexagram").size(), 2u);

  EXPECT_FALSE(HoldsKeyPrompt(all));
  EXPECT_EQ(HtmlTree::ByTag(tree.root(), "img").size(), 0u) << "no screen";
  // The record once, in the line for the program that ends the sheet.
  const std::string record_html = testing::ShellQuoted(record);
  std::size_t count = 0;
  // Stepping on by one after each hit finds every occurrence. The search is in the parsed text,
  // where the record's quotes are plain characters however the HTML wrote them.
  for (std::size_t at = 0; (at = all.find(record, at)) != std::string::npos; ++at) ++count;
  EXPECT_EQ(count, 1u);
  const GumboNode* program = One(HtmlTree::ByClass(sheet, "record"), "record");
  EXPECT_EQ(HtmlTree::Text(program),
            "Pour le programme : zorvan --record='" + record + "' LUMERA1");
  const GumboVector& children = sheet->v.element.children;
  // Ends as the last child that is an element, so white space before the closing tag does not
  // count as the end of the sheet.
  const GumboNode* last = nullptr;
  for (unsigned i = 0; i < children.length; ++i) {
    const auto* child = static_cast<const GumboNode*>(children.data[i]);
    if (child->type == GUMBO_NODE_ELEMENT) last = child;
  }
  EXPECT_EQ(last, program) << "the record ends the sheet";

  // The text form: the same texts, plain, in 80 columns.
  const std::string text = Export(dir, {"--record=" + record}, "fiche.txt");
  // Needed by Columns. It changes the locale of the whole test process, not just of this test.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  std::istringstream lines(text);
  int row = 0;
  for (std::string line; std::getline(lines, line);) {
    ++row;
    EXPECT_LE(Columns(line), 80u) << "line " << row << ": " << line;
  }
  // Read as unsigned, so that the bytes of UTF-8 characters, 0x80 and up, pass the test. The
  // newline is the one control character allowed; a tab or a carriage return fails.
  for (const unsigned char byte : text) {
    ASSERT_TRUE(byte >= 0x20 || byte == '\n') << "control byte " << int{byte};
    ASSERT_NE(byte, 0x7F);
  }
  // A passage wrapped to fit the columns is not in the raw text in one piece, so the passages are
  // looked for in the squeezed text.
  const std::string flat = Squeezed(text);
  for (const std::string& words : {primary.judgement, primary.image, primary.commentary}) {
    EXPECT_NE(flat.find(words), std::string::npos) << words;
  }
  for (int p = 1; p <= 6; ++p) {
    // Checks both ways at once: an effective line must be there and any other must not.
    EXPECT_EQ(flat.find(primary.lines[p - 1]) != std::string::npos, c.effective.contains(p))
        << "line " << p;
  }
  EXPECT_FALSE(HoldsKeyPrompt(text));
  count = 0;
  // Searched in the text as written, so the record must stand unbroken on a single row.
  for (std::size_t at = 0; (at = text.find(record, at)) != std::string::npos; ++at) ++count;
  EXPECT_EQ(count, 1u);
  EXPECT_TRUE(text.ends_with("zorvan --record='" + record + "' LUMERA1\n"));
}

// GoogleTest allows only letters, digits and underscores in these names: "one, the method
// declined" becomes "onethemethoddeclined".
std::string CaseName(const ::testing::TestParamInfo<RecordCase>& param_info) {
  std::string name;
  for (const char c : std::string(param_info.param.what)) {
    // The cast keeps std::isalnum defined for characters that are negative as plain char.
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Records, SheetOfRecord, ::testing::ValuesIn(kRecords), CaseName);

// A journal of n casts, one a day from 1 March 2004, entry k with its own question and a record
// that changes lines k mod 6 + 1 and the one above it.
void WriteJournal(const Scratch& dir, int n) {
  std::string journal;
  for (int k = 1; k <= n; ++k) {
    std::string codes = "101010";
    // Index k mod 6 stands for line k mod 6 + 1. For k = 1, indices 1 and 2 change and 101010
    // becomes 1OI010; for k = 5 the pair wraps round to indices 5 and 0.
    const int a = k % 6;
    const int b = (k + 1) % 6;
    codes[a] = codes[a] == '1' ? 'I' : 'O';
    codes[b] = codes[b] == '1' ? 'I' : 'O';
    std::string mutated;
    for (const char c : codes) mutated += c == 'I' ? '0' : c == 'O' ? '1' : c;
    char stamp[64];
    // Months are cut to 28 days so that each date exists: entry 28 falls on 28-03-04 and entry 29
    // on 01-04-04.
    std::snprintf(stamp, sizeof stamp, " Le %02d-%02d-04, 9 heures %d'", (k - 1) % 28 + 1,
                  3 + (k - 1) / 28, k % 60);
    // The first two numbers after the digits say that no method was used, the third that two lines
    // change, in step with the two codes altered above.
    journal += "\"tirage\",\"" + std::string(stamp) + "\",\"Question " + std::to_string(k) +
               " ?\",\"" + codes + "\",0,\"" + codes + "\",\"" + mutated +
               "\",\"101010\",0,0,2,0,0\r\n";
  }
  road::WriteWhole(dir / "carnet.dat", journal);
}

// The questions come in document order, which lets the caller check the order of the sheets by
// comparing lists.
std::vector<std::string> QuestionsOf(const HtmlTree& tree) {
  std::vector<std::string> questions;
  for (const GumboNode* sheet : HtmlTree::ByClass(tree.root(), "sheet", "article")) {
    questions.push_back(TextOfClass(sheet, "question"));
  }
  return questions;
}

// The journal as a book: the entries chosen, newest first, each named and linked in the table
// of contents.
TEST(SheetBook, TheChosenEntriesNewestFirstWithTheirContents) {
  Scratch dir;
  WriteJournal(dir, 12);
  // Entry k is dated k March, so the date 2004-03-10 keeps 10 to 12, the day itself included. With
  // both options an entry must meet both: 1..10 then leaves only 10.
  const struct {
    std::vector<std::string> args;
    std::vector<int> entries;
  } cases[] = {
      {{"--entry=all"}, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {{"--entry=3..5"}, {5, 4, 3}},
      {{"--entry=7..7"}, {7}},
      {{"--since=2004-03-10"}, {12, 11, 10}},
      {{"--since=2004-03-10", "--entry=1..10"}, {10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    const HtmlTree tree(Export(dir, c.args, "carnet.html"));
    EXPECT_EQ(tree.errors(), 0u) << "HTML5 parse errors";
    std::vector<std::string> expected;
    for (const int k : c.entries) expected.push_back("Question " + std::to_string(k) + " ?");
    EXPECT_EQ(QuestionsOf(tree), expected);
    const GumboNode* toc = One(HtmlTree::ByClass(tree.root(), "toc", "nav"), "table of contents");
    const auto links = HtmlTree::ByTag(toc, "a");
    // Fatal, because the loop below uses the index of each link for the expected questions as
    // well.
    ASSERT_EQ(links.size(), c.entries.size());
    const auto sheets = HtmlTree::ByClass(tree.root(), "sheet", "article");
    for (std::size_t i = 0; i < links.size(); ++i) {
      EXPECT_EQ(HtmlTree::Text(links[i]), expected[i]);
      // Link i must lead to sheet i, so the contents and the sheets have to be in the same order.
      EXPECT_EQ(HtmlTree::Attribute(links[i], "href"), "#" + HtmlTree::Attribute(sheets[i], "id"));
      EXPECT_NE(HtmlTree::Text(links[i]->parent).find(TextOfClass(sheets[i], "stamp")),
                std::string::npos)
          << "the date beside the question";
    }
    // The text form: the same entries in the same order after its contents.
    const std::string text = Export(dir, c.args, "carnet.txt");
    // The first blank line followed by a rule marks where the contents stop and the sheets begin.
    std::size_t at = text.find("\n\n=====");
    ASSERT_NE(at, std::string::npos);
    for (const std::string& question : expected) {
      EXPECT_LT(text.find(question), at) << "in the contents";
      // The search goes on from the last hit, so it succeeds only if the sheets follow in the
      // expected order. The newline asks for the question at the end of a row, and the " ?" in it
      // keeps "Question 1 ?" from matching "Question 11 ?".
      at = text.find(question + "\n", at);
      ASSERT_NE(at, std::string::npos) << question;
    }
  }
}

// An entry without a note has no note line (the note itself comes with the journal's note lines).
TEST(SheetBook, AnEntryWithoutANoteHasNoNoteLine) {
  Scratch dir;
  road::WriteWhole(dir / "carnet.dat",
                   "\"tirage\",\" Le 14-03-04, 9 heures 5'\",\"Partir ?\",\"I10O01\",2,"
                   "\"I10O01\",\"010101\",\"110001\",0,0,2,0,0\r\n");
  const HtmlTree tree(Export(dir, {"--entry=1"}, "fiche.html"));
  // Looked for without a tag, so an empty element of that class under any tag would fail too.
  EXPECT_TRUE(HtmlTree::ByClass(tree.root(), "note").empty()) << "no note, no room for one";
}

bool RunningAsRoot() { return geteuid() == 0; }

// The pages Chromium prints the page on, and the text of each by pdftotext.
std::vector<std::string> PrintedPages(const std::filesystem::path& html, const Scratch& dir) {
  // A profile folder of its own keeps the run apart from any Chromium profile of the user.
  Scratch profile;
  const std::filesystem::path pdf = dir / (html.stem().string() + ".pdf");
  std::vector<std::string> args = {"--headless",
                                   "--disable-gpu",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-sync",
                                   "--user-data-dir=" + profile.dir().string(),
                                   "--no-pdf-header-footer",
                                   "--print-to-pdf=" + pdf.string()};
  // Chromium refuses to start as root with its sandbox on.
  if (RunningAsRoot()) args.push_back("--no-sandbox");
  args.push_back("file://" + html.string());
  const CommandResult printed = RunCommand("/usr/bin/chromium", args, dir.dir());
  // Judged by the PDF itself and not by the exit status; the browser's error output goes into the
  // message.
  if (!std::filesystem::exists(pdf)) throw std::runtime_error("no PDF: " + printed.err);
  const CommandResult info = RunCommand("/usr/bin/pdfinfo", {pdf.string()}, dir.dir());
  EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;
  const std::size_t at = info.out.find("Pages:");
  // The 6 is the length of "Pages:". std::stoi skips the padding before the number and stops after
  // its last digit.
  const int count = std::stoi(info.out.substr(at + 6));
  std::vector<std::string> pages;
  for (int p = 1; p <= count; ++p) {
    // Asks for one page at a time, the same first and last page, and "-" sends the text to
    // standard output. Page p ends up at pages[p - 1].
    const CommandResult text = RunCommand(
        "/usr/bin/pdftotext", {"-f", std::to_string(p), "-l", std::to_string(p), pdf.string(), "-"},
        dir.dir());
    pages.push_back(text.out);
  }
  return pages;
}

bool ChromiumIsThere() {
  if (std::filesystem::exists("/usr/bin/chromium")) return true;
  const char* ci = std::getenv("CI");
  // In CI a missing browser is a failure, which stands even though the caller then skips the test;
  // elsewhere the test is just skipped.
  if (ci != nullptr && std::string(ci) == "true") ADD_FAILURE() << "chromium is needed in CI";
  return false;
}

// Printed on A4 by Chromium: a sheet of six changing lines on at most two pages; a book of 20
// entries, its contents on the first page and each sheet starting a page of its own and
// taking at most two.
TEST(SheetPrint, ASheetFitsOnTwoPagesAndABookOnTwoAnEntry) {
  if (!ChromiumIsThere()) GTEST_SKIP() << "chromium is not installed";
  Scratch dir;
  Export(dir, {R"(--record="IOIOIO","010101","101010",0,0,6,0,0)"}, "six.html");
  const std::vector<std::string> six = PrintedPages(dir / "six.html", dir);
  EXPECT_LE(six.size(), 2u);
  // The line for the program closes the sheet, so finding it on the last page shows that the sheet
  // was printed to its end.
  EXPECT_NE(six.back().find("Pour le programme"), std::string::npos);

  WriteJournal(dir, 20);
  Export(dir, {"--entry=all"}, "carnet.html");
  const std::vector<std::string> book = PrintedPages(dir / "carnet.html", dir);
  std::vector<std::size_t> starts;
  for (int k = 20; k >= 1; --k) {
    const std::string heading = "Question " + std::to_string(k) + " ?";
    // Starts at 1 because page 0 holds the contents, which name each question too. The first later
    // page with the question is where its sheet begins.
    for (std::size_t p = 1; p < book.size(); ++p) {
      if (book[p].find(heading) != std::string::npos) {
        starts.push_back(p);
        break;
      }
    }
  }
  // Twenty hits mean that each entry was found after the contents. They were looked up newest
  // first, the order of the book, so the pages should rise.
  ASSERT_EQ(starts.size(), 20u) << "every sheet after the contents";
  for (int k = 20; k >= 1; --k)
    EXPECT_NE(book[0].find("Question " + std::to_string(k) + " ?"), std::string::npos);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    // A sheet runs to the start of the next one, the last to the end of the book: starts at pages
    // 1 and 3 give the first sheet two pages.
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : book.size();
    // Two sheets on the same page would give 0 here. Starts out of order would wrap round to a
    // huge unsigned number and fail the upper limit.
    EXPECT_GE(end - starts[i], 1u);
    EXPECT_LE(end - starts[i], 2u) << "sheet " << i + 1;
  }
}

}  // namespace
}  // namespace zorvan

namespace zorvan {
namespace {

// A character font of the folder's own, as the screens take it: its own table's text, or no
// text at all without one, never the built-in set's.
TEST(SheetCharacters, AFontOfTheFolderTakesOnlyItsOwnTable) {
  Scratch dir;
  const std::string data = std::string(ZORVAN_SOURCE_DIR) + "/data/";
  std::filesystem::copy_file(data + "JL002.FNT", dir / "JL002.FNT");
  const std::string record = R"(--record="111111","111111","111111",0,0,0,0,0)";
  // Exports afresh at each call, so the second call sees the table written in between.
  auto character = [&] {
    const HtmlTree tree(Export(dir, {record}, "fiche.html"));
    const GumboNode* names =
        One(HtmlTree::ByClass(One(HtmlTree::ByClass(tree.root(), "primary"), "primary"), "names"),
            "names");
    const auto characters = HtmlTree::ByClass(names, "character");
    // Without such an element the answer is empty. The text is returned as a string because the
    // tree is destroyed with the lambda's scope.
    return characters.empty() ? std::string() : HtmlTree::Text(characters[0]);
  };
  // The folder has the font but no table yet, so no character may be shown.
  EXPECT_EQ(character(), "");
  road::WriteWhole(dir / "JL002.GTX", "A\tcharacter\t健\tJian\n");
  EXPECT_EQ(character(), "健");
}

}  // namespace
}  // namespace zorvan
