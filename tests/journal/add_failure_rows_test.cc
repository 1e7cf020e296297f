// SPDX-License-Identifier: GPL-3.0-or-later
// What a program shows when the journal did not keep a consultation: the reason in French, for
// the system's reasons and the append's own.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "console/ends.h"
#include "console/file_append.h"
#include "journal/journal.h"
#include "tests/support/cp437_text.h"

namespace zorvan {
namespace {

using testing::Utf8Of;

TEST(AddFailureRows, TheReasonIsSaidInFrench) {
  const struct {
    std::string reason;
    const char* french;
  } cases[] = {
      {std::string(kHeldByAnotherProgram), "un autre programme le tient et ne le rend pas."},
      {std::string(kLinkInItsPlace),
       "un lien tient la place de carnet.dat, et il n'est pas suivi."},
      {std::string(kNotARegularFile), "carnet.dat n'est pas un fichier ordinaire."},
      {std::strerror(ENOSPC), "le disque est plein."},
      {std::strerror(EROFS), "le disque est en lecture seule."},
      {std::strerror(EACCES), "le droit d'écrire manque."},
      {"something else", "l'écriture a échoué."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const auto rows = AddFailureRows(ConsoleError("cannot write \"carnet.dat\": " + c.reason));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Utf8Of(rows[0]), "  Le carnet n'a pas pu garder cette consultation :");
    EXPECT_EQ(Utf8Of(rows[1]), std::string("  ") + c.french);
    for (const std::string& row : rows) EXPECT_LE(row.size(), 70u);
  }
}

}  // namespace
}  // namespace zorvan
