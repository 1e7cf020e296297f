// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/glossary.h"

#include <algorithm>

#include "console/cp437.h"
#include "console/utf8.h"
#include "tools/datagen/field_file.h"
#include "tools/datagen/french_words.h"

namespace zorvan::datagen {
namespace {

// Loads a list of terms and holds a French translation against it. Loading validates the records
// and sorts the terms with the longest Chinese first, an order that the counting of renderings
// depends on. The checks then only read the terms and add what they find to the caller's problems.
// The French comes as code page 437 bytes and is folded the way the renderings are, so that both
// sides compare alike.
std::string Utf8(const std::u32string& text) { return EncodeUtf8(text); }

}  // namespace

std::optional<Glossary> Glossary::Load(const std::filesystem::path& path, const std::string& file,
                                       Problems& problems) {
  static const std::vector<std::string> kNames = {"term", "french", "avoid", "only", "note"};
  const std::size_t before = problems.List().size();
  const auto records = ReadRecords(path, file, kNames, problems);
  if (problems.List().size() != before) return std::nullopt;
  Glossary glossary;
  for (const Record& record : records) {
    Term term;
    term.chinese = DecodeUtf8(record.at("term").value).value_or(std::u32string());
    term.renderings = Alternatives(record.at("french").value);
    term.avoid = Alternatives(record.at("avoid").value);
    const std::string& only = record.at("only").value;
    if (only != "yes" && !only.empty()) {
      problems.Add(FieldPlace(file, record, "only") + ": '" + only + "' is not yes or empty");
    }
    term.only = only == "yes";
    term.shown = record.at("term").value + " (" + record.at("french").value + ")";
    if (term.chinese.empty() || term.renderings.empty()) {
      problems.Add(FieldPlace(file, record, "term") + ": a term needs its Chinese and its French");
      continue;
    }
    for (const Term& other : glossary.terms_) {
      if (other.chinese == term.chinese) {
        problems.Add(FieldPlace(file, record, "term") + ": " + record.at("term").value +
                     " given twice");
      }
    }
    glossary.terms_.push_back(std::move(term));
  }
  // Longer terms must claim their characters first: a one-character term placed before a
  // two-character one that contains it would take that character and hide the longer term. Equal
  // lengths keep the file's order.
  std::stable_sort(
      glossary.terms_.begin(), glossary.terms_.end(),
      [](const Term& a, const Term& b) { return a.chinese.size() > b.chinese.size(); });
  // Repeated terms and bad "only" values do not stop the loop, so that several can be reported in
  // one run; any of them voids the glossary here.
  if (problems.List().size() != before) return std::nullopt;
  return glossary;
}

// Each term in turn claims its places in the Chinese, then up to as many places in the French; a
// claimed character counts for no later term. If a term stands twice in the Chinese and one
// rendering is found, the report says 2 and 1. Renderings beyond the number wanted stay unclaimed
// for the second loop.
void Glossary::CheckRenderings(const std::string& chinese, const std::string& french,
                               const std::string& where, Problems& problems) const {
  const std::u32string zh = DecodeUtf8(chinese).value_or(std::u32string());
  const std::u32string fr = FoldedFromCp437(french);
  std::vector<bool> zh_taken(zh.size(), false);
  std::vector<bool> fr_taken(fr.size(), false);
  for (const Term& term : terms_) {
    int wanted = 0;
    for (std::size_t at = zh.find(term.chinese); at != std::u32string::npos;
         at = zh.find(term.chinese, at + 1)) {
      bool free = true;
      for (std::size_t i = at; i < at + term.chinese.size() && free; ++i) free = !zh_taken[i];
      if (!free) continue;
      for (std::size_t i = at; i < at + term.chinese.size(); ++i) zh_taken[i] = true;
      ++wanted;
    }
    int found = 0;
    while (found < wanted) {
      std::size_t best = std::u32string::npos;
      std::size_t length = 0;
      for (const std::u32string& r : term.renderings) {
        const std::size_t at = FindWord(fr, r, fr_taken);
        // npos is the largest value, so a rendering that is not found cannot win; at equal places
        // the one listed first is kept.
        if (at < best) {
          best = at;
          length = r.size();
        }
      }
      if (best == std::u32string::npos) break;
      for (std::size_t i = best; i < best + length; ++i) fr_taken[i] = true;
      ++found;
    }
    if (found < wanted) {
      problems.Add(where + ": " + term.shown + " is in the Chinese " + std::to_string(wanted) +
                   " time(s), its rendering is in the French " + std::to_string(found) +
                   " time(s)");
    }
  }
  // What is left of the French may not give a rendering that belongs to one term alone.
  for (const Term& term : terms_) {
    // This needs a loop of its own: until every term has claimed its places, a leftover could
    // still belong to a later one.
    if (!term.only) continue;
    for (const std::u32string& r : term.renderings) {
      const std::size_t at = FindWord(fr, r, fr_taken);
      if (at != std::u32string::npos) {
        problems.Add(where + ": the French gives \"" + Utf8(fr.substr(at, r.size())) +
                     "\", the rendering of " + term.shown + ", which its Chinese lacks");
        break;
      }
    }
  }
}

void Glossary::CheckAvoided(const std::string& french, const std::string& where,
                            Problems& problems) const {
  const std::u32string fr = FoldedFromCp437(french);
  // Nothing is claimed here, so a wording to avoid is found even where it overlaps an accepted
  // rendering.
  const std::vector<bool> none(fr.size(), false);
  for (const Term& term : terms_) {
    for (const std::u32string& word : term.avoid) {
      if (FindWord(fr, word, none) != std::u32string::npos) {
        problems.Add(where + ": \"" + Utf8(word) + "\" is not how the Book renders " + term.shown);
      }
    }
  }
}

// Drops one leading article, then reports a name that begins with a rendering of a term its
// Chinese lacks. With a rendering "constan", "La Constance" folds to "la constance", becomes
// "constance" and is reported. Renderings of one or two characters are passed over.
void Glossary::CheckName(const std::string& french, const std::u32string& name_zh,
                         const std::string& where, Problems& problems) const {
  std::u32string name = FoldedFromCp437(french);
  for (const std::u32string article : {U"les ", U"le ", U"la ", U"l'"}) {
    if (name.starts_with(article)) {
      name = name.substr(article.size());
      break;
    }
  }
  for (const Term& term : terms_) {
    if (name_zh.find(term.chinese) != std::u32string::npos) continue;
    for (const std::u32string& r : term.renderings) {
      if (name.starts_with(r) && r.size() > 2) {
        problems.Add(where + ": the name \"" + Utf8FromCp437(french) + "\" reads as the term " +
                     term.shown);
      }
    }
  }
}

}  // namespace zorvan::datagen
