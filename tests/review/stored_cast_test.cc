// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/stored_cast.h"

#include <gtest/gtest.h>

namespace zorvan {
namespace {

using Status = StoredCast::Status;

// The whole record is compared, so the stamp must keep its leading space.
TEST(CastOfItems, ThreeTextsTheFirstSixLineCodes) {
  const StoredCast cast = CastOfItems({"I10O01", " Le 14-03-04, 9 heures 5'", "Partir ?"});
  ASSERT_EQ(cast.status, Status::kCast);
  EXPECT_EQ(cast.record, (SessionRecord{"I10O01", " Le 14-03-04, 9 heures 5'", "Partir ?"}));
}

TEST(CastOfItems, ItemsAfterTheThirdAreIgnored) {
  // A line with more items (a file written by hand) still holds its cast.
  const StoredCast cast = CastOfItems({"000000", " Le", "Partir ?", "extra"});
  ASSERT_EQ(cast.status, Status::kCast);
  EXPECT_EQ(cast.record.CastQuestion, "Partir ?");
}

// The number of items is not enough: the last five entries have three each and fail on their
// codes, being five or seven long, in lower case, plain words or empty. Lower-case i and o are not
// codes.
TEST(CastOfItems, NoCastInAnEmptyShortOrForeignFile) {
  const std::vector<std::vector<std::string>> files = {
      {},
      {"I10O01"},
      {"I10O01", " Le 14-03-04, 9 heures 5'"},
      {"I10O0", "stamp", "question"},
      {"I10O012", "stamp", "question"},
      {"i10o01", "stamp", "question"},
      {"hello world", "stamp", "question"},
      {"", "", ""},
  };
  for (const auto& items : files) {
    const StoredCast cast = CastOfItems(items);
    EXPECT_EQ(cast.status, Status::kDamaged) << items.size();
    // A damaged file must also bring a reason, since a status alone would leave nothing to tell
    // the user.
    EXPECT_FALSE(cast.fault.empty());
  }
}

}  // namespace
}  // namespace zorvan
