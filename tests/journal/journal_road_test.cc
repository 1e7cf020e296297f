// SPDX-License-Identifier: GPL-3.0-or-later
// The journal through the real command: casts and a construction added in order, the review
// paging through them and handing the paged cast to the reading, a damaged journal read around
// its bad lines, a journal that cannot be written keeping what it held.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "construction/number_of_change.h"
#include "journal/journal.h"
#include "tests/casting/road.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::Utf8Of;

namespace zorvan {
namespace {

using road::Row;
using road::Rows;
using road::RunTrace;
using road::Scratch;
using road::ScreenText;

const std::string kSixKeys = "abcdef";

// A cast with the default method: the question, six keys, the closing key; the review that
// follows finds no key.
RunTrace Cast(const Scratch& scratch, const std::string& question, const std::string& clock) {
  return scratch.Zorvan("PALVIN1", "n" + question + "{Enter}" + kSixKeys + "z",
                        {"--clock=" + clock});
}

// Lines I 1 0 O 0 1 built, the number of change accepted.
RunTrace Construct(const Scratch& scratch, const std::string& clock) {
  return scratch.Zorvan("BASTIK2", "I{Enter}1{Enter}0{Enter}O{Enter}0{Enter}1{Enter}zOz",
                        {"--clock=" + clock});
}

Journal JournalOf(const Scratch& scratch) {
  return ParseJournal(road::ReadWhole(scratch / "carnet.dat"));
}

const road::Json& OnlyHandOverFrom(const RunTrace& run, const std::string& program) {
  for (const road::Json* handover : run.HandOvers()) {
    if ((*handover)["from"].String() == program) return *handover;
  }
  throw std::runtime_error("no hand-over from " + program + "; output: " + run.output);
}

HandoverRecord RecordOf(const road::Json& json) {
  HandoverRecord record;
  record.LineCodes = json["LineCodes"].String();
  record.MutatedDigits = json["MutatedDigits"].String();
  record.PrimaryDigits = json["PrimaryDigits"].String();
  record.MethodFlag = static_cast<float>(json["MethodFlag"].Number());
  record.ChangeNumber = static_cast<float>(json["ChangeNumber"].Number());
  record.MutableCount = static_cast<float>(json["MutableCount"].Number());
  record.EffectiveLine = static_cast<float>(json["EffectiveLine"].Number());
  record.SoleLineFlag = static_cast<float>(json["SoleLineFlag"].Number());
  return record;
}

// The record the reading gets for codes when the number of change is accepted.
HandoverRecord AcceptedRecord(const std::string& codes) {
  const ChangeOutcome outcome = EvaluateNumberOfChange(codes);
  HandoverRecord record = RecordWithEveryLine(codes);
  record.MethodFlag = outcome.MethodFlag;
  record.ChangeNumber = outcome.ChangeNumber;
  record.MutableCount = outcome.MutableCount;
  record.EffectiveLine = outcome.EffectiveLine;
  record.SoleLineFlag = outcome.SoleLineFlag;
  record.MutatedDigits = outcome.MutatedDigits;
  return record;
}

// Three casts, one by another method and one whose question holds accents and a double quote,
// then a construction.
class FourConsultations : public ::testing::Test {
 protected:
  void SetUp() override {
    Cast(scratch_, "Partir, ou rester ?", "2004-03-14T09:05:41");
    scratch_.Zorvan("PALVIN1", "O3zLa maison ?{Enter}" + kSixKeys + "z",
                    {"--clock=2004-03-15T00:07:00"});
    Cast(scratch_, "Où irai-je \"demain\", à l'été ?", "2004-03-16T23:59:00");
    const RunTrace construction = Construct(scratch_, "2004-03-17T14:30:00");
    construction_record_ = RecordOf(OnlyHandOverFrom(construction, "BASTIK2")["record"]);
  }

