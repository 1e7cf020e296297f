// SPDX-License-Identifier: GPL-3.0-or-later
// The number-of-change question, its answer and the outcome written into the record.
#include <stdexcept>

#include "console/cp437.h"
#include "console/text_helpers.h"
#include "construction/change_messages.h"
#include "construction/number_of_change.h"
#include "screens/running_text.h"

namespace zorvan {

namespace {

void ShowQuestion(Console& console) {
  console.ClearScreen();
  // An empty entry is an empty line.
  for (const char* text : {
           "              Méthode du NOMBRE DU CHANGEMENT (O/N) ?",
           "",
           "      Cette méthode inventée par TESSAVAL est très ancienne.",
           "",
           "      Longtemps perdue, récemment redécouverte,",
           " elle est généralement considérée comme un perfectionnement",
           " de la méthode ordinaire qui considère classiquement",
           " que tous les traits mutables doivent muter automatiquement.",
           "",
           "      Contrairement à celle-ci elle est plus SELECTIVE.",
           " Elle retient les seuls TRAITS mutables qui le soient",
           " EFFECTIVEMENT selon la numérologie du changement,",
           " ce qui induit généralement un AFFINEMENT de l'interprétation,",
           " quitte à donner un HEXAGRAMME D'ARRIVEE différent...",
           "",
           "",
           "(  « Pressez O pour Oui, ou sinon n'importe quelle touche » )",
       }) {
    if (*text == '\0') {
      BlankLines(console, 1);
    } else {
      Say(console, Cp437FromUtf8(text));
    }
  }
}

// Polls for one key, not echoed; "O" or "o" accepts the method.
bool AcceptsMethod(Console& console) { return PollKey(console) == "O"; }

void ShowClassicMethod(Console& console) {
  console.ClearScreen();
  BlankLines(console, 2);
  Say(console, " ===> Vous préférez garder la méthode classique..."_cp437);
}

}  // namespace

void OfferNumberOfChange(Console& console, HandoverRecord& record) {
  // Checked before the question, so that a record that cannot be evaluated ends the run with a
  // clear message rather than after the user has answered.
  ChangeOutcome outcome;
  try {
    outcome = EvaluateNumberOfChange(record.LineCodes);
  } catch (const std::invalid_argument& error) {
    throw ConsoleError(error.what());
  }

  ShowQuestion(console);
  if (AcceptsMethod(console)) {
    ShowChangeOutcome(console, outcome);
  } else {
    ShowClassicMethod(console);
    outcome = ChangeOutcome{};  // every mutable line takes effect
    outcome.MutatedDigits = MutatedDigitsOf(record.LineCodes);
  }
  record.MethodFlag = outcome.MethodFlag;
  record.ChangeNumber = outcome.ChangeNumber;
  record.MutableCount = outcome.MutableCount;
  record.EffectiveLine = outcome.EffectiveLine;
  record.SoleLineFlag = outcome.SoleLineFlag;
  record.MutatedDigits = outcome.MutatedDigits;

  BlankLines(console, 4);
}

}  // namespace zorvan
