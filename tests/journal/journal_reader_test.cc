// SPDX-License-Identifier: GPL-3.0-or-later
// The journal read a piece at a time gives what the journal read whole gives: the same entries
// under the same numbers, with their latest record and note, the same lines passed over; and
// the index kept beside a long journal is used while it matches the journal and made again when
// it does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>

#include "export/recording_device.h"
#include "journal/journal.h"
#include "journal/journal_reader.h"
#include "journal/question_words.h"
#include "tests/casting/road.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::Cp437Of;

namespace zorvan {
namespace {

JournalEntry Cast(int i) {
  JournalEntry entry;
  entry.kind = i % 7 == 3 ? EntryKind::kConstruction : EntryKind::kCast;
  entry.stamp = " Le 14-03-04, 9 heures 5'";
  const char* codes[] = {"I10O01", "000000", "111111", "OOIIO1"};
  entry.line_codes = codes[i % 4];
  if (entry.kind == EntryKind::kCast) {
    entry.question = Cp437Of("Question numéro " + std::to_string(i) + (i % 5 == 0 ? " été" : ""));
    entry.casting_option = i % 4;
  }
  entry.record = RecordWithEveryLine(entry.line_codes);
  return entry;
}

HandoverRecord Declined(const std::string& codes) {
  HandoverRecord record = RecordWithEveryLine(codes);
  record.MethodFlag = 1;
  record.ChangeNumber = 3;
  return record;
}

// A journal of count entries with, among them, readings again, notes, foreign and torn lines.
std::string MixedJournal(int count) {
  std::string bytes;
  std::mt19937 random(7);
  int entries = 0;
  for (int i = 0; i < count; ++i) {
    const JournalEntry entry = Cast(i);
    bytes += EntryLine(entry) + "\r\n";
    ++entries;
    const int n = 1 + static_cast<int>(random() % static_cast<unsigned>(entries));
    switch (random() % 16) {
      case 0:
        bytes += ReadingAgainLine({entries, Declined(entry.line_codes)}) + "\r\n";
        break;
      case 1:
        bytes += NoteLine({n, "note " + std::to_string(i)}) + "\r\n";
        break;
      case 2:
        bytes += "# une ligne d'un autre\r\n";
        break;
      case 3:
        bytes += ReadingAgainLine({n, Declined("OOOOOO")}) + "\r\n";  // other codes: passed over
        break;
      case 4:
        bytes += NoteLine({n, ""}) + "\r\n";
        break;
      default:
        break;
    }
  }
  return bytes;
}

// The journal's lines but its first and last hundred, in reverse order.
std::string Reordered(const std::string& journal) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < journal.size();) {
    const std::size_t end = journal.find('\n', at) + 1;
    lines.push_back(journal.substr(at, end - at));
    at = end;
  }
  std::reverse(lines.begin() + 100, lines.end() - 100);
  std::string bytes;
  for (const std::string& line : lines) bytes += line;
  return bytes;
}

// One question early in the journal some letters shorter, one late as many longer.
std::string Resized(std::string journal) {
  const std::size_t early = journal.find("Question num", journal.size() / 4);
  journal.erase(early, 20);
  const std::size_t late = journal.find("Question num", journal.size() * 3 / 4);
  journal.insert(late, "Une question plus longue ");
  journal.erase(late, 5);
  return journal;
}

