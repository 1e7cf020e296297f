// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "console/cp437.h"
#include "console/text_helpers.h"
#include "review/screens.h"
#include "screens/figure.h"
#include "screens/running_text.h"

namespace zorvan {

namespace {

// The stamp and the question keep to their rows above the figure: a text longer than the
// casting writes (a file edited by hand) is cut.
std::string Fitted(std::string_view text, std::size_t longest) {
  // With a limit of 32, a stamp of 33 characters keeps its first 29 and gets three dots, 32 in
  // all. The limit must be at least 3, since the subtraction is unsigned.
  if (text.size() <= longest) return std::string(text);
  return std::string(text.substr(0, longest - 3)) + "...";
}

// The longer of the two titles has 34 characters before the stamp and 2 after it, so the row ends
// at 34 + 32 + 2 = 68 characters.
constexpr std::size_t kLongestStamp = 32;
constexpr std::size_t kLongestQuestion = 70;

}  // namespace

// Draws the whole screen for one entry and returns without waiting: PageThrough polls the key
// afterwards and calls this again for the next entry. The upper rows follow one another, while the
// notice, figure and prompts have fixed rows.
void ShowReviewedEntry(Console& console, const ReviewList& list, std::size_t shown,
                       const JournalEntry& entry) {
  const bool cast = entry.kind == EntryKind::kCast;
  console.ClearScreen();
  BlankLines(console, 1);
  Say(console,
      (cast ? "«   Tirage du ZORVAN divinatoire, "_cp437 : "«   Hexagramme construit, "_cp437) +
          Fitted(entry.stamp, kLongestStamp) + " »"_cp437);
  Say(console, Rule(55));
  BlankLines(console, 2);
  if (!cast) {
    Say(console, "  Rappel d'un hexagramme construit trait par trait."_cp437);
    BlankLines(console, 1);
    Say(console, "  ( une construction ne porte pas de question )"_cp437);
  } else {
    // The wording depends on the position in the list: the cast at first_shown() is the last one,
    // and a cast at another position is an earlier one.
    Say(console, shown == list.first_shown()
                     ? "  Rappel de votre dernier tirage. La question posée était :"_cp437
                     : "  Rappel d'un tirage précédent. La question posée était :"_cp437);
    BlankLines(console, 1);
    if (entry.question.empty()) {
      Say(console, "  ( aucune question n'a été formulée )"_cp437);
    } else {
      Say(console, Fitted(entry.question, kLongestQuestion));
    }
  }
  if (!list.notice().empty()) {
    // The notice takes row 10 and its reason row 11, just above the figure's heading on row 12. A
    // reason of 64 characters makes a row of 68 with its blanks and brackets.
    console.Locate(10, 1);
    Say(console, list.notice());
    // Why the journal cannot be read, when it fits its row.
    if (!list.why().empty() && list.why().size() <= 64) Say(console, "  (" + list.why() + ")");
  }
  console.Locate(12, 2);
  Say(console, "Voici l'hexagramme qui fut alors construit :"_cp437);
  for (int n = 1; n <= 6; ++n) {
    ShowFigureLine(console, static_cast<float>(n), BarOfCode(entry.line_codes[n - 1]));
  }
  if (list.size() > 1) {
    // Where the key prompt starts; a row with long numbers starts further left, to stay on
    // its row.
    const std::string paging = PagingRow(list, shown, entry.kind);
    // A row of 49 characters starts at column 25, since 81 - 49 = 32 is larger. One of 60 starts
    // at column 21 and ends at column 80.
    const int column = std::max(1, std::min(25, 81 - static_cast<int>(paging.size())));
    console.Locate(22, column);
    console.PrintText(paging, End::kNewline);
    // Row 24 is printed before row 23, so that the key prompt is the last text printed and the
    // cursor comes to rest below it.
    console.Locate(24, 20);
    console.PrintText(PagingKeysRow(), End::kStay);
  }
  console.Locate(23, 20);
  console.PrintText("     (...« PRESSEZ N'IMPORTE QUELLE TOUCHE ! »...)"_cp437, End::kNewline);
}

// The message depends on the state of session.dat and on whether the journal has a fault. If
// session.dat is missing, the journal's fault is given as the reason when there is one; otherwise
// the fault of session.dat comes first and the journal's follows further down.
void ShowNoCast(Console& console, const StoredCast& cast, const JournalReader& journal) {
  console.ClearScreen();
  BlankLines(console, 1);
  Say(console, "«   Revoir le tirage précédent   »"_cp437);
  Say(console, Rule(34));
  BlankLines(console, 3);
  Say(console, "  Il n'y a pas de tirage précédent à revoir."_cp437);
  BlankLines(console, 1);
  // A journal that is there but cannot be read is said, never taken for no journal.
  const bool journal_unread = !journal.fault().empty();
  if (cast.status == StoredCast::Status::kMissing && journal_unread) {
    Say(console, "  Le carnet carnet.dat, où le ZORVAN garde vos consultations,"_cp437);
    Say(console, "  est illisible : "_cp437 + journal.why() + ".");
  } else if (cast.status == StoredCast::Status::kMissing) {
    Say(console, "  Aucun tirage n'a encore été conservé : le fichier session.dat,"_cp437);
    Say(console, "  où le ZORVAN garde le dernier tirage, n'existe pas encore."_cp437);
  } else {
    Say(console, "  Le fichier session.dat, où le ZORVAN garde le dernier tirage,"_cp437);
    Say(console, "  est illisible : "_cp437 + cast.fault);
  }
  BlankLines(console, 1);
  Say(console, "  Choisissez « Nouveau tirage » au menu pour en effectuer un."_cp437);
  if (journal_unread) {
    BlankLines(console, 1);
    // With session.dat missing, the journal's fault has already been told above and is not
    // repeated.
    if (cast.status != StoredCast::Status::kMissing) {
      Say(console, "  Le carnet carnet.dat est illisible lui aussi : "_cp437 + journal.why() + ".");
    }
    // However many lines were skipped, only the first is quoted, which adds one row at most.
    if (journal.skipped_count() > 1) {
      const SkippedLine& first = journal.skipped().front();
      Say(console, "  (ligne "_cp437 + std::to_string(first.line) + " : " + first.fault + ")");
    }
    if (!journal.remedy().empty()) Say(console, "  " + journal.remedy());
  }
  // This screen waits for its own key, unlike ShowReviewedEntry, because RunDavrin1 hands over as
  // soon as it returns.
  console.Locate(23, 20);
  WaitAnyKey(console);
}

}  // namespace zorvan
