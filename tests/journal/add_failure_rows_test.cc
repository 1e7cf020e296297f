// SPDX-License-Identifier: GPL-3.0-or-later
// What a program shows when the journal did not keep a consultation: the reason in French, for
// the system's reasons and the append's own.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "console/ends.h"
#include "console/file_trouble.h"
#include "journal/journal.h"
#include "tests/support/cp437_text.h"

namespace zorvan {
namespace {

using testing::Utf8Of;

TEST(AddFailureRows, TheReasonIsSaidInFrench) {
  const struct {
    FileFault fault;
    const char* french;
  } cases[] = {
      {{FileTrouble::kHeldByAnotherProgram, 0}, "un autre programme le tient et ne le rend pas."},
      {{FileTrouble::kLink, ELOOP}, "un lien tient sa place, que le ZORVAN ne suit pas."},
      {{FileTrouble::kNotAFile, 0}, "ce n'est pas un fichier ordinaire."},
      {WriteFaultOf(ENOSPC), "le disque est plein."},
      {WriteFaultOf(EROFS), "le disque est en lecture seule."},
      {WriteFaultOf(EACCES), "le droit d'écrire dans ce fichier manque."},
      {WriteFaultOf(EACCES, /*in_folder=*/true), "le droit d'écrire dans ce dossier manque."},
      {WriteFaultOf(ENOENT), "l'écriture a échoué."},
      {WriteFaultOf(0), "l'écriture a été interrompue."},
      {{}, "l'écriture a échoué."},  // an error of no file of the suite's own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.french);
    const auto rows = AddFailureRows(
        ConsoleError(ConsoleErrorCode::kCannotWrite, {"\"carnet.dat\"", "?"}, c.fault));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Utf8Of(rows[0]), "  Le carnet n'a pas pu garder cette consultation :");
    EXPECT_EQ(Utf8Of(rows[1]), std::string("  ") + c.french);
    for (const std::string& row : rows) EXPECT_LE(row.size(), 70u);
  }
}

}  // namespace
}  // namespace zorvan
