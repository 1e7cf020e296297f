// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's two roads to the review: choice 2 before any cast, and a cast by choice 1 shown
// again by choice 2, each ending with the hand-over to the reading.
#include <gtest/gtest.h>

#include "casting/session_record.h"
#include "console/lines.h"
#include "construction/number_of_change.h"
#include "tests/casting/road.h"

namespace zorvan {
namespace {

using road::Row;
using road::Rows;
using road::RunTrace;
using road::Scratch;
using road::ScreenText;

// The hand-overs of the run as "FROM>TO" texts, in order.
std::vector<std::string> Roads(const RunTrace& run) {
  // The whole list is kept in order, so a test can compare the full route or only its beginning.
  std::vector<std::string> roads;
  for (const road::Json* event : run.HandOvers()) {
    roads.push_back((*event)["from"].String() + ">" + (*event)["to"].String());
  }
  return roads;
}

// The first hand-over to that program, or null when the run never got there; callers assert on it
// before they read the record.
const road::Json* HandOverTo(const RunTrace& run, const std::string& to) {
  for (const road::Json* event : run.HandOvers()) {
    if ((*event)["to"].String() == to) return event;
  }
  return nullptr;
}

TEST(MenuRoad, ChoiceTwoBeforeAnyCastComesBackToTheMenu) {
  Scratch scratch;
  // Key 2 picks the review and k answers its key wait. No key is left for the menu that comes
  // back, so the run stops there with status 3.
  const RunTrace run = scratch.Zorvan("MELUSOR", "2k");
  EXPECT_EQ(run.exit_status, 3) << run.output;  // the menu again, waiting for a choice
  EXPECT_EQ(Roads(run), (std::vector<std::string>{"MELUSOR>DAVRIN1", "DAVRIN1>MELUSOR"}));
  // Neither hop carries a record: keep is true only on the way to the reading.
  for (const road::Json* event : run.HandOvers()) EXPECT_FALSE((*event)["keep"].Bool());
  const std::vector<Rows> review = run.Screens("DAVRIN1");
  ASSERT_FALSE(review.empty());
  EXPECT_EQ(Row(review.front(), 7), "      Il n'y a pas de tirage précédent à revoir.");
  EXPECT_TRUE(run.Events("error").empty()) << run.output;
  // Looking for a cast must not create the file, or the next review would find an empty one
  // instead of none.
  EXPECT_FALSE(std::filesystem::exists(scratch / "session.dat"));
}

// Both runs share one scratch directory, so the second finds the session.dat the first one wrote.
// The cast is not fixed in advance: its codes are read from that file and every expected value is
// worked out from them.
TEST(MenuRoad, ACastByChoiceOneThenShownAgainByChoiceTwo) {
  Scratch scratch;
  const std::string cast_keys =
      "1"
      "n"
      "Partir, ou rester ?{Enter}"
      "abcdef"
      "z";

  // Choice 1: the cast, stored, then reviewed at once with the method declined.
  const RunTrace first = scratch.Zorvan("MELUSOR", cast_keys +
                                                       "k"
                                                       "n"
                                                       "z");
  // The declined road is menu, casting, review, reading. Only the first three hand-overs are
  // compared, since the reading may go on to others; the size check comes first because begin() +
  // 3 would run past a shorter list.
  const std::vector<std::string> roads = Roads(first);
  ASSERT_GE(roads.size(), 3u) << first.output;
  EXPECT_EQ(std::vector<std::string>(roads.begin(), roads.begin() + 3),
            (std::vector<std::string>{"MELUSOR>PALVIN1", "PALVIN1>DAVRIN1", "DAVRIN1>LUMERA1"}));
  const std::string session = road::ReadWhole(scratch / "session.dat");
  // The line starts with a quote, so the six codes are characters 1 to 6: "I10O01",... gives
  // I10O01. An empty file makes substr throw, which fails the test.
  const std::string codes = session.substr(1, 6);
  // Everything below is derived from these codes, so the test stops here if they are not a valid
  // cast.
  ASSERT_TRUE(IsCastLineString(codes)) << session;
  EXPECT_TRUE(session.ends_with(",\"Partir, ou rester ?\"\r\n")) << session;

  const road::Json* declined = HandOverTo(first, "LUMERA1");
  ASSERT_NE(declined, nullptr);
  EXPECT_TRUE((*declined)["keep"].Bool());
  EXPECT_EQ((*declined)["record"]["LineCodes"].String(), codes);
  EXPECT_EQ((*declined)["record"]["PrimaryDigits"].String(), PrimaryDigitsOf(codes));
  // Declining the method still leaves mutated digits, taken straight from the codes; only the five
  // numbers below stay at zero.
  EXPECT_EQ((*declined)["record"]["MutatedDigits"].String(), MutatedDigitsOf(codes));
  for (const char* field :
       {"MethodFlag", "ChangeNumber", "MutableCount", "EffectiveLine", "SoleLineFlag"}) {
    EXPECT_EQ((*declined)["record"][field].Number(), 0) << field;
  }

  // Choice 2 later: the same cast, this time with the method accepted.
  const RunTrace second = scratch.Zorvan("MELUSOR",
                                         "2"
                                         "k"
                                         "o"
                                         "z");
  // Compared byte for byte with the text saved after the first run, so a rewritten stamp would
  // show as well.
  EXPECT_EQ(road::ReadWhole(scratch / "session.dat"), session) << "the review writes nothing";
  const std::vector<Rows> review = second.Screens("DAVRIN1");
  ASSERT_FALSE(review.empty()) << second.output;
  EXPECT_EQ(Row(review.front(), 8), "    Partir, ou rester ?") << ScreenText(review.front());
  const road::Json* accepted = HandOverTo(second, "LUMERA1");
  ASSERT_NE(accepted, nullptr) << second.output;
  // The expected outcome comes from the same function on the same codes, so this checks that the
  // values reach the record unchanged, not that the method's rules are right.
  const ChangeOutcome outcome = EvaluateNumberOfChange(codes);
  const road::Json& record = (*accepted)["record"];
  EXPECT_EQ(record["LineCodes"].String(), codes);
  EXPECT_EQ(record["PrimaryDigits"].String(), PrimaryDigitsOf(codes));
  EXPECT_EQ(record["MutatedDigits"].String(), outcome.MutatedDigits);
  EXPECT_EQ(record["MethodFlag"].Number(), outcome.MethodFlag);
  EXPECT_EQ(record["ChangeNumber"].Number(), outcome.ChangeNumber);
  EXPECT_EQ(record["MutableCount"].Number(), outcome.MutableCount);
  EXPECT_EQ(record["EffectiveLine"].Number(), outcome.EffectiveLine);
  EXPECT_EQ(record["SoleLineFlag"].Number(), outcome.SoleLineFlag);
  // A record left at zeros would mean the "o" was not taken as a yes; an accepted method has a
  // change number other than 0.
  EXPECT_NE(record["ChangeNumber"].Number(), 0);
}

}  // namespace
}  // namespace zorvan
