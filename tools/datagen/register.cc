// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/register.h"

#include <algorithm>

#include "console/utf8.h"
#include "tools/datagen/field_file.h"
#include "tools/datagen/french_words.h"

namespace zorvan::datagen {
namespace {

// The pronouns a verb takes after it in the imperative: "garde-toi", "prends-le", "va-t'en".
constexpr std::u32string_view kJoinedPronouns[] = {U"toi", U"moi", U"nous", U"vous", U"le", U"la",
                                                   U"les", U"lui", U"leur", U"en",   U"y",  U"t'"};

struct Word {
  std::u32string text;  // letters, inner hyphens and a final apostrophe
  std::size_t at = 0;
};

// The words of a text: letters with the hyphens between them; an apostrophe ends a word and
// stays with it ("j'", "l'").
std::vector<Word> Words(const std::u32string& text) {
  // "l'homme" gives "l'" and "homme", and "garde-toi" stays one word. A hyphen with no letter
  // after it is left out. "va-t'en" gives "va-t'" and "en", which is why the joined pronouns
  // include "t'".
  std::vector<Word> out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsLetter(text[i])) {
      ++i;
      continue;
    }
    Word w;
    w.at = i;
    while (i < text.size() && (IsLetter(text[i]) ||
                               (text[i] == U'-' && i + 1 < text.size() && IsLetter(text[i + 1])))) {
      w.text += text[i++];
    }
    if (i < text.size() && text[i] == U'\'') w.text += text[i++];
    out.push_back(std::move(w));
  }
  return out;
}

// Both sides must already be folded. Without the final star an entry has to equal the whole word,
// so "garde" does not match "garde-toi", while "garde*" does.
bool Matches(const RegisterWord& entry, const std::u32string& word) {
  return entry.prefix ? word.starts_with(entry.word) : word == entry.word;
}

const char* KindName(RegisterKind kind) {
  switch (kind) {
    case RegisterKind::kPerson:
      return "a person the Book does not speak in";
    case RegisterKind::kImperative:
      return "an imperative";
    case RegisterKind::kColloquial:
      return "a colloquial word";
    case RegisterKind::kAllowed:
      break;
  }
  return "";
}

}  // namespace

std::optional<Register> Register::Load(const std::filesystem::path& path, const std::string& file,
                                       Problems& problems) {
  static const std::vector<std::string> kNames = {"word", "kind", "chinese", "reason"};
  // Other sources may have left problems in the list, so success is judged by whether this load
  // made it longer.
  const std::size_t before = problems.List().size();
  const auto records = ReadRecords(path, file, kNames, problems);
  if (problems.List().size() != before) return std::nullopt;
  Register reg;
  for (const Record& record : records) {
    RegisterWord w;
    // Folded like the French text in Check, or the two would not compare equal. A word that is not
    // valid UTF-8 becomes empty and is reported below.
    w.word = Folded(DecodeUtf8(record.at("word").value).value_or(std::u32string()));
    if (w.word.ends_with(U'*')) {
      w.prefix = true;
      w.word.pop_back();
    }
    const std::string& kind = record.at("kind").value;
    if (kind == "person") {
      w.kind = RegisterKind::kPerson;
    } else if (kind == "imperative") {
      w.kind = RegisterKind::kImperative;
    } else if (kind == "colloquial") {
      w.kind = RegisterKind::kColloquial;
    } else if (kind == "allowed") {
      w.kind = RegisterKind::kAllowed;
    } else {
      // Reading goes on after a bad kind, so that one run reports the problems of all the records;
      // the count at the end refuses the table.
      problems.Add(FieldPlace(file, record, "kind") + ": '" + kind +
                   "' is not person, imperative, colloquial or allowed");
    }
    w.chinese = DecodeUtf8(record.at("chinese").value).value_or(std::u32string());
    // Blanks and bars merely separate the characters: "我 | 吾" is kept as "我吾", and Check looks for
    // each character by itself.
    w.chinese.erase(std::remove_if(w.chinese.begin(), w.chinese.end(),
                                   [](char32_t c) { return c == U' ' || c == U'|'; }),
                    w.chinese.end());
    w.reason = record.at("reason").value;
    // An empty word is refused, which also catches a lone "*": as a prefix it would match every
    // word. Allowed words may go without a reason.
    if (w.word.empty() || (w.kind != RegisterKind::kAllowed && w.reason.empty())) {
      problems.Add(FieldPlace(file, record, "word") + ": a word needs its reason");
    }
    reg.words_.push_back(std::move(w));
  }
  if (problems.List().size() != before) return std::nullopt;
  return reg;
}

