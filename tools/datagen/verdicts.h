// SPDX-License-Identifier: GPL-3.0-or-later
// The verdicts of the Book read for their sense (data/src/verdicts.txt): every formula of
// fortune, its polarity, the conditions that govern it (貞, 征) and the objects of 利 and 不利,
// each with the French that renders it. A text is checked against its Chinese formula by
// formula: the same formulas, in the same order, none dropped or added, and no negation before
// a formula that the formula itself does not carry.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/datagen/glossary.h"
#include "tools/datagen/problems.h"

namespace zorvan::datagen {

// An aside is a reading of characters that would otherwise be taken for a formula (亨于 is
// "offrir", 亨 no verdict there): it is taken out of the Chinese and not sought in the French.
enum class FormulaKind { kVerdict, kCondition, kObject, kAside };
enum class Polarity { kFavourable, kAdverse, kNone };

struct Formula {
  std::vector<std::u32string> chinese;  // its forms: 終凶 and 終有凶 are one formula
  FormulaKind kind = FormulaKind::kVerdict;
  Polarity polarity = Polarity::kNone;
  std::vector<std::u32string> renderings;  // folded; each matches words that begin so
  std::string shown;                       // "不利 (ne convient)", for the messages
};

class VerdictTable {
 public:
  // Reads the table; every rendering must carry the glossary's rendering of each term that
  // its formula holds, so that the table and the glossary never drift apart.
  static std::optional<VerdictTable> Load(const std::filesystem::path& path,
                                          const std::string& file, const Glossary& glossary,
                                          Problems& problems);

  // Adds a problem naming `where`, the formula and what the French has in its place, for a
  // formula of the Chinese (UTF-8) that the French (code page 437) drops, adds, reverses or
  // gives in another order, and for a negation put before a formula.
  void Check(const std::string& chinese, const std::string& french, const std::string& where,
             Problems& problems) const;

  // The formulas of a French text (code page 437) in their order, each as "吉 (faste)", with
  // the negation before it where one stands there ("\"non\" 凶 (néfaste)").
  std::vector<std::string> FormulasOf(const std::string& french) const;

  const std::vector<Formula>& Formulas() const { return formulas_; }

 private:
  std::vector<Formula> formulas_;  // in the order of the file
};

}  // namespace zorvan::datagen
