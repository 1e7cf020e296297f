// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's lines written and read back, and what reading does with a journal that holds
// more or less than its entries.
#include <gtest/gtest.h>

#include "journal/journal.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::Cp437Of;
using zorvan::testing::Utf8Of;
using zorvan::testing::operator""_dos;

namespace zorvan {
namespace {

// Takes the digit strings of the record from the same codes as the entry, so the two agree; the
// reader skips a cast whose record holds other codes. Nothing is checked here, which lets later
// cases pass five codes or option 4 to get a line that must be refused. The number is left for the
// reader to give.
JournalEntry Cast(std::string question, const std::string& codes, int option) {
  JournalEntry entry;
  entry.kind = EntryKind::kCast;
  entry.stamp = " Le 14-03-04, 9 heures 5'";
  entry.question = std::move(question);
  entry.line_codes = codes;
  entry.casting_option = option;
  entry.record = RecordWithEveryLine(codes);
  return entry;
}

// Sets neither question nor casting option, which the line then shows as two empty quoted items.
JournalEntry Construction(HandoverRecord record) {
  JournalEntry entry;
  entry.kind = EntryKind::kConstruction;
  entry.stamp = " Le 25-12-26, 17 heures 12'";
  // Copied before the record is moved from on the next line; the other way round the codes could
  // be lost.
  entry.line_codes = record.LineCodes;
  entry.record = std::move(record);
  return entry;
}

// "0000OI" alone would give "000010" as its first digit string. Setting it to "000011", with the
// four numbers, makes a record that cannot be mistaken for the one derived from the codes, so a
// test can tell which of the two an entry holds.
HandoverRecord Accepted() {
  HandoverRecord record = RecordWithEveryLine("0000OI");
  record.MutatedDigits = "000011";
  record.MethodFlag = 1;
  record.ChangeNumber = 8;
  record.MutableCount = 2;
  record.EffectiveLine = 5;
  return record;
}

// Every line gets its CR LF, the last included, so a case that wants a torn end appends the
// fragment after this call.
std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Compared with literal text, not by reading back: a change made alike in writer and reader would
// pass the round trip but fail here.
TEST(JournalLine, TheFormatAPersonReads) {
  EXPECT_EQ(EntryLine(Cast("Partir, ou rester ?", "I10O01", 2)),
            "\"tirage\",\" Le 14-03-04, 9 heures 5'\",\"Partir, ou rester ?\",\"I10O01\",2,"
            "\"I10O01\",\"010101\",\"110001\",0,0,0,0,0");
  EXPECT_EQ(EntryLine(Construction(Accepted())),
            "\"construction\",\" Le 25-12-26, 17 heures 12'\",\"\",\"0000OI\",\"\","
            "\"0000OI\",\"000011\",\"000001\",1,8,2,5,0");
  // The 3 is the number of the entry read again; the eight record items follow, with no stamp or
  // question.
  EXPECT_EQ(ReadingAgainLine({3, Accepted()}),
            "\"lecture\",3,\"0000OI\",\"000011\",\"000001\",1,8,2,5,0");
}

TEST(JournalLine, EveryEntryReadsBackAsItWasWritten) {
  const JournalEntry entries[] = {
      Cast(Cp437Of("Où irai-je «demain», à l'été ?"), "I10O01", 0),
      Cast("", "OOOOOO", 3),
      Cast(std::string(70, 'x'), "111111", 1),
      Construction(Accepted()),
  };
  std::vector<std::string> lines;
  for (const JournalEntry& entry : entries) lines.push_back(EntryLine(entry));
  const Journal journal = ParseJournal(Lines(lines));
  ASSERT_EQ(journal.entries.size(), std::size(entries));
  EXPECT_TRUE(journal.skipped.empty());
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    JournalEntry expected = entries[i];
    // The entries were built without a number; the reader numbers them from 1 in file order, so
    // index 0 is expected as entry 1.
    expected.number = static_cast<int>(i) + 1;
    EXPECT_EQ(journal.entries[i], expected) << i;
  }
}

// A text that would end its item or its line is written so that the line still reads whole.
TEST(JournalLine, AQuoteOrALineEndInATextCannotBreakTheLine) {
  const Journal journal =
      ParseJournal(EntryLine(Cast("un \"mot\"\r\nsuite", "000000", 0)) + "\r\n");
  ASSERT_EQ(journal.entries.size(), 1u);
  // One blank stands for each byte replaced: the closing quote, CR and LF leave three blanks
  // before "suite", and the length is unchanged.
  EXPECT_EQ(journal.entries[0].question, "un  mot   suite");
}

TEST(Journal, AReadingAgainGivesItsEntryItsRecord) {
  const Journal journal =
      ParseJournal(Lines({EntryLine(Cast("a", "0000OI", 0)), EntryLine(Cast("b", "111111", 0)),
                          ReadingAgainLine({1, Accepted()})}));
  ASSERT_EQ(journal.entries.size(), 2u);
  // The line read again adds no entry of its own. It replaces the record of entry 1, which it may
  // do because both hold the codes "0000OI".
  EXPECT_EQ(journal.entries[0].record, Accepted());
  EXPECT_EQ(journal.entries[1].record, RecordWithEveryLine("111111"));
}

// The latest note of an entry is its note; an empty one takes it away; a note never changes
// what the entry's line holds.
TEST(Journal, TheLatestNoteOfAnEntryIsItsNote) {
  // These codes must be those of Accepted(), or the case with a reading again would have that line
  // skipped.
  const std::string a = EntryLine(Cast("a", "0000OI", 0));
  const std::string b = EntryLine(Cast("b", "111111", 0));
  const struct {
    const char* what;
    std::vector<std::string> lines;
    std::string first_note;
    std::string second_note;
  } cases[] = {
      {"no note", {a, b}, "", ""},
      {"one note", {a, b, NoteLine({1, Cp437Of("Été « calme »")})}, Cp437Of("Été « calme »"), ""},
      {"replaced", {a, b, NoteLine({2, "avant"}), NoteLine({2, "après"_dos})}, "", "après"_dos},
      {"removed", {a, NoteLine({1, "un mot"}), b, NoteLine({1, ""})}, "", ""},
      {"beside a reading again",
       {a, NoteLine({1, "x"}), ReadingAgainLine({1, Accepted()}), b},
       "x",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Journal journal = ParseJournal(Lines(c.lines));
    ASSERT_EQ(journal.entries.size(), 2u);
    EXPECT_TRUE(journal.skipped.empty());
    EXPECT_EQ(journal.entries[0].note, c.first_note);
    EXPECT_EQ(journal.entries[1].note, c.second_note);
    EXPECT_EQ(journal.entries[0].question, "a");
  }
  // A quote or a line end in a note cannot break its line; a longer note is cut to its bound.
  EXPECT_EQ(NoteLine({3, "a\"b\r\nc"}), "\"note\",3,\"a b  c\"");
  // Goes through both writer and reader, so it holds whichever of them cuts the text.
  EXPECT_EQ(ParseJournal(Lines({a, NoteLine({1, std::string(300, 'x')})})).entries[0].note,
            std::string(kLongestNote, 'x'));
}

TEST(Journal, LinesThatHoldNoEntryAreSkippedAndTold) {
  // Its codes differ from those of Accepted(), so a reading again that names entry 1 correctly is
  // still refused.
  const std::string good = EntryLine(Cast("a", "I10O01", 0));
  // Skipped lines are given by their place in the file, from 1. Two good lines and 30 bytes of a
  // third give two entries and {3}. A bad line costs only itself: the good lines after it are
  // still read.
  const struct {
    const char* what;
    std::string bytes;
    std::size_t entries;
    std::vector<int> skipped_lines;
  } cases[] = {
      {"a torn last line", Lines({good, good}) + good.substr(0, 30), 2, {3}},
      {"a foreign line in the middle", Lines({good, "# mes notes, à moi", good}), 2, {2}},
      {"a cast with five codes", Lines({good, EntryLine(Cast("a", "I10O0", 0)), good}), 2, {2}},
      {"a method out of range", Lines({EntryLine(Cast("a", "I10O01", 4)), good}), 1, {1}},
      {"a record of other codes",
       Lines({good,
              "\"tirage\",\"s\",\"q\",\"I10O01\",0,\"000000\",\"000000\",\"000000\",0,0,0,0,0"}),
       1,
       {2}},
      {"a record number out of range",
       Lines({"\"tirage\",\"s\",\"q\",\"000000\",0,\"000000\",\"000000\",\"000000\",0,20,0,0,0"}),
       0,
       {1}},
      {"an item too many", Lines({good + ",0", good}), 1, {1}},
      {"a stamp that is no quoted text",
       Lines({"\"tirage\",Le \"14\",\"q\",\"000000\",0,\"000000\",\"000000\",\"000000\",0,0,0,0,0",
              good}),
       1,
       {1}},
      {"a reading again of no entry", Lines({good, ReadingAgainLine({2, Accepted()})}), 1, {2}},
      {"a reading again of other codes", Lines({good, ReadingAgainLine({1, Accepted()})}), 1, {2}},
      {"bytes of every kind",
       Lines({good, std::string("\x01\xFF\"\x00,,\x1B[2J", 10), good}),
       2,
       {2}},
      {"a note of no entry", Lines({good, NoteLine({2, "mot"})}), 1, {2}},
      {"a note of an unquoted text", Lines({good, "\"note\",1,mot"}), 1, {2}},
      {"a note with no number", Lines({good, "\"note\",,\"mot\""}), 1, {2}},
      {"a note numbered past any entry", Lines({good, "\"note\",99999999999,\"mot\""}), 1, {2}},
      {"a UTF-8 byte-order mark before the first line",
       "\xEF\xBB\xBF" + Lines({good, good}),
       1,
       {1}},
      {"blank lines only pass", Lines({"", good, "   ", good}), 2, {}},
      {"LF line ends", good + "\n" + good + "\n", 2, {}},
      {"nothing", "", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Journal journal = ParseJournal(c.bytes);
    EXPECT_EQ(journal.entries.size(), c.entries);
    std::vector<int> lines;
    for (const SkippedLine& skipped : journal.skipped) lines.push_back(skipped.line);
    EXPECT_EQ(lines, c.skipped_lines);
    for (std::size_t i = 0; i < journal.entries.size(); ++i) {
      EXPECT_EQ(journal.entries[i].number, static_cast<int>(i) + 1);
    }
  }
}

TEST(Journal, TheNoticeFitsItsRow) {
  Journal one;
  one.skipped = {{4, "une ligne inachevée"_dos}};
  EXPECT_EQ(Utf8Of(SkippedNotice(one)), "  Carnet : ligne 4 passée, une ligne inachevée.");
  Journal many;
  // A hundred numbers of four digits, at six characters each with comma and blank, cannot fit in
  // 70, so the list has to be shortened.
  for (int line = 1000; line < 1100; ++line) many.skipped.push_back({line, "x"});
  const std::string notice = SkippedNotice(many);
  // The notice is in CP437, one byte a character, so its size is its width on the row.
  EXPECT_LE(notice.size(), 70u);
  EXPECT_EQ(Utf8Of(notice).substr(0, 30), "  Carnet : lignes 1000, 1001, ");
  EXPECT_EQ(SkippedNotice(Journal{}), "");
}

}  // namespace
}  // namespace zorvan
