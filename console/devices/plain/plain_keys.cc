// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/plain/plain_keys.h"

#include <array>
#include <optional>

#include "console/pc_keys.h"
#include "console/text_input.h"

namespace zorvan {
namespace {

// Turns a typed line into key presses by comparing it, trimmed and folded, with a table of French
// key names; a line that matches no name becomes the keys of its characters. The same table gives
// the help line its list, so a key is named and recognised from one entry.
struct NamedKey {
  std::string_view name;   // as shown in the help line
  std::string_view plain;  // the same without accents, lower case: what is compared
  PcKey key;
};

// The order matters to KeyNamesText, which stops at F2: a key placed after it would be recognised
// but not listed.
constexpr std::array<NamedKey, 24> kNamedKeys = {{
    {"Entrée", "entree", PcKey::kEnter},
    {"Échap", "echap", PcKey::kEscape},
    {"Tab", "tab", PcKey::kTab},
    {"Retour", "retour", PcKey::kBackspace},
    {"Haut", "haut", PcKey::kUp},
    {"Bas", "bas", PcKey::kDown},
    {"Gauche", "gauche", PcKey::kLeft},
    {"Droite", "droite", PcKey::kRight},
    {"Début", "debut", PcKey::kHome},
    {"Fin", "fin", PcKey::kEnd},
    {"PgPrec", "pgprec", PcKey::kPgUp},
    {"PgSuiv", "pgsuiv", PcKey::kPgDn},
    {"Inser", "inser", PcKey::kIns},
    {"Suppr", "suppr", PcKey::kDel},
    {"F1", "f1", PcKey::kF1},
    {"F2", "f2", PcKey::kF2},
    {"F3", "f3", PcKey::kF3},
    {"F4", "f4", PcKey::kF4},
    {"F5", "f5", PcKey::kF5},
    {"F6", "f6", PcKey::kF6},
    {"F7", "f7", PcKey::kF7},
    {"F8", "f8", PcKey::kF8},
    {"F9", "f9", PcKey::kF9},
    {"F10", "f10", PcKey::kF10},
}};

// The line lower-cased with its accents dropped, as the names are compared.
std::string Folded(std::string_view line) {
  std::string folded;
  // In code page 437 a character is one byte, so an accented letter is replaced by a single
  // comparison: ÉCHAP folds to echap.
  for (unsigned char c : Cp437OfTypedText(line)) {
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    if (c == 0x82 || c == 0x90 || c == 0x88 || c == 0x8A || c == 0x89) c = 'e';  // é É ê è ë
    folded += static_cast<char>(c);
  }
  return folded;
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
    line.remove_suffix(1);
  return line;
}

}  // namespace

std::vector<std::string> KeysOfAnswer(std::string_view line) {
  const std::string_view word = Trimmed(line);
  // A line of nothing but blanks is Enter too, since the test comes after trimming.
  if (word.empty()) return {*PcKeyBytes(PcKey::kEnter, PcShift::kNone)};
  const std::string folded = Folded(word);
  for (const NamedKey& named : kNamedKeys) {
    if (folded == named.plain) return {*PcKeyBytes(named.key, PcShift::kNone)};
  }
  if (folded == "ctrl+q") return {"\x11"};  // the console's quit question
  // The line as typed, not the trimmed word, so that spaces around other text are kept as keys.
  return KeysOfText(line);
}

std::string KeyNamesText() {
  std::string names;
  for (const NamedKey& named : kNamedKeys) {
    // The help line speaks of Entrée in its own words.
    if (named.key == PcKey::kEnter) continue;
    // F1 is already in the list, so this makes it end with "F1 à F10, Ctrl+Q".
    if (named.key == PcKey::kF2) {
      names += " à F10, Ctrl+Q";
      break;
    }
    names += (names.empty() ? "" : ", ") + std::string(named.name);
  }
  return names;
}

}  // namespace zorvan
