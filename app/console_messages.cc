// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/console_messages.h"

#include <regex>
#include <vector>

#include "app/messages.h"

namespace zorvan {
namespace {

// The forms, as the console writes them, with {1}, {2} ... where a name or a number stands.
constexpr const char* kForms[] = {
    N_("cannot open {1} (file {2}): no such file"),
    N_("read past the end of {1} (file {2})"),
    N_("{1} (file {2}), line {3}: {4} where a number belongs"),
    N_("{1} (file {2}), line {3}: {4} is too large for a number"),
    N_("cannot load memory image {1}: no such file"),
    N_("memory image {1} has no valid header (it must start with the byte 0xFD and hold 7 "
       "header bytes)"),
    N_("memory image {1} is shorter than its header says: {2} data bytes of {3}"),
    N_("memory image {1} is longer than its header says: {2} data bytes for {3}"),
    N_("cannot start program {1}: no program of that name"),
    N_("cannot open the window: {1}"),
    N_("cannot read {1}: {2}"),
    N_("cannot write {1}: {2}"),
};

// One of kForms made ready for matching: the English text is also the key of its translation.
struct Form {
  const char* english;
  std::regex pattern;
  std::vector<int> slots;  // the number of each value, in the order they stand
};

// Makes each form a regular expression in which every {n} is a group. "cannot read {1}: {2}"
// becomes "cannot read (.+?): (.+?)" with the slots 1 and 2.
std::vector<Form> MakeForms() {
  std::vector<Form> forms;
  for (const char* english : kForms) {
    Form form{english, {}, {}};
    std::string pattern;
    const std::string_view text = english;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}') {
        form.slots.push_back(text[i + 1] - '0');
        pattern += "(.+?)";
        i += 2;
      } else if (std::string_view("\\^$.|?*+()[]{}").find(text[i]) != std::string_view::npos) {
        // Without the backslash the brackets of "(file {2})" would become a group of their own,
        // and the groups would no longer line up with the slots.
        pattern += '\\';
        pattern += text[i];
      } else {
        pattern += text[i];
      }
    }
    form.pattern = std::regex(pattern);
    forms.push_back(std::move(form));
  }
  return forms;
}

}  // namespace

std::string TranslatedConsoleMessage(std::string_view message) {
  // Built at the first call and kept, since compiling the expressions costs far more than matching
  // them.
  static const std::vector<Form> forms = MakeForms();
  std::string text(message);  // not const: returned as it is, it moves
  for (const Form& form : forms) {
    std::smatch match;
    // The whole message must match, and a group takes as little as it can: "cannot read a: b: c"
    // gives "a" and "b: c".
    if (!std::regex_match(text, match, form.pattern)) continue;
    const char* translated = Tr(form.english);
    // Compares addresses, not texts: gettext hands back the very pointer it was given when it has
    // no translation.
    if (translated == form.english) return text;  // no catalogue, or English
    std::vector<std::string> values(9);
    // Group 0 is the whole match, so the values start at group 1. Each goes to the place of its
    // number, which lets a translation name them in another order.
    for (std::size_t i = 0; i < form.slots.size(); ++i) values[form.slots[i] - 1] = match[i + 1];
    return Fill(translated, {values[0], values[1], values[2], values[3], values[4], values[5],
                             values[6], values[7], values[8]});
  }
  return text;
}

}  // namespace zorvan
