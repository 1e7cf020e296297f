// SPDX-License-Identifier: GPL-3.0-or-later
// The glossary of the Book's French (data/src/glossary.txt): for every recurring Chinese term
// the rendering that every text gives it, the renderings it must not take, and why a context
// takes another. The texts are checked against it: a judgement, an image or a line text must
// give each term of its Chinese as often as the Chinese gives it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/datagen/problems.h"

namespace zorvan::datagen {

struct Term {
  std::u32string chinese;
  std::vector<std::u32string> renderings;  // lower case; each matches words that begin so
  std::vector<std::u32string> avoid;       // lower case; refused in every text of the Book
  bool only = false;  // its rendering renders nothing else: a text whose Chinese lacks the
                      // term may not give it (公 "duc" and 君 "prince" stay apart)
  std::string shown;  // "澤 (lac)", for the messages
};

class Glossary {
 public:
  static std::optional<Glossary> Load(const std::filesystem::path& path, const std::string& file,
                                      Problems& problems);

  // Adds a problem naming `where` and the term for every term of `chinese` (UTF-8) that the
  // French text (code page 437) gives fewer times than the Chinese. Longer terms are taken
  // first: 悔亡 is not also counted as 悔. A rendering that is a term's `only` one and stands in
  // the French more times than the Chinese gives the term is refused too.
  void CheckRenderings(const std::string& chinese, const std::string& french,
                       const std::string& where, Problems& problems) const;
  // Adds a problem for every rendering to avoid that the text (code page 437) uses.
  void CheckAvoided(const std::string& french, const std::string& where, Problems& problems) const;
  // Adds a problem when a name (code page 437, after its article) begins with the rendering
  // of a term that its Chinese name does not hold: the name would read as that term.
  void CheckName(const std::string& french, const std::u32string& name_zh, const std::string& where,
                 Problems& problems) const;

  const std::vector<Term>& Terms() const { return terms_; }

 private:
  std::vector<Term> terms_;  // longest Chinese first, then in the order of the file
};

}  // namespace zorvan::datagen
