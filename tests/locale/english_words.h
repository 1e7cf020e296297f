// SPDX-License-Identifier: GPL-3.0-or-later
// The English words that tell a message left untranslated in a French one.
#pragma once

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace zorvan {

// English words of the forms that French never uses; the words the two languages share
// (console, terminal, image, table, mode, place, standard, trace ...) are not in it.
inline const std::set<std::string> kEnglishWords = {
    "already",  "an",        "and",        "another", "answers",   "as",        "asked",
    "at",       "available", "background", "before",  "belongs",   "block",     "bytes",
    "cannot",   "capital",   "cast",       "change",  "changed",   "character", "characters",
    "colour",   "column",    "control",    "cut",     "data",      "disk",      "display",
    "does",     "end",       "ended",      "entries", "entry",     "error",     "expected",
    "failed",   "fields",    "file",       "folder",  "followed",  "for",       "foreground",
    "format",   "free",      "from",       "full",    "gives",     "glyph",     "go",
    "has",      "header",    "held",       "holds",   "how",       "in",        "input",
    "is",       "it",        "its",        "journal", "keys",      "kind",      "large",
    "larger",   "largest",   "last",       "let",     "letter",    "line",      "lines",
    "link",     "load",      "longer",     "made",    "make",      "many",      "may",
    "memory",   "missing",   "more",       "must",    "name",      "names",     "neither",
    "never",    "new",       "no",         "none",    "nor",       "not",       "number",
    "of",       "on",        "one",        "open",    "or",        "out",       "output",
    "partner",  "past",      "pipe",       "play",    "power",     "program",   "ran",
    "reached",  "read",      "read-only",  "reading", "reads",     "record",    "regular",
    "renderer", "row",       "runs",       "says",    "screen",    "second",    "separated",
    "set",      "settings",  "shorter",    "shots",   "since",     "size",      "start",
    "such",     "suite's",   "symbolic",   "tabs",    "temporary", "text",      "than",
    "that",     "the",       "there",      "this",    "ticks",     "to",        "too",
    "trigram",  "unknown",   "up",         "use",     "used",      "value",     "video",
    "wake",     "was",       "way",        "where",   "which",     "while",     "window",
    "with",     "without",   "word",       "words",   "would",     "write",     "writing",
};

// The words of text, its quoted spans (« letter »: a word of a file's own syntax) and the
// names of options and variables left out.
inline std::vector<std::string> Words(std::string text) {
  for (std::size_t open = text.find("«"); open != std::string::npos; open = text.find("«")) {
    const std::size_t close = text.find("»", open);
    if (close == std::string::npos) break;
    text.erase(open, close + std::string("»").size() - open);
  }
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    const bool option = word.starts_with("-") || word.find('=') != std::string::npos ||
                        word.find('_') != std::string::npos || word.find('.') != std::string::npos;
    if (!word.empty() && !option) {
      for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      while (!word.empty() && (word.back() == '-' || word.back() == '\'')) word.pop_back();
      words.push_back(word);
    }
    word.clear();
  };
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || byte >= 0x80 || c == '\'' || c == '-' || c == '_' || c == '.' ||
        c == '=') {
      word += c;
    } else {
      flush();
    }
  }
  flush();
  // "d'écrire", "l'image": the French elision leaves the word after it.
  for (std::string& w : words) {
    if (const std::size_t quote = w.find('\''); quote != std::string::npos && quote <= 2) {
      w.erase(0, quote + 1);
    }
  }
  return words;
}

// The first English word of the list in text, or empty when there is none.
inline std::string FirstEnglishWord(const std::string& text) {
  for (const std::string& word : Words(text)) {
    if (kEnglishWords.count(word) != 0) return word;
  }
  return "";
}

}  // namespace zorvan
