// SPDX-License-Identifier: GPL-3.0-or-later
// The register of the Book (data/src/register.txt): one impersonal voice. The words that break
// it, each with the reason: the persons (a first or a second person stands only where the
// Chinese speaks in it, and where the Chinese speaks in it the French does too), the
// imperatives, the colloquial words. Any word ending in "-ez" is taken for an imperative or a
// second person, and a verb joined to its pronoun ("garde-toi", "prends-le") for an imperative,
// but the words the table allows ("chez", "nez").
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/datagen/problems.h"

namespace zorvan::datagen {

enum class RegisterKind { kPerson, kImperative, kColloquial, kAllowed };

struct RegisterWord {
  std::u32string word;  // folded; a word that ends in "'" is an elided one ("j'")
  bool prefix = false;  // written with a final "*": any word that begins so
  RegisterKind kind = RegisterKind::kColloquial;
  std::u32string chinese;  // kPerson: the characters of the Chinese that speak so
  std::string reason;
};

class Register {
 public:
  static std::optional<Register> Load(const std::filesystem::path& path, const std::string& file,
                                      Problems& problems);

  // Adds a problem naming `where`, the word and the reason for every word of the French text
  // (code page 437) that breaks the register. `chinese` (UTF-8) is the text the French renders,
  // or nothing for a text that renders none (a commentary, a name): a person is then refused
  // outright. Dictionary entries and etymologies, which romanize characters ("tu" is 土), are
  // checked with `persons` false.
  void Check(const std::string& french, const std::optional<std::string>& chinese,
             const std::string& where, bool persons, Problems& problems) const;

 private:
  std::vector<RegisterWord> words_;
};

}  // namespace zorvan::datagen