class JournalReaderTest : public ::testing::Test {
 protected:
  Journal ReadWholly() {
    Console console(device_, ConsoleOptions{scratch_.dir()});
    return ReadJournal(console);
  }
  // Every entry as the reader gives it, and what it tells.
  struct Read {
    std::vector<JournalEntry> entries;
    std::vector<SkippedLine> skipped;
    std::string fault;
    int last_cast = 0;
  };
  // Each entry from its line alone; with its later lines (which reads to the journal's end) a
  // sample of them, the newest among them.
  Read ReadInPieces() {
    Console console(device_, ConsoleOptions{scratch_.dir()});
    JournalReader reader(console);
    Read read;
    for (int n = 1; n <= reader.count(); ++n) {
      const bool later = n % 97 == 1 || n + 20 > reader.count();
      auto entry = reader.Entry(n, later);
      EXPECT_TRUE(entry) << n;
      if (!entry) continue;
      if (!later) entry->number = -entry->number;  // its record and note not read
      read.entries.push_back(*entry);
    }
    read.skipped = reader.skipped();
    read.fault = reader.fault();
    read.last_cast = reader.last_cast();
    return read;
  }
  void ExpectTheSame(const Journal& whole, const Read& read) {
    ASSERT_EQ(read.entries.size(), whole.entries.size());
    for (std::size_t i = 0; i < whole.entries.size(); ++i) {
      JournalEntry expected = whole.entries[i];
      if (read.entries[i].number < 0) {
        expected.number = -expected.number;
        expected.record = RecordWithEveryLine(expected.line_codes);
        if (expected.kind == EntryKind::kConstruction) expected.record = read.entries[i].record;
        expected.note.clear();
      }
      ASSERT_EQ(read.entries[i], expected) << i;
    }
    const std::size_t kept = std::min(whole.skipped.size(), JournalReader::kKeptSkipped);
    ASSERT_EQ(read.skipped.size(), kept);
    for (std::size_t i = 0; i < kept; ++i) {
      EXPECT_EQ(read.skipped[i].line, whole.skipped[i].line) << i;
      EXPECT_EQ(read.skipped[i].fault, whole.skipped[i].fault) << i;
    }
    int last_cast = 0;
    for (const JournalEntry& entry : whole.entries) {
      if (entry.kind == EntryKind::kCast) last_cast = entry.number;
    }
    EXPECT_EQ(read.last_cast, last_cast);
  }

  road::Scratch scratch_;
  RecordingDevice device_;
};

TEST_F(JournalReaderTest, InPiecesAsWhole) {
  // Short (read at once), across marks, and long enough to be indexed on the disk.
  for (const int count : {0, 1, 5, JournalReader::kStride, JournalReader::kStride + 1, 9000}) {
    SCOPED_TRACE(count);
    std::filesystem::remove(scratch_ / "carnet.idx");
    road::WriteWhole(scratch_ / "carnet.dat", MixedJournal(count) + "\"tirage\",\" Le 1");
    const Journal whole = ReadWholly();
    ExpectTheSame(whole, ReadInPieces());
    EXPECT_EQ(std::filesystem::exists(scratch_ / "carnet.idx"),
              std::filesystem::file_size(scratch_ / "carnet.dat") >= JournalReader::kIndexedFrom);
    // The second reading, through the index, the same.
    ExpectTheSame(whole, ReadInPieces());
  }
}

TEST_F(JournalReaderTest, TheIndexFollowsItsJournalOrIsMadeAgain) {
  const std::string start = MixedJournal(9000);
  road::WriteWhole(scratch_ / "carnet.dat", start);
  ReadInPieces();
  ASSERT_TRUE(std::filesystem::exists(scratch_ / "carnet.idx"));
  const std::string first_index = road::ReadWhole(scratch_ / "carnet.idx");
  const struct {
    const char* what;
    std::string journal;
    std::string index;  // empty: as the last reading left it
  } cases[] = {
      {"lines added", start + EntryLine(Cast(3)) + "\r\n" + NoteLine({9001, "fin"}) + "\r\n", ""},
      {"the journal edited at its start", "#" + start.substr(1), first_index},
      {"the journal cut short", start.substr(0, start.size() / 2 + 17), first_index},
      {"the journal replaced by a shorter one", MixedJournal(20), first_index},
      {"a damaged index", start, first_index.substr(0, first_index.size() / 2) + "M x y\r\n"},
      {"a mark out of its place", start,
       first_index.substr(0, first_index.size() - 35) + "0000000000000000 0000000000000001\r\n"},
      {"an index of another journal", MixedJournal(9100), first_index},
      {"no index", start, "-"},
      // The same length, the same first and last bytes, the lines between in another order.
      {"lines reordered in the middle", Reordered(start), first_index},
      {"the same length, one question longer, one shorter", Resized(start), first_index},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    road::WriteWhole(scratch_ / "carnet.dat", c.journal);
    if (c.index == "-") {
      std::filesystem::remove(scratch_ / "carnet.idx");
    } else if (!c.index.empty()) {
      road::WriteWhole(scratch_ / "carnet.idx", c.index);
    }
    ExpectTheSame(ReadWholly(), ReadInPieces());
  }
}

