// SPDX-License-Identifier: GPL-3.0-or-later
// The reading sheet as `zorvan --export` writes it, read back by an HTML parser and as text:
// what it must hold for each kind of record, what it must not, and the journal as a book.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wchar.h>

#include <clocale>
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

struct RecordCase {
  const char* what;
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

void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.what << ": " << c.record; }

// The second and third texts of a record: its mutated and primary digits.
std::pair<std::string, std::string> DigitsOf(const std::string& record) {
  return {record.substr(10, 6), record.substr(19, 6)};
}

std::string Export(const Scratch& dir, const std::vector<std::string>& args,
                   const std::string& file) {
  std::vector<std::string> all = {"--dir=" + dir.dir().string(), "--export=" + file};
  all.insert(all.end(), args.begin(), args.end());
  const CommandResult result = RunCommand(ZORVAN_BINARY, all, dir.dir());
  if (result.status != 0) throw std::runtime_error("zorvan: " + result.err);
  return road::ReadWhole(dir / file);
}

const GumboNode* One(const std::vector<const GumboNode*>& nodes, const std::string& what) {
  if (nodes.size() != 1) {
    throw std::runtime_error(what + ": " + std::to_string(nodes.size()) + " found");
  }
  return nodes.front();
}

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
  std::mbstate_t state{};
  std::size_t columns = 0;
  const char* at = line.data();
  const char* end = line.data() + line.size();
  while (at < end) {
    wchar_t wide = 0;
    const std::size_t used = std::mbrtowc(&wide, at, end - at, &state);
    if (used == 0 || used > static_cast<std::size_t>(end - at)) return 1000;
    const int width = ::wcwidth(wide);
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

TEST_P(SheetOfRecord, HoldsTheTextsOfTheRecordAndNothingOfTheScreens) {
  const RecordCase& c = GetParam();
  Scratch dir;
  const std::string record = c.record;
  const auto [mutated, primary_digits] = DigitsOf(record);
  const DataHexagram primary = testing::HexagramOfDigits(primary_digits);
  const std::string html = Export(dir, {"--record=" + record}, "fiche.html");
  const HtmlTree tree(html);
  const GumboNode* sheet = One(HtmlTree::ByClass(tree.root(), "sheet", "article"), "sheet");
  EXPECT_EQ(TextOfClass(sheet, "question"), "Lecture d'un enregistrement donné");

  const GumboNode* first = One(HtmlTree::ByClass(sheet, "primary", "section"), "primary");
  ExpectNames(first, primary);
  EXPECT_EQ(TextOfClass(first, "judgement"), "Jugement : " + primary.judgement);
  EXPECT_EQ(TextOfClass(first, "image"), "Image : " + primary.image);
  EXPECT_EQ(TextOfClass(first, "commentary"), primary.commentary);
  EXPECT_TRUE(primary.commentary.starts_with("Notre glose\u00a0: ")) << "the editors' mark";
  EXPECT_EQ(HtmlTree::ByTag(first, "svg").size(), 1u) << "the figure drawn";

  std::set<int> positions;
  for (const GumboNode* line : HtmlTree::ByClass(sheet, "line", "p")) {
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
  if (*c.says != '\0') EXPECT_NE(all.find(c.says), std::string::npos) << c.says;

  const auto seconds = HtmlTree::ByClass(sheet, "second", "section");
  ASSERT_EQ(seconds.size(), c.changes ? 1u : 0u);
  if (c.changes) {
    const DataHexagram second = testing::HexagramOfDigits(mutated);
    ExpectNames(seconds[0], second);
    EXPECT_EQ(TextOfClass(seconds[0], "judgement"), "Jugement : " + second.judgement);
    EXPECT_EQ(TextOfClass(seconds[0], "image"), "Image : " + second.image);
  }
  EXPECT_EQ(HtmlTree::ByClass(sheet, "derived-hexagram").size(), 2u);

  EXPECT_FALSE(HoldsKeyPrompt(all));
  EXPECT_EQ(HtmlTree::ByTag(tree.root(), "img").size(), 0u) << "no screen";
  // The record once, in the line for the program that ends the sheet.
  const std::string record_html = testing::ShellQuoted(record);
  std::size_t count = 0;
  for (std::size_t at = 0; (at = all.find(record, at)) != std::string::npos; ++at) ++count;
  EXPECT_EQ(count, 1u);
  const GumboNode* program = One(HtmlTree::ByClass(sheet, "record"), "record");
  EXPECT_EQ(HtmlTree::Text(program),
            "Pour le programme : zorvan --record='" + record + "' LUMERA1");
  const GumboVector& children = sheet->v.element.children;
  const GumboNode* last = nullptr;
  for (unsigned i = 0; i < children.length; ++i) {
    const auto* child = static_cast<const GumboNode*>(children.data[i]);
    if (child->type == GUMBO_NODE_ELEMENT) last = child;
  }
  EXPECT_EQ(last, program) << "the record ends the sheet";

  // The text form: the same texts, plain, in 80 columns.
  const std::string text = Export(dir, {"--record=" + record}, "fiche.txt");
  std::setlocale(LC_CTYPE, "C.UTF-8");
  std::istringstream lines(text);
  int row = 0;
  for (std::string line; std::getline(lines, line);) {
    ++row;
    EXPECT_LE(Columns(line), 80u) << "line " << row << ": " << line;
  }
  for (const unsigned char byte : text) {
    ASSERT_TRUE(byte >= 0x20 || byte == '\n') << "control byte " << int{byte};
    ASSERT_NE(byte, 0x7F);
  }
  const std::string flat = Squeezed(text);
  for (const std::string& words : {primary.judgement, primary.image, primary.commentary}) {
    EXPECT_NE(flat.find(words), std::string::npos) << words;
  }
  for (int p = 1; p <= 6; ++p) {
    EXPECT_EQ(flat.find(primary.lines[p - 1]) != std::string::npos, c.effective.contains(p))
        << "line " << p;
  }
  EXPECT_FALSE(HoldsKeyPrompt(text));
  count = 0;
  for (std::size_t at = 0; (at = text.find(record, at)) != std::string::npos; ++at) ++count;
  EXPECT_EQ(count, 1u);
  EXPECT_TRUE(text.ends_with("zorvan --record='" + record + "' LUMERA1\n"));
}

INSTANTIATE_TEST_SUITE_P(Records, SheetOfRecord, ::testing::ValuesIn(kRecords),
                         [](const auto& info) {
                           std::string name;
                           for (const char c : std::string(info.param.what)) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace zorvan
