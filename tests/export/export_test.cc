// SPDX-License-Identifier: GPL-3.0-or-later
// `zorvan --export --export-screens` through the real command: the sheet's appendix of screens
// read by an HTML parser and drawn by a browser, the text file, and the ways the export
// refuses, each leaving nothing behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <regex>

#include "console/lines.h"
#include "journal/journal.h"
#include "tests/app/command_runner.h"
#include "tests/casting/road.h"

namespace zorvan {
namespace {

using road::Json;
using road::Rows;
using road::RunTrace;
using road::Scratch;
using testing::CommandResult;
using testing::RunCommand;

const std::string kQuestion = "Où irai-je \"demain\", à l'été ?";
const std::string kStoredQuestion = "Où irai-je «demain», à l'été ?";

// A screen of a reading as the headless console recorded it.
struct ExpectedScreen {
  int mode = 0;
  Rows rows;
};

std::string Trimmed(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// The folder of a suite with two consultations in its journal: a cast by the stalks (read with
// the number of change accepted) and a construction.
class Exported : public ::testing::Test {
 protected:
  void SetUp() override {
    suite_.Zorvan("PALVIN1", "O2z" + kQuestion + "{Enter}abcdefzxOz",
                  {"--clock=2004-03-14T09:05:41"});
    suite_.Zorvan("BASTIK2", "I{Enter}1{Enter}0{Enter}O{Enter}0{Enter}1{Enter}zOz",
                  {"--clock=2004-03-17T14:30:00"});
    journal_ = ParseJournal(road::ReadWhole(suite_ / "carnet.dat"));
    ASSERT_EQ(journal_.entries.size(), 2u);
    std::filesystem::create_directory(docs());
  }

  std::filesystem::path docs() const { return suite_ / "docs"; }

  CommandResult Export(std::vector<std::string> args) const {
    args.insert(args.begin(), "--dir=" + suite_.dir().string());
    return RunCommand(ZORVAN_BINARY, args, run_.dir());
  }

  // The reading of entry n run on the headless console: its screens up to its hand-over.
  std::vector<ExpectedScreen> ReadingOf(const JournalEntry& entry) const {
    const std::string program = entry.kind == EntryKind::kCast ? "LUMERA1" : "LUMERA2";
    const RunTrace run = run_.ZorvanOn(suite_.dir(), program, std::string(60, 'k'),
                                       {"--record=" + RecordText(entry.record)});
    std::vector<ExpectedScreen> screens;
    for (const Json& event : run.events) {
      if (event["ev"].String() == "handover") break;
      if (event["ev"].String() != "screen") continue;
      ExpectedScreen screen;
      screen.mode = static_cast<int>(event["mode"].Number());
      for (const Json& row : event["rows"].Items()) screen.rows.push_back(Trimmed(row.String()));
      screens.push_back(screen);
    }
    return screens;
  }

  static std::vector<int> CitedPages(const std::vector<ExpectedScreen>& screens) {
    std::vector<int> pages;
    const std::regex citation(R"((?:\( Page|p\.) *([0-9]+))");
    for (const ExpectedScreen& screen : screens) {
      std::string text;
      for (const std::string& row : screen.rows) text += row + " ";
      for (std::sregex_iterator it(text.begin(), text.end(), citation), end; it != end; ++it) {
        const int page = std::stoi((*it)[1].str());
        if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
      }
    }
    return pages;
  }

  std::vector<std::string> DocsNames() const {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(docs())) {
      names.push_back(file.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  Scratch suite_;
  Scratch run_;
  Journal journal_;
};

Json ReadPage(const std::filesystem::path& page, const std::filesystem::path& dir) {
  const CommandResult read = RunCommand(
      "/usr/bin/python3",
      {std::string(ZORVAN_SOURCE_DIR) + "/tests/export/read_page.py", page.string()}, dir);
  if (read.status != 0) throw std::runtime_error("read_page.py: " + read.err);
  return testing::ParseJson(read.out);
}

TEST_F(Exported, ThePageHoldsTheConsultationAndEveryScreen) {
  const std::filesystem::path page = docs() / "premier.html";
  const CommandResult result =
      Export({"--export=" + page.string(), "--entry=1", "--export-screens"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const Json parsed = ReadPage(page, run_.dir());
  EXPECT_TRUE(parsed["errors"].Items().empty()) << parsed["errors"][0].String();
  EXPECT_TRUE(parsed["outside"].Items().empty()) << "nothing outside the page";

  std::vector<std::string> heading;
  for (const Json& line : parsed["heading"].Items()) heading.push_back(line.String());
  ASSERT_GE(heading.size(), 3u);
  EXPECT_EQ(heading[0], "Tirage n° 1 du carnet");
  EXPECT_EQ(heading[1], "Le 14-03-04, 9 heures 5'");
  EXPECT_EQ(heading[2], "Méthode des BAGUETTES ET Traits Vieux mutables");
  EXPECT_EQ(parsed["title"].String(), "ZORVAN : " + kStoredQuestion + ", Le 14-03-04, 9 heures 5'");

  const std::vector<ExpectedScreen> expected = ReadingOf(journal_.entries[0]);
  const Json::Array& screens = parsed["screens"].Items();
  ASSERT_EQ(screens.size(), expected.size());
  int graphics = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("screen " + std::to_string(i + 1));
    const Json& screen = screens[i];
    const bool is_graphics = expected[i].mode == 9;
    EXPECT_EQ(screen["kind"].String(), is_graphics ? "graphics" : "text");
    const std::string text = screen["text"].String();
    // Every row of the screen, in its place: each one where the one before it ended.
    std::size_t at = 0;
    for (const std::string& row : expected[i].rows) {
      if (row.find_first_not_of(' ') == std::string::npos) continue;
      const std::size_t found = text.find(row, at);
      ASSERT_NE(found, std::string::npos) << "row \"" << row << "\" in\n" << text;
      at = found + row.size();
    }
    const Json::Array& images = screen["images"].Items();
    if (is_graphics) {
      ++graphics;
      // The picture once: its rows are the image's alternative, not text beside it again.
      const std::string visible = screen["visible"].String();
      for (const std::string& row : expected[i].rows) {
        if (row.size() > 20) {
          EXPECT_EQ(visible.find(row), std::string::npos) << row;
        }
      }
      ASSERT_EQ(images.size(), 1u);
      EXPECT_TRUE(images[0]["png"].Bool());
      EXPECT_EQ(images[0]["width"].Number(), 640);
      EXPECT_EQ(images[0]["height"].Number(), 350);
      // The characters and figures the screen draws, as characters.
      EXPECT_FALSE(screen["glyphs"].Items().empty());
    } else {
      EXPECT_TRUE(images.empty());
    }
  }
  EXPECT_GE(graphics, 5);

  const std::vector<int> cited = CitedPages(expected);
  ASSERT_FALSE(cited.empty());
  const Json::Array& pages = parsed["pages"].Items();
  // Each cited page, then the pages that carry on its hexagram, which open on no heading.
  std::size_t at = 0;
  for (const int cited_page : cited) {
    ASSERT_LT(at, pages.size());
    EXPECT_EQ(pages[at]["heading"].String(), "Page " + std::to_string(cited_page));
    // The book's own footer of that page.
    EXPECT_NE(pages[at]["text"].String().find("- " + std::to_string(cited_page) + " -"),
              std::string::npos);
    ++at;
    for (int next = cited_page + 1;
         at < pages.size() && pages[at]["heading"].String() == "Page " + std::to_string(next);
         ++next, ++at) {
      EXPECT_FALSE(pages[at]["text"].String().starts_with("  ═")) << next;
    }
  }
  EXPECT_EQ(at, pages.size());
  EXPECT_EQ(DocsNames(), std::vector<std::string>{"premier.html"});
}

// The newest entry by default and by -1; the text file, plain UTF-8 with no control byte.
TEST_F(Exported, TheTextFileHoldsTheSameInPlainUtf8) {
  const std::filesystem::path text_file = docs() / "dernier.txt";
  ASSERT_EQ(Export({"--export=" + text_file.string(), "--export-screens"}).status, 0);
  const std::string text = road::ReadWhole(text_file);
  ASSERT_EQ(Export({"--export=" + text_file.string(), "--entry=-1", "--export-screens"}).status, 0);
  EXPECT_EQ(road::ReadWhole(text_file), text);
  EXPECT_TRUE(
      text.starts_with("Construction d'un hexagramme\n============================\n"
                       "Construction n° 2 du carnet\nLe 17-03-04, 14 heures 30'\n"))
      << text.substr(0, 200);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    ASSERT_TRUE(byte >= 0x20 || byte == '\n') << "control byte " << int{byte} << " at " << i;
    ASSERT_NE(byte, 0x7F);
    // No C1 control either: U+0080 to U+009F are C2 80 to C2 9F.
    if (byte == 0xC2 && i + 1 < text.size()) {
      ASSERT_FALSE(static_cast<unsigned char>(text[i + 1]) < 0xA0) << "at " << i;
    }
  }
  // Valid UTF-8 throughout.
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    ASSERT_TRUE(lead < 0x80 || (lead >= 0xC2 && lead <= 0xF4)) << "at " << i;
    for (std::size_t k = 1; k < length; ++k) {
      ASSERT_EQ(static_cast<unsigned char>(text[i + k]) & 0xC0, 0x80) << "at " << i;
    }
    i += length;
  }
  const std::vector<ExpectedScreen> expected = ReadingOf(journal_.entries[1]);
  std::size_t at = 0;
  for (const ExpectedScreen& screen : expected) {
    for (const std::string& row : screen.rows) {
      if (row.empty()) continue;
      const std::size_t found = text.find(row + "\n", at);
      ASSERT_NE(found, std::string::npos) << row;
      at = found + row.size();
    }
  }
  for (const int page : CitedPages(expected)) {
    EXPECT_NE(text.find("════ Le Livre, page " + std::to_string(page) + " ════\n"),
              std::string::npos);
  }
  // The construction's hexagram, I 1 0 O 0 1: number 41 of the received order, Sun, with its
  // figure drawn with characters, the top line first, and its character.
  EXPECT_NE(
      text.find("  ䷨ hexagramme 41, Sun, la diminution, de bas en haut : yang, yang, yin, yin,\n"
                "      yin, yang\n     ▀▀▀▀▀▀▀▀▀\n     ▀▀▀   ▀▀▀\n     ▀▀▀   ▀▀▀\n"),
      std::string::npos);
  EXPECT_NE(text.find("\n  損 Sun\n"), std::string::npos);
  // Its figure is drawn in two glyphs, told once.
  EXPECT_EQ(text.find("  ䷨\n"), std::string::npos);
}

bool RunningAsRoot() { return geteuid() == 0; }

CommandResult Chromium(const std::vector<std::string>& what, const Scratch& scratch) {
  Scratch profile;
  std::vector<std::string> args = {"--headless",
                                   "--disable-gpu",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--user-data-dir=" + profile.dir().string()};
  if (RunningAsRoot()) args.push_back("--no-sandbox");
  args.insert(args.end(), what.begin(), what.end());
  return RunCommand("/usr/bin/chromium", args, scratch.dir());
}

// The share of a PNG's pixels in one colour, by ImageMagick.
double ShareOfColour(const std::filesystem::path& png, const std::string& colour,
                     const Scratch& scratch) {
  const CommandResult result =
      RunCommand("/usr/bin/convert",
                 {png.string(), "-fill", "white", "+opaque", colour, "-fill", "black", "-opaque",
                  colour, "-negate", "-format", "%[fx:mean]", "info:"},
                 scratch.dir());
  return std::stod(result.out.empty() ? "0" : result.out);
}

// Drawn by a real browser and printed on A4: the sheet's pages, then one for each screen and
// one for each page of the book, the text screens in the EGA blue, the graphics ones as their
// image.
TEST_F(Exported, ABrowserPrintsAScreenAPage) {
  if (!std::filesystem::exists("/usr/bin/chromium")) GTEST_SKIP() << "chromium is not installed";
  const std::filesystem::path sheet = docs() / "fiche.html";
  ASSERT_EQ(Export({"--export=" + sheet.string(), "--entry=1"}).status, 0);
  const std::filesystem::path sheet_pdf = run_ / "fiche.pdf";
  Chromium({"--no-pdf-header-footer", "--print-to-pdf=" + sheet_pdf.string(),
            "file://" + sheet.string()},
           run_);
  const CommandResult sheet_info = RunCommand("/usr/bin/pdfinfo", {sheet_pdf.string()}, run_.dir());
  const std::size_t at = sheet_info.out.find("Pages:");
  ASSERT_NE(at, std::string::npos) << sheet_info.err;
  const int sheet_pages = std::stoi(sheet_info.out.substr(at + 6));

  const std::filesystem::path page = docs() / "premier.html";
  ASSERT_EQ(Export({"--export=" + page.string(), "--entry=1", "--export-screens"}).status, 0);
  const Json parsed = ReadPage(page, run_.dir());
  const std::size_t screens = parsed["screens"].Items().size();
  const std::size_t book_pages = parsed["pages"].Items().size();

  const std::filesystem::path pdf = run_ / "premier.pdf";
  const CommandResult printed = Chromium(
      {"--no-pdf-header-footer", "--print-to-pdf=" + pdf.string(), "file://" + page.string()},
      run_);
  ASSERT_TRUE(std::filesystem::exists(pdf)) << printed.err;
  const CommandResult info = RunCommand("/usr/bin/pdfinfo", {pdf.string()}, run_.dir());
  EXPECT_NE(info.out.find("Pages:           " + std::to_string(sheet_pages + screens + book_pages) +
                          "\n"),
            std::string::npos)
      << info.out;
  EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;

  // After the sheet, the first screen, a text screen, then the trigram character screen.
  const std::string first = std::to_string(sheet_pages + 1);
  const std::string second = std::to_string(sheet_pages + 2);
  const CommandResult shots =
      RunCommand("/usr/bin/pdftoppm",
                 {"-r", "40", "-f", first, "-l", second, "-png", pdf.string(), "page"}, run_.dir());
  ASSERT_EQ(shots.status, 0) << shots.err;
  EXPECT_GT(ShareOfColour(run_ / ("page-0" + first + ".png"), "#0000AA", run_), 0.15);
  EXPECT_GT(ShareOfColour(run_ / ("page-0" + second + ".png"), "#000000", run_), 0.10);

  // On the screen, the first text screen stands on the EGA blue as the console shows it.
  const std::filesystem::path shot = run_ / "shot.png";
  Chromium({"--window-size=1000,1400", "--screenshot=" + shot.string(),
            "file://" + page.string() + "#consultation-1-ecran-1"},
           run_);
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(ShareOfColour(shot, "#0000AA", run_), 0.15);
}

// Runs the export with a limit on the size of the files it writes, as a full disk would stop
// it midway.
int ExportWithFileLimit(const std::vector<std::string>& options, rlim_t bytes) {
  std::vector<std::string> args = {ZORVAN_BINARY};
  args.insert(args.end(), options.begin(), options.end());
  return testing::RunChild(args, {.in_child = testing::FileSizeLimit(bytes)});
}

// Each refusal: one line saying what is wrong, the status of the command's other errors, and
// the folder as it was (a document already there untouched, no temporary file).
TEST_F(Exported, WhatCannotBeWrittenLeavesNothingBehind) {
  const std::string kept = "<p>une lecture d'avant</p>\n";
  road::WriteWhole(docs() / "lecture.html", kept);
  std::filesystem::create_directory(docs() / "dossier.html");
  const std::string page = (docs() / "lecture.html").string();
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"--export=" + (docs() / "lecture.pdf").string()}, 1, "must end in .html or .txt"},
      {{"--export=" + page, "--entry=0"}, 1, "is not an entry number"},
      {{"--export=" + page, "--entry=deux"}, 1, "is not an entry number"},
      {{"--export=" + page, "--entry=3"}, 2, "the journal carnet.dat holds 2 entries"},
      {{"--export=" + page, "--entry=-3"}, 2, "the journal carnet.dat holds 2 entries"},
      {{"--export=" + page, "--entry=3..1"}, 1, "is not a range of entries"},
      {{"--export=" + page, "--entry=0..2"}, 1, "is not a range of entries"},
      {{"--export=" + page, "--entry=1..x"}, 1, "is not a range of entries"},
      {{"--export=" + page, "--entry=1..3"}, 2, "the journal carnet.dat holds 2 entries"},
      {{"--export=" + page, "--since=2004-02-30"}, 1, "is not a day YYYY-MM-DD"},
      {{"--export=" + page, "--since=14-03-2004"}, 1, "is not a day YYYY-MM-DD"},
      {{"--export=" + page, "--since=2004-03-18"}, 2, "none of them since 2004-03-18"},
      {{"--export=" + page, "--since=2004-03-01", "--entry=1"}, 1, "not with one entry"},
      {{"--export=" + page, "--entry=all", "--entry=1"}, 1, "give --entry once"},
      {{"--since=2004-03-01"}, 1, "--since goes with --export"},
      {{"--export=" + page, "--entry=all", "--record=\"111111\",\"111111\",\"111111\",0,0,0,0,0"},
       1,
       "not with a book of entries"},
      {{"--export-screens"}, 1, "--export-screens goes with --export"},
      {{"--entry=1"}, 1, "--entry goes with --export"},
      {{"--export=" + page, "LUMERA1"}, 1, "--export runs no program"},
      {{"--export=" + (docs() / "absent" / "lecture.html").string()}, 2, "cannot write"},
      {{"--export=" + (docs() / "dossier.html").string()}, 2, "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
    const CommandResult result = Export(c.args);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_TRUE(result.err.starts_with("zorvan: ")) << result.err;
    EXPECT_EQ(road::ReadWhole(docs() / "lecture.html"), kept);
    EXPECT_EQ(DocsNames(), (std::vector<std::string>{"dossier.html", "lecture.html"}));
  }
  // A write stopped midway by the limit on file size.
  EXPECT_EQ(ExportWithFileLimit({"--dir=" + suite_.dir().string(), "--export=" + page}, 2000), 2);
  EXPECT_EQ(ExportWithFileLimit(
                {"--dir=" + suite_.dir().string(), "--export=" + page, "--entry=all"}, 4000),
            2);
  EXPECT_EQ(road::ReadWhole(docs() / "lecture.html"), kept);
  EXPECT_EQ(DocsNames(), (std::vector<std::string>{"dossier.html", "lecture.html"}));
}

TEST(ExportRoad, NothingToWriteOutIsSaid) {
  Scratch empty;
  const CommandResult result =
      RunCommand(ZORVAN_BINARY, {"--dir=.", "--export=lecture.txt"}, empty.dir());
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("neither carnet.dat nor session.dat holds one"), std::string::npos)
      << result.err;
  EXPECT_FALSE(std::filesystem::exists(empty / "lecture.txt"));
}

// An older installation's session.dat, or a record given, is written out as well.
TEST(ExportRoad, TheLastCastOfSessionDatOrARecordGiven) {
  Scratch scratch;
  road::WriteWhole(scratch / "session.dat",
                   "\"I10O01\",\" Le 14-03-04, 9 heures 5'\",\"Partir ?\"\r\n");
  ASSERT_EQ(RunCommand(ZORVAN_BINARY, {"--dir=.", "--export=a.txt"}, scratch.dir()).status, 0);
  EXPECT_TRUE(road::ReadWhole(scratch / "a.txt")
                  .starts_with("Partir ?\n========\nTirage\nLe 14-03-04, 9 heures 5'\n"));
  ASSERT_EQ(RunCommand(ZORVAN_BINARY,
                       {"--dir=.", "--export=b.txt",
                        "--record=\"111111\",\"111111\",\"111111\",0,0,0,0,0"},
                       scratch.dir())
                .status,
            0);
  const std::string text = road::ReadWhole(scratch / "b.txt");
  EXPECT_NE(text.find("Enregistrement\n"), std::string::npos);
  EXPECT_NE(text.find("\n乾  1. Qian, le créateur\n"), std::string::npos);
}

// A line that the screens shorten to fit their rows (42.2 without the giver of the tortoise)
// stands on the sheet as the reading shows it, and whole on the book's page the reading cites.
TEST(ExportRoad, TheSheetGivesALineAsTheScreensAndTheBookPageWhole) {
  Scratch scratch;
  ASSERT_EQ(RunCommand(ZORVAN_BINARY,
                       {"--dir=.", "--export=a.txt", "--export-screens",
                        "--record=\"1O0011\",\"110011\",\"100011\",0,0,0,0,0"},
                       scratch.dir())
                .status,
            0);
  const std::string text = road::ReadWhole(scratch / "a.txt");
  const std::size_t book = text.find("════ Le Livre, page ");
  ASSERT_NE(book, std::string::npos);
  const std::string sheet = text.substr(0, book);
  EXPECT_NE(sheet.find("Un Yin mutable (un SIX) en 2 : Tortue de grand prix, nul ne s'y oppose"),
            std::string::npos)
      << sheet;
  EXPECT_EQ(sheet.find("Enrichi d'une tortue"), std::string::npos);
  // The book binds the colon to its word with a no-break space.
  EXPECT_NE(text.find("     Six à la deuxième place\u00A0: enrichi d'une tortue de grand prix, nul "
                      "ne\n",
                      book),
            std::string::npos);
}

// A journal edited by hand can hold any byte in a question or a note: the page stays one an
// HTML parser reads without error, the text file holds no control byte.
TEST(ExportRoad, ControlBytesOfAJournalEditedByHandAreNotWrittenOut) {
  Scratch scratch;
  using namespace std::string_literals;
  const std::string question = "Qu\0e\x1b\x07l ?\x7f"s;
  road::WriteWhole(scratch / "carnet.dat",
                   "\"tirage\",\" Le 14-03-04, 9 heures 5'\",\"" + question +
                       "\",\"011I01\",2,\"011I01\",\"011001\",\"011101\",0,0,0,0,0\r\n"
                       "\"note\",1,\"n\0o\x1ft\"\r\n"s);
  for (const std::string name : {"a.html", "a.txt"}) {
    SCOPED_TRACE(name);
    for (const std::string entry : {"1", "all"}) {
      SCOPED_TRACE(entry);
      const CommandResult result = RunCommand(
          ZORVAN_BINARY, {"--dir=.", "--export=" + name, "--entry=" + entry}, scratch.dir());
      ASSERT_EQ(result.status, 0) << result.err;
      const std::string written = road::ReadWhole(scratch / name);
      for (const char c : written) {
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_TRUE(byte >= 0x20 || c == '\n' || (c == '\t' && name == "a.html"))
            << "byte " << int{byte} << " at " << written.find(c);
      }
      EXPECT_NE(written.find("Qu e"), std::string::npos);
      if (name == "a.html") {
        const Json parsed = ReadPage(scratch / name, scratch.dir());
        EXPECT_TRUE(parsed["errors"].Items().empty()) << parsed["errors"][0].String();
      }
    }
  }
}

}  // namespace
}  // namespace zorvan