// Many entries with their later lines, read in one pass, are each what it is read alone.
TEST_F(JournalReaderTest, ManyEntriesWithTheirLaterLinesAsEachAlone) {
  // A note and a reading again of entry 3 before its line: no later line of it.
  road::WriteWhole(scratch_ / "carnet.dat",
                   EntryLine(Cast(0)) + "\r\n" + NoteLine({3, "avant"}) + "\r\n" +
                       ReadingAgainLine({3, Declined(Cast(2).line_codes)}) + "\r\n" +
                       MixedJournal(700));
  Console console(device_, ConsoleOptions{scratch_.dir()});
  JournalReader reader(console);
  ASSERT_EQ(reader.count(), 701);
  std::vector<int> every(701);
  std::iota(every.begin(), every.end(), 1);
  const std::vector<int> cases[] = {every, {3}, {1, 2, 257, 258, 600, 701}, {}, {700, 701}};
  for (const std::vector<int>& numbers : cases) {
    SCOPED_TRACE(numbers.size());
    const std::vector<JournalEntry> entries = reader.EntriesWithLaterLines(numbers);
    ASSERT_EQ(entries.size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      ASSERT_EQ(entries[i], reader.Entry(numbers[i], /*with_later_lines=*/true)) << numbers[i];
    }
  }
  for (const std::vector<int>& numbers : {std::vector<int>{0}, {702}, {5, 4}, {6, 6}}) {
    EXPECT_TRUE(reader.EntriesWithLaterLines(numbers).empty()) << numbers.front();
  }
}

TEST_F(JournalReaderTest, FindsTheQuestionsThatHoldTheWords) {
  road::WriteWhole(scratch_ / "carnet.dat", MixedJournal(40));
  Console console(device_, ConsoleOptions{scratch_.dir()});
  JournalReader reader(console);
  // "Question numéro 10 été": words typed without case or accents, the last one begun.
  const struct {
    std::string words;
    std::vector<int> numbers;
  } cases[] = {
      {"ETE 1", {16}},  // 11 is a construction
      {Cp437Of("numÉro 35"), {36}},
      {"  ", {}},
      {"quest 2 et", {21, 26}},
      {"nothing", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    std::vector<int> expected = c.numbers;
    if (c.words == "  ") {
      for (int n = 1; n <= reader.count(); ++n) expected.push_back(n);
    }
    std::vector<int> found;
    reader.Matching(c.words, [&](int n) { found.push_back(n); });
    EXPECT_EQ(found, expected);
  }
  EXPECT_EQ(QuestionWords(Cp437Of("L'Été, ÇA ? ÿ-æ")),
            (std::vector<std::string>{"l", "ete", "ca", "y", "ae"}));
}

// Across many stretches, some with damaged entries among them (counted by parsing), the search
// numbers the entries as the journal read whole does.
TEST_F(JournalReaderTest, TheSearchNumbersAsTheWholeJournalDoes) {
  std::string bytes;
  const std::string journal = MixedJournal(3000);
  std::size_t at = 0;
  for (int line = 0; at < journal.size(); ++line) {
    const std::size_t end = journal.find('\n', at) + 1;
    bytes += journal.substr(at, end - at);
    at = end;
    if (line % 700 == 5) bytes += "\"tirage\",\"une entrée abîmée\",\"été 1\"\r\n";
  }
  road::WriteWhole(scratch_ / "carnet.dat", bytes);
  const Journal whole = ReadWholly();
  Console console(device_, ConsoleOptions{scratch_.dir()});
  JournalReader reader(console);
  for (const std::string words : {"ete", "numero 2 ete", "1", "question 29"}) {
    SCOPED_TRACE(words);
    std::vector<int> expected;
    for (const JournalEntry& entry : whole.entries) {
      if (HoldsEveryWord(entry.question, QuestionWords(words))) expected.push_back(entry.number);
    }
    std::vector<int> found;
    reader.Matching(words, [&](int n) { found.push_back(n); });
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(expected.empty());
  }
}

}  // namespace
}  // namespace zorvan