  Scratch scratch_;
  HandoverRecord construction_record_;
};

TEST_F(FourConsultations, TheJournalHoldsThemInOrder) {
  const Journal journal = JournalOf(scratch_);
  EXPECT_TRUE(journal.skipped.empty());
  ASSERT_EQ(journal.entries.size(), 4u);
  const struct {
    EntryKind kind;
    const char* stamp;
    const char* question;
    std::optional<int> option;
  } expected[] = {
      {EntryKind::kCast, " Le 14-03-04, 9 heures 5'", "Partir, ou rester ?", 0},
      {EntryKind::kCast, " Le 15-03-04, 0 heure 7'", "La maison ?", 3},
      {EntryKind::kCast, " Le 16-03-04, 23 heures 59'", "Où irai-je «demain», à l'été ?", 0},
      {EntryKind::kConstruction, " Le 17-03-04, 14 heures 30'", "", std::nullopt},
  };
  const std::string session = road::ReadWhole(scratch_ / "session.dat");
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const JournalEntry& entry = journal.entries[i];
    EXPECT_EQ(entry.number, static_cast<int>(i) + 1);
    EXPECT_EQ(entry.kind, expected[i].kind);
    EXPECT_EQ(Utf8Of(entry.stamp), expected[i].stamp);
    EXPECT_EQ(Utf8Of(entry.question), expected[i].question);
    EXPECT_EQ(entry.casting_option, expected[i].option);
    if (entry.kind == EntryKind::kCast) {
      // Not read yet: the record in which every mutable line takes effect.
      EXPECT_EQ(entry.record, RecordWithEveryLine(entry.line_codes));
    }
  }
  // The construction is kept with the record its reading was given.
  EXPECT_EQ(journal.entries[3].line_codes, "I10O01");
  EXPECT_EQ(journal.entries[3].record, construction_record_);
  // session.dat keeps its one line: the last cast.
  EXPECT_EQ(session, "\"" + journal.entries[2].line_codes + "\",\"" + journal.entries[2].stamp +
                         "\",\"" + journal.entries[2].question + "\"\r\n");
}

TEST_F(FourConsultations, TheReviewPagesThroughThemAndReadsThePagedCast) {
  const RunTrace run =
      scratch_.Zorvan("DAVRIN1", "{PgUp}{Left}{PgUp}{PgDn}{Right}{PgDn}{PgDn}{PgUp}{Left}xOz");
  const std::vector<Rows> screens = run.Screens("DAVRIN1");
  ASSERT_GE(screens.size(), 11u) << run.output;
  const std::string row = "PgPréc / PgSuiv pour feuilleter";
  // Which one each screen showed: the last cast first, then as the keys asked.
  const char* shown[] = {"Tirage 3 sur 4",       "Tirage 2 sur 4",       "Tirage 1 sur 4",
                         "Tirage 1 sur 4",       "Tirage 2 sur 4",       "Tirage 3 sur 4",
                         "Construction 4 sur 4", "Construction 4 sur 4", "Tirage 3 sur 4",
                         "Tirage 2 sur 4"};
  const char* questions[] = {"Où irai-je «demain», à l'été ?", "La maison ?",
                             "Partir, ou rester ?"};
  const Journal before = JournalOf(scratch_);
  for (std::size_t i = 0; i < std::size(shown); ++i) {
    SCOPED_TRACE(i);
    const Rows& screen = screens[i];
    EXPECT_EQ(Row(screen, 22), std::string(24, ' ') + shown[i] + " - " + row) << ScreenText(screen);
    const int number = shown[i][std::string(shown[i]).find("sur") - 2] - '0';
    const JournalEntry& entry = before.entries[static_cast<std::size_t>(number - 1)];
    if (entry.kind == EntryKind::kCast) {
      EXPECT_EQ(Row(screen, 2),
                "    «   Tirage du ZORVAN divinatoire, " + Utf8Of(entry.stamp) + " »");
      EXPECT_EQ(Row(screen, 8), std::string("    ") + questions[3 - number]);
      EXPECT_EQ(Row(screen, 6),
                number == 3 ? "      Rappel de votre dernier tirage. La question posée était :"
                            : "      Rappel d'un tirage précédent. La question posée était :");
    } else {
      EXPECT_EQ(Row(screen, 2), "    «   Hexagramme construit, " + Utf8Of(entry.stamp) + " »");
    }
    for (int n = 1; n <= 6; ++n) {
      const bool yang = entry.line_codes[n - 1] == '1' || entry.line_codes[n - 1] == 'I';
      EXPECT_EQ(Row(screen, 21 - n), std::string(20, ' ') + std::to_string(n) +
                                         std::string(9, ' ') + (yang ? "▀▀▀▀▀▀▀▀▀" : "▀▀▀   ▀▀▀"));
    }
  }
  // The paged cast, the second, goes to the reading with the number of change accepted.
  const JournalEntry& paged = before.entries[1];
  const road::Json& handover = OnlyHandOverFrom(run, "DAVRIN1");
  EXPECT_EQ(handover["to"].String(), "LUMERA1");
  EXPECT_EQ(RecordOf(handover["record"]), AcceptedRecord(paged.line_codes));
  // The journal keeps that record with the second entry, and still four entries.
  const Journal after = JournalOf(scratch_);
  ASSERT_EQ(after.entries.size(), 4u);
  EXPECT_TRUE(after.skipped.empty());
  EXPECT_EQ(after.entries[1].record, AcceptedRecord(paged.line_codes));
  EXPECT_EQ(after.entries[0], before.entries[0]);
  EXPECT_EQ(after.entries[2], before.entries[2]);
}

// Lines that hold no entry are passed over with a notice on the review's screen; the entries
// around them are all there.
TEST_F(FourConsultations, ADamagedJournalIsReadAroundItsBadLines) {
  const std::string whole = road::ReadWhole(scratch_ / "carnet.dat");
  const std::size_t second = whole.find("\r\n") + 2;
  const struct {
    const char* what;
    std::string bytes;
    const char* notice;
  } journals[] = {
      {"a torn last line", whole + "\"tirage\",\" Le 18-03-04, 8 h",
       "      Carnet : ligne 5 passée, une ligne inachevée."},
      {"a foreign line in the middle",
       whole.substr(0, second) + "Notes à moi, pas du ZORVAN\r\n" + whole.substr(second),
       "      Carnet : ligne 2 passée, une ligne étrangère au carnet."},
  };
  for (const auto& journal : journals) {
    SCOPED_TRACE(journal.what);
    road::WriteWhole(scratch_ / "carnet.dat", journal.bytes);
    const RunTrace run = scratch_.Zorvan("DAVRIN1", "{PgUp}{PgUp}xnz");
    const std::vector<Rows> screens = run.Screens("DAVRIN1");
    ASSERT_GE(screens.size(), 3u) << run.output;
    EXPECT_EQ(Row(screens[0], 10), journal.notice) << ScreenText(screens[0]);
    EXPECT_EQ(Row(screens[0], 22).substr(24, 14), "Tirage 3 sur 4");
    EXPECT_EQ(Row(screens[2], 22).substr(24, 14), "Tirage 1 sur 4");
    EXPECT_EQ(OnlyHandOverFrom(run, "DAVRIN1")["record"]["LineCodes"].String(),
              JournalOf(scratch_).entries[0].line_codes);
    // The bad line stays as it was; the reading again is added after it.
    EXPECT_TRUE(road::ReadWhole(scratch_ / "carnet.dat").starts_with(journal.bytes));
  }
}

// A journal that cannot be read at all is said so; the last cast still comes from session.dat.
TEST_F(FourConsultations, AnUnreadableJournalIsSaidAndTheLastCastStillShown) {
  const Journal before = JournalOf(scratch_);
  std::filesystem::remove(scratch_ / "carnet.dat");
  std::filesystem::create_symlink("/proc/self/mem", scratch_ / "carnet.dat");
  const RunTrace run = scratch_.Zorvan("DAVRIN1", "{PgUp}xnz");
  const std::vector<Rows> screens = run.Screens("DAVRIN1");
  ASSERT_GE(screens.size(), 2u) << run.output;
  EXPECT_EQ(Row(screens[0], 10), "      Attention : le carnet carnet.dat est illisible.")
      << ScreenText(screens[0]);
  EXPECT_EQ(Row(screens[0], 8), "    Où irai-je «demain», à l'été ?");
  EXPECT_EQ(Row(screens[0], 22), "") << "one cast: nothing to page through";
  EXPECT_EQ(OnlyHandOverFrom(run, "DAVRIN1")["record"]["LineCodes"].String(),
            before.entries[2].line_codes);
}

// Runs the command with a limit on the size of any file it writes, the signal of that limit
// ignored, as `ulimit -f` in a shell that traps SIGXFSZ.
RunTrace ZorvanWithFileLimit(const Scratch& scratch, rlim_t bytes, const std::string& program,
                             const std::string& keys) {
  const std::filesystem::path trace = scratch / "trace.jsonl";
  std::vector<std::string> args = {ZORVAN_BINARY,
                                   "--console=headless",
                                   "--mute",
                                   "--dir=" + scratch.dir().string(),
                                   "--trace=" + trace.string(),
                                   "--keys=" + keys,
                                   program};
  RunTrace run;
  run.exit_status = testing::RunChild(args, {.in_child = testing::FileSizeLimit(bytes)});
  run.events = testing::ReadTrace(trace);
  return run;
}

// A journal of 6,000 casts of the same six lines, their methods taken in turn from the first
// `methods`.
std::string LongJournal(const std::string& line_codes, int methods) {
  std::string journal;
  for (int i = 0; i < 6000; ++i) {
    JournalEntry entry;
    entry.stamp = " Le 14-03-04, 9 heures 5'";
    entry.question = "Question " + std::to_string(i) + std::string(60, '.');
    entry.line_codes = line_codes;
    entry.casting_option = i % methods;
    entry.record = RecordWithEveryLine(entry.line_codes);
    journal += EntryLine(entry) + "\r\n";
  }
  return journal;
}

// A journal that cannot grow by a whole line: the cast is still made and stored in
// session.dat, the screen says the journal did not keep it, and the journal is as it was.
TEST(JournalRoad, ACastTheJournalCannotKeepLeavesItWholeAndSaysSo) {
  Scratch scratch;
  // Long enough that the command's trace and session.dat stay under the limit.
  const std::string journal = LongJournal("I10O01", 4);
  road::WriteWhole(scratch / "carnet.dat", journal);
  const RunTrace run = ZorvanWithFileLimit(scratch, journal.size() + 20, "PALVIN1",
                                           "nTrop plein ?{Enter}" + kSixKeys + "z");
  EXPECT_EQ(road::ReadWhole(scratch / "carnet.dat"), journal);
  EXPECT_NE(road::ReadWhole(scratch / "session.dat").find("Trop plein ?"), std::string::npos);
  const std::vector<Rows> screens = run.Screens("PALVIN1");
  ASSERT_GE(screens.size(), 2u);
  // The closing screen, before the one the hand-over clears.
  const Rows& closing = screens[screens.size() - 2];
  EXPECT_EQ(Row(closing, 1), "      Le carnet n'a pas pu garder cette consultation :")
      << ScreenText(closing);
  EXPECT_EQ(Row(closing, 2), "      le fichier a atteint sa taille limite.");
  EXPECT_EQ(Row(closing, 3), "      Les consultations qu'il gardait déjà restent entières.");
  EXPECT_EQ(Row(closing, 10), std::string(27, ' ') + "ALEA JACTA EST !");
  // The review shows the cast all the same, after the journal's own.
  EXPECT_EQ(OnlyHandOverFrom(run, "PALVIN1")["to"].String(), "DAVRIN1");
  const std::vector<Rows> review = run.Screens("DAVRIN1");
  ASSERT_FALSE(review.empty());
  EXPECT_EQ(Row(review[0], 8), "    Trop plein ?");
  EXPECT_EQ(Row(review[0], 22).substr(24, 20), "Tirage 6001 sur 6001");
}

// The same for a construction, and for the record of a cast read again: the reading goes on,
// the rows say the journal did not keep it, the journal is as it was.
TEST(JournalRoad, AConstructionOrAReadingTheJournalCannotKeepIsSaidToo) {
  Scratch scratch;
  const std::string journal = LongJournal("000000", 1);
  road::WriteWhole(scratch / "carnet.dat", journal);
  const struct {
    const char* program;
    const char* keys;
    const char* to;
  } runs[] = {
      {"BASTIK2", "I{Enter}1{Enter}0{Enter}O{Enter}0{Enter}1{Enter}zn", "LUMERA2"},
      {"DAVRIN1", "xn", "LUMERA1"},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.program);
    const RunTrace run = ZorvanWithFileLimit(scratch, journal.size() + 20, r.program, r.keys);
    EXPECT_EQ(road::ReadWhole(scratch / "carnet.dat"), journal);
    const std::vector<Rows> screens = run.Screens(r.program);
    ASSERT_FALSE(screens.empty());
    // The key wait before the hand-over: the declined method, then the three rows.
    const std::string text = ScreenText(screens.back());
    EXPECT_NE(text.find("    Le carnet n'a pas pu garder cette consultation :\n"
                        "      le fichier a atteint sa taille limite.\n"
                        "      Les consultations qu'il gardait déjà restent entières.\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("(...« PRESSEZ N'IMPORTE QUELLE TOUCHE ! »...)"), std::string::npos);
  }
}

// Constructions made at the same moment in one folder, pair after pair: each is in the journal,
// whole.
TEST(JournalRoad, TwoConsultationsAddedAtOnceAreBothKept) {
  Scratch scratch;
  constexpr int kPairs = 25;
  for (int pair = 0; pair < kPairs; ++pair) {
    std::vector<pid_t> children;
    for (int i = 0; i < 2; ++i) {
      std::vector<std::string> args = {ZORVAN_BINARY,
                                       "--console=headless",
                                       "--mute",
                                       "--dir=" + scratch.dir().string(),
                                       "--keys=" + std::string(i == 0 ? "1" : "0") +
                                           "{Enter}1{Enter}0{Enter}O{Enter}0{Enter}1{Enter}znz",
                                       "BASTIK2"};
      const pid_t pid = fork();
      if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
      }
      children.push_back(pid);
    }
    for (const pid_t pid : children) waitpid(pid, nullptr, 0);
  }
  const Journal journal = JournalOf(scratch);
  EXPECT_TRUE(journal.skipped.empty());
  ASSERT_EQ(journal.entries.size(), 2u * kPairs);
  int ones = 0;
  for (const JournalEntry& entry : journal.entries) {
    EXPECT_EQ(entry.kind, EntryKind::kConstruction);
    if (entry.line_codes == "110O01")
      ++ones;
    else
      EXPECT_EQ(entry.line_codes, "010O01");
  }
  EXPECT_EQ(ones, kPairs);
}

}  // namespace
}  // namespace zorvan
