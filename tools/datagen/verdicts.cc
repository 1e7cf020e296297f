// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/verdicts.h"

#include <algorithm>

#include "console/cp437.h"
#include "console/utf8.h"
#include "tools/datagen/field_file.h"
#include "tools/datagen/french_words.h"

namespace zorvan::datagen {
namespace {

// The words that turn the sense of the formula they stand before.
constexpr std::u32string_view kNegations[] = {U"non", U"ne",    U"n'",     U"pas",    U"point",
                                              U"nul", U"nulle", U"sans",   U"jamais", U"guère",
                                              U"ni",  U"aucun", U"aucune", U"rien",   U"nullement"};
// The small words a negation may stand before the formula with: "pas de regret".
constexpr std::u32string_view kBetween[] = {U"de", U"d'",  U"du", U"le",  U"la",
                                            U"l'", U"les", U"un", U"une", U"des"};

// Compares the whole word exactly, which is why the elided forms stand in the table with their
// apostrophe.
bool IsNegation(const std::u32string& word) {
  return std::find(std::begin(kNegations), std::end(kNegations), word) != std::end(kNegations);
}

bool IsBetween(const std::u32string& word) {
  return std::find(std::begin(kBetween), std::end(kBetween), word) != std::end(kBetween);
}

// The negation that governs the words at `at`: the word before them, or the one before the
// small words ("pas de", "sans la") that stand between; empty when there is none, or when the
// negation is another formula's own ("il ne convient pas de passer": the "pas" of 不利).
std::u32string NegationBefore(const std::u32string& text, std::size_t at,
                              const std::vector<bool>& taken) {
  // Looks at three words at most: two small words and then the negation. "pas de la" is passed as
  // "la", "de", "pas"; a third small word ends the search with nothing. The test of `taken` has to
  // come before IsNegation, or the "pas" inside one formula's rendering would be charged to the
  // formula after it.
  for (int small = 0; small <= 2; ++small) {
    std::u32string word = WordBefore(text, at);
    if (word.empty()) return U"";
    at = text.rfind(word, at);
    if (taken[at]) return U"";
    if (IsNegation(word)) return word;
    if (!IsBetween(word)) return U"";
  }
  return U"";
}

// One match in a text. Place and length count code points of the decoded text, not bytes, so they
// index the `taken` flags directly.
struct Found {
  std::size_t formula = 0;  // index into the table
  std::size_t at = 0;
  std::size_t length = 0;
};

// The formulas of a French text (folded) in their order, the longer renderings taken first:
// "ne convient" is not also "convient". `taken` marks the characters of every match.
std::vector<Found> InFrench(const std::vector<Formula>& formulas, const std::u32string& fr,
                            std::vector<bool>& taken) {
  // Holds pointers into the formulas' own renderings, so the table must not change while the list
  // is in use. The stable sort keeps renderings of equal length in the order of the table.
  std::vector<std::pair<std::size_t, const std::u32string*>> renderings;
  for (std::size_t i = 0; i < formulas.size(); ++i) {
    // An aside is not searched for in the French, so it neither counts as a match nor marks any
    // characters there.
    if (formulas[i].kind == FormulaKind::kAside) continue;
    for (const std::u32string& r : formulas[i].renderings) renderings.emplace_back(i, &r);
  }
  std::stable_sort(renderings.begin(), renderings.end(), [](const auto& a, const auto& b) {
    return a.second->size() > b.second->size();
  });
  taken.assign(fr.size(), false);
  std::vector<Found> found;
  for (const auto& [i, r] : renderings) {
    for (std::size_t at = FindWord(fr, *r, taken); at != std::u32string::npos;
         at = FindWord(fr, *r, taken, at + 1)) {
      for (std::size_t k = at; k < at + r->size(); ++k) taken[k] = true;
      found.push_back({i, at, r->size()});
    }
  }
  // The matches were gathered by length of rendering; this puts them back in reading order, which
  // Check compares with the Chinese.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.at < b.at; });
  return found;
}

std::string Utf8(const std::u32string& text) { return EncodeUtf8(text); }

// The empty name is never printed by Check, which asks for a name only when both formulas have a
// polarity.
const char* PolarityName(Polarity p) {
  switch (p) {
    case Polarity::kFavourable:
      return "favourable";
    case Polarity::kAdverse:
      return "adverse";
    case Polarity::kNone:
      break;
  }
  return "";
}

std::string Sequence(const std::vector<Found>& found, const std::vector<Formula>& formulas) {
  if (found.empty()) return "no formula";
  std::string out;
  for (const Found& f : found) out += (out.empty() ? "" : ", ") + formulas[f.formula].shown;
  return out;
}

}  // namespace

// Reads the table whole or not at all. Problems may already hold entries from other sources, so
// success is judged by whether the list has grown since the start, not by whether it is empty.
// Records go on being checked after a bad one, so that a single run reports the faults of the
// whole table.
std::optional<VerdictTable> VerdictTable::Load(const std::filesystem::path& path,
                                               const std::string& file, const Glossary& glossary,
                                               Problems& problems) {
  static const std::vector<std::string> kNames = {"formula", "kind", "polarity", "french", "note"};
  const std::size_t before = problems.List().size();
  const auto records = ReadRecords(path, file, kNames, problems);
  if (problems.List().size() != before) return std::nullopt;
  VerdictTable table;
  for (const Record& record : records) {
    const std::string where = FieldPlace(file, record, "formula");
    Formula f;
    f.chinese = Alternatives(record.at("formula").value);
    f.renderings = Alternatives(record.at("french").value);
    // Skips the record here because the code below takes the first rendering with front(), which
    // needs a list that is not empty.
    if (f.chinese.empty() || f.renderings.empty()) {
      problems.Add(where + ": a formula needs its Chinese and its French");
      continue;
    }
    const std::string& kind = record.at("kind").value;
    if (kind == "verdict") {
      f.kind = FormulaKind::kVerdict;
    } else if (kind == "condition") {
      f.kind = FormulaKind::kCondition;
    } else if (kind == "object") {
      f.kind = FormulaKind::kObject;
    } else if (kind == "aside") {
      f.kind = FormulaKind::kAside;
    } else {
      problems.Add(FieldPlace(file, record, "kind") + ": '" + kind +
                   "' is not verdict, condition, object or aside");
    }
    const std::string& polarity = record.at("polarity").value;
    if (polarity == "faste") {
      f.polarity = Polarity::kFavourable;
    } else if (polarity == "néfaste") {
      f.polarity = Polarity::kAdverse;
    } else if (polarity == "-") {
      f.polarity = Polarity::kNone;
    } else {
      problems.Add(FieldPlace(file, record, "polarity") + ": '" + polarity +
                   "' is not faste, néfaste or -");
    }
    // True when exactly one side holds: a verdict with "-" is refused, and so is a condition,
    // object or aside with "faste" or "néfaste". Check relies on this when it takes a polarity to
    // mean a verdict.
    if ((f.kind == FormulaKind::kVerdict) != (f.polarity != Polarity::kNone)) {
      problems.Add(FieldPlace(file, record, "polarity") +
                   ": a verdict has a polarity (faste or néfaste), a condition or an object none");
    }
    // Compares with the records already kept, so the later of two is the one reported. Each
    // Chinese form and each rendering must belong to a single formula, because Check compares
    // formulas by their index; with a shared form, the order of the table would decide which
    // formula a match counts for.
    for (const Formula& other : table.formulas_) {
      for (const std::u32string& c : f.chinese) {
        if (std::find(other.chinese.begin(), other.chinese.end(), c) != other.chinese.end()) {
          problems.Add(where + ": " + Utf8(c) + " given twice");
        }
      }
      for (const std::u32string& r : f.renderings) {
        if (std::find(other.renderings.begin(), other.renderings.end(), r) !=
            other.renderings.end()) {
          problems.Add(FieldPlace(file, record, "french") + ": \"" + Utf8(r) + "\" renders " +
                       other.shown + " already (one formula with both forms, \"|\" between)");
        }
      }
    }
    // The name of the formula in every message: its Chinese field as written, alternatives
    // included, then its first rendering.
    f.shown = record.at("formula").value + " (" + Utf8(f.renderings.front()) + ")";
    // The table speaks the glossary's words.
    for (const std::u32string& c : f.chinese) {
      for (const std::u32string& r : f.renderings) {
        glossary.CheckRenderings(Utf8(c), Cp437FromUtf8(Utf8(r)),
                                 FieldPlace(file, record, "french") + " \"" + Utf8(r) + "\"",
                                 problems);
      }
    }
    table.formulas_.push_back(std::move(f));
  }
  if (problems.List().size() != before) return std::nullopt;
  return table;
}

// Finds the formulas on both sides, then compares the two lists by formula and order. Negated
// formulas are reported first and do not end the check, so one text can bring both kinds of
// problem. Chinese that is not valid UTF-8 is read as empty, and the formulas of its French are
// then reported as added.
void VerdictTable::Check(const std::string& chinese, const std::string& french,
                         const std::string& where, Problems& problems) const {
  const std::u32string zh = DecodeUtf8(chinese).value_or(std::u32string());
  const std::u32string fr = FoldedFromCp437(french);

  // The Chinese formulas, the longer taken first: 不利 is not also 利, 悔亡 not also 悔.
  std::vector<std::pair<std::size_t, const std::u32string*>> forms;
  for (std::size_t i = 0; i < formulas_.size(); ++i) {
    for (const std::u32string& c : formulas_[i].chinese) forms.emplace_back(i, &c);
  }
  std::stable_sort(forms.begin(), forms.end(), [](const auto& a, const auto& b) {
    return a.second->size() > b.second->size();
  });
  std::vector<bool> zh_taken(zh.size(), false);
  std::vector<Found> in_chinese;
  for (const auto& [i, form] : forms) {
    const std::u32string& c = *form;
    // Takes each place whose characters are all still free. Once 不利 has marked 0 and 1, the 利
    // found at 1 is passed over, but another 利 further on still counts.
    for (std::size_t at = zh.find(c); at != std::u32string::npos; at = zh.find(c, at + 1)) {
      bool free = true;
      for (std::size_t k = at; k < at + c.size() && free; ++k) free = !zh_taken[k];
      if (!free) continue;
      for (std::size_t k = at; k < at + c.size(); ++k) zh_taken[k] = true;
      // An aside still marks its characters, so a shorter formula written inside it is not
      // counted, but the aside itself is not expected in the French.
      if (formulas_[i].kind != FormulaKind::kAside) in_chinese.push_back({i, at, c.size()});
    }
  }

  std::vector<bool> fr_taken;
  std::vector<Found> in_french = InFrench(formulas_, fr, fr_taken);
  const auto by_place = [](const Found& a, const Found& b) { return a.at < b.at; };
  std::sort(in_chinese.begin(), in_chinese.end(), by_place);

  // What the French has at a formula: the words of the match and the one before it.
  const auto quoted = [&](const Found& f) {
    std::size_t start = f.at;
    std::u32string before = NegationBefore(fr, f.at, fr_taken);
    if (before.empty()) before = WordBefore(fr, f.at);
    if (!before.empty()) start = fr.rfind(before, f.at);
    return "\"" + Utf8(fr.substr(start, f.at + f.length - start)) + "\"";
  };

  for (const Found& f : in_french) {
    // A rendering that carries its own negation, such as "ne convient", passes, because the search
    // starts before its first word. Only a negation outside the match is reported.
    if (!NegationBefore(fr, f.at, fr_taken).empty()) {
      problems.Add(where + ": " + formulas_[f.formula].shown + " under a negation (" + quoted(f) +
                   "): the Chinese does not turn it so");
    }
  }

  const auto same = [](const Found& a, const Found& b) { return a.formula == b.formula; };
  // The four-iterator form also compares the lengths, so a missing or extra formula makes the
  // lists unequal. Two texts without formulas are equal and pass.
  if (std::equal(in_chinese.begin(), in_chinese.end(), in_french.begin(), in_french.end(), same)) {
    return;
  }
  // Which formulas each side lacks, counted; the rest is a matter of order.
  std::vector<bool> matched(in_french.size(), false);
  std::vector<const Found*> dropped;
  // Each French match can answer for one Chinese formula only. If the Chinese has a formula twice
  // and the French once, the second is dropped.
  for (const Found& c : in_chinese) {
    bool hit = false;
    for (std::size_t k = 0; k < in_french.size() && !hit; ++k) {
      if (!matched[k] && in_french[k].formula == c.formula) hit = matched[k] = true;
    }
    if (!hit) dropped.push_back(&c);
  }
  std::vector<const Found*> added;
  for (std::size_t k = 0; k < in_french.size(); ++k) {
    if (!matched[k]) added.push_back(&in_french[k]);
  }
  const std::string both = " (the Chinese: " + Sequence(in_chinese, formulas_) +
                           "; the French: " + Sequence(in_french, formulas_) + ")";
  // One formula lost and one gained with opposite polarities is reported as a single reversed
  // verdict instead of two separate problems. With any other counts, or with equal polarities,
  // each formula is listed on its own below.
  if (dropped.size() == 1 && added.size() == 1 &&
      formulas_[dropped[0]->formula].polarity != Polarity::kNone &&
      formulas_[added[0]->formula].polarity != Polarity::kNone &&
      formulas_[dropped[0]->formula].polarity != formulas_[added[0]->formula].polarity) {
    const Formula& was = formulas_[dropped[0]->formula];
    const Formula& now = formulas_[added[0]->formula];
    problems.Add(where + ": the " + PolarityName(was.polarity) + " " + was.shown +
                 " of the Chinese is made the " + PolarityName(now.polarity) + " " + now.shown +
                 " in the French: " + quoted(*added[0]) + both);
    return;
  }
  for (const Found* d : dropped) {
    problems.Add(where + ": " + formulas_[d->formula].shown +
                 " of the Chinese is not in the French" + both);
  }
  for (const Found* a : added) {
    problems.Add(where + ": the French gives " + formulas_[a->formula].shown + " (" + quoted(*a) +
                 "), which the Chinese lacks" + both);
  }
  // Reached with both lists empty when each side has the same formulas equally often, as with A, B
  // against B, A. Only the order can then differ.
  if (dropped.empty() && added.empty()) {
    problems.Add(where + ": the formulas are not in the order of the Chinese" + both);
  }
}

// Uses the same search as Check, so it lists what Check would find in this French, in reading
// order and with repeats kept. A governing negation is put in quotes before the formula instead of
// being reported.
std::vector<std::string> VerdictTable::FormulasOf(const std::string& french) const {
  const std::u32string fr = FoldedFromCp437(french);
  std::vector<bool> taken;
  std::vector<std::string> out;
  for (const Found& f : InFrench(formulas_, fr, taken)) {
    const std::u32string negation = NegationBefore(fr, f.at, taken);
    out.push_back((negation.empty() ? "" : "\"" + Utf8(negation) + "\" ") +
                  formulas_[f.formula].shown);
  }
  return out;
}

}  // namespace zorvan::datagen
