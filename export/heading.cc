// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/lines.h"
#include "export/document.h"

namespace zorvan {

// Builds the heading as plain UTF-8 lines, unescaped, so that each form can dress them itself. The
// kind and the record are always given; the other lines depend on what the consultation holds.
std::vector<std::string> HeadingLines(const Consultation& consultation) {
  std::vector<std::string> lines;
  std::string what = consultation.kind;
  if (consultation.entry_number > 0) {
    what += " n° " + std::to_string(consultation.entry_number) + " du carnet";
  }
  lines.push_back(what);
  if (!consultation.stamp.empty()) lines.push_back(consultation.stamp);
  // Tested by kind, not by an empty question, so a cast without one still says "(aucune)".
  if (consultation.kind == "Tirage") {
    lines.push_back("Question : " + (consultation.question.empty() ? std::string("(aucune)")
                                                                   : consultation.question));
  }
  if (!consultation.method.empty()) lines.push_back("Méthode : " + consultation.method);
  lines.push_back("Enregistrement remis à la lecture : " + RecordText(consultation.record));
  return lines;
}

}  // namespace zorvan
