// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <filesystem>
#include <system_error>

#include "casting/screens.h"
#include "console/cp437.h"
#include "console/text_helpers.h"
#include "journal/journal_line.h"
#include "screens/running_text.h"

namespace zorvan {

namespace {

// Tells the user in French that a cast cannot be kept and why, then waits for a decision.
// ShowUnkeptNotice builds the screen from the fault, with IsFolder choosing the wording and Why
// giving the reason. True means go on without keeping the cast, false means quit.
const std::string kEscape = "\x1B";

// Any last name but the journal's counts as a folder, even the empty one of a path that ends in a
// slash.
bool IsFolder(const WriteFault& fault) { return fault.where.filename() != kJournalFile; }

std::string Why(const WriteFault& fault) {
  // A failure the system names in its own words: said after ours.
  if (fault.fault.trouble == FileTrouble::kWriteFailed && fault.fault.error != 0) {
    return "l'écriture y échoue ("_cp437 + Cp437FromUtf8(std::strerror(fault.fault.error)) + ")";
  }
  // Also takes a failed write whose error number is 0, as there is then no system error to quote.
  return TroubleInFrench(fault.fault.trouble);
}

}  // namespace

bool ShowUnkeptNotice(Console& console, const WriteFault& fault) {
  BlankLines(console, 1);
  Say(console, "«   Ce tirage ne pourra pas être gardé   »"_cp437);
  Say(console, Rule(41));
  BlankLines(console, 1);
  if (fault.fault.trouble == FileTrouble::kNoFolder) {
    Say(console, "Aucun dossier ne peut garder ce tirage :"_cp437);
  } else {
    Say(console, IsFolder(fault)
                     ? "Le dossier où ce tirage serait gardé ne peut pas être écrit :"_cp437
                     : "Le carnet où ce tirage serait gardé ne peut pas être écrit :"_cp437);
    std::error_code error;
    // The error_code overload does not throw; if the absolute path cannot be had, the path is
    // shown as given.
    const std::filesystem::path where = std::filesystem::absolute(fault.where, error);
    Say(console, Cp437FromUtf8((error ? fault.where : where).lexically_normal().string()));
  }
  Say(console, Why(fault) + ".");
  BlankLines(console, 1);
  Say(console, "Vous pouvez tirer quand même : la lecture vous sera donnée, mais ni"_cp437);
  Say(console, "session.dat ni le carnet ne garderont ce tirage."_cp437);
  BlankLines(console, 1);
  Say(console, "( Pressez C pour Continuer sans garder, ou Q pour Quitter )");
  for (;;) {
    // Any other key is ignored and the notice stays.
    const std::string key = PollKey(console);
    if (key == "C") return true;
    if (key == "Q" || key == kEscape) return false;
  }
}

}  // namespace zorvan
