// SPDX-License-Identifier: GPL-3.0-or-later
#include "casting/palvin1.h"

#include <memory>

#include "casting/casting_state.h"
#include "casting/journal_entry.h"
#include "casting/line_generation.h"
#include "casting/screens.h"
#include "casting/session_record.h"
#include "casting/stamp.h"
#include "journal/journal_line.h"

namespace zorvan {

void RunPalvin1(Console& console) {
  auto state = std::make_unique<CastingState>();
  LoadStartFonts(console, state->fonts);
  // The casting keeps the screen mode and colours the menu left.
  console.ClearScreen();
  console.Locate(std::nullopt, 5);
  state->CastStamp = CastStampOf(console.DateText(), console.TimeText());

  // A folder that cannot keep the cast is said before the person works, not after.
  console.SetFileKeeping(FileKeeping::kInFolder);
  if (const std::optional<WriteFault> fault = console.CheckWriting({kJournalFile})) {
    if (!ShowUnkeptNotice(console, *fault)) {
      console.ClearScreen();
      console.HandOver("MELUSOR", Keep::kNo);
    }
    console.SetFileKeeping(FileKeeping::kInMemory);
    console.ClearScreen();
    console.Locate(std::nullopt, 5);
  }

  if (ShowOpeningScreen(console, *state)) {
    ShowSelectionScreen(console, *state);
    ShowConfirmationScreen(console, *state);
  }
  AskQuestion(console, *state);
  ShowCastingScreen(console);
  for (float line = 1; line <= 6; ++line) CastLine(console, *state, line);

  const std::string question = StoredQuestion(state->CastQuestion);
  ShowClosingScreen(console, KeepCast(console, *state, question));
  // Nothing of the cast travels in the record: the review reads it from session.dat.
  console.HandOver("DAVRIN1", Keep::kYes);
}

}  // namespace zorvan