void Register::Check(const std::string& french, const std::optional<std::string>& chinese,
                     const std::string& where, bool persons, Problems& problems) const {
  const std::u32string fr = FoldedFromCp437(french);
  const std::u32string zh =
      chinese ? DecodeUtf8(*chinese).value_or(std::u32string()) : std::u32string();
  // True when the Chinese holds at least one of the characters. Without a Chinese text `zh` is
  // empty, so the answer is false and a person is refused.
  const auto speaks = [&](const std::u32string& characters) {
    return std::any_of(characters.begin(), characters.end(),
                       [&](char32_t c) { return zh.find(c) != std::u32string::npos; });
  };
  std::vector<std::u32string> persons_heard;  // the Chinese characters the French speaks for
  for (const Word& w : Words(fr)) {
    const std::string shown = "\"" + EncodeUtf8(w.text) + "\"";
    // `allowed` lifts the two rules on endings below, not a refusal by another entry of the table.
    // That is why the loop goes through all the entries instead of stopping at the first match.
    bool allowed = false;
    bool refused = false;
    for (const RegisterWord& entry : words_) {
      if (!Matches(entry, w.text)) continue;
      if (entry.kind == RegisterKind::kAllowed) {
        allowed = true;
        continue;
      }
      if (entry.kind == RegisterKind::kPerson) {
        // With `persons` false the entry is passed over, but the word still goes through the rules
        // on endings.
        if (!persons) continue;
        if (!entry.chinese.empty() && speaks(entry.chinese)) {
          // What is remembered is the Chinese, not the French word, so two entries with the same
          // characters, such as "je" and "j'", count as one person.
          persons_heard.push_back(entry.chinese);
          continue;
        }
      }
      problems.Add(where + ": " + shown + " is " + KindName(entry.kind) + " (" + entry.reason +
                   ")");
      refused = true;
    }
    if (allowed || refused) continue;
    // Words of three letters such as "nez" are too short for this rule; "chez" has four and needs
    // an entry that allows it.
    if (w.text.size() > 3 && w.text.ends_with(U"ez")) {
      problems.Add(where + ": " + shown +
                   " is an imperative or a second person (the Book speaks impersonally)");
      continue;
    }
    const std::size_t hyphen = w.text.rfind(U'-');
    if (hyphen != std::u32string::npos && hyphen > 0) {
      // The part after the last hyphen decides: "toi" in "garde-toi" is a pronoun, while the tail
      // of "peut-être" is not in the list and passes.
      const std::u32string tail = w.text.substr(hyphen + 1);
      if (std::find(std::begin(kJoinedPronouns), std::end(kJoinedPronouns), tail) !=
          std::end(kJoinedPronouns)) {
        problems.Add(where + ": " + shown +
                     " is an imperative, its pronoun joined to it (the Book says \"ne pas\" + "
                     "infinitive or states)");
      }
    }
  }
  // The reverse check needs a Chinese text to compare with, and is left out where persons are not
  // checked.
  if (!persons || !chinese) return;
  // Where the Chinese speaks in a person, the French speaks in it too.
  for (const RegisterWord& entry : words_) {
    if (entry.kind != RegisterKind::kPerson || entry.chinese.empty() || !speaks(entry.chinese)) {
      continue;
    }
    if (std::find(persons_heard.begin(), persons_heard.end(), entry.chinese) !=
        persons_heard.end()) {
      continue;
    }
    problems.Add(where + ": the Chinese speaks in the person of " + EncodeUtf8(entry.chinese) +
                 ", the French does not (" + entry.reason + ")");
    // Marking the person as heard keeps other entries with the same characters from repeating the
    // problem.
    persons_heard.push_back(entry.chinese);  // said once
  }
}

}  // namespace zorvan::datagen
