// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/sources.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "console/cp437.h"
#include "tools/datagen/field_file.h"
#include "tools/datagen/text_rules.h"

namespace zorvan::datagen {
namespace {

// What the reading prints around the texts, which counts in their rows.
constexpr const char* kJudgementLead = "JUGEMENT : ";
constexpr const char* kImageLead = "IMAGE : ";
constexpr const char* kDictionaryLead = "Dictionnaire TORMA : ";
constexpr const char* kTrigramEtymologyLead = "<= ";
constexpr const char* kTrigramEtymologyTail = ". (graphie antique)";

// LoadHexagram puts this mark before a commentary and CommentaryText takes it off again, so both
// must use this one constant.
constexpr const char* kCommentaryMark = "Notre glose : ";

constexpr int kTextWidth = 70;
constexpr int kTrigramEtymologyWidth = 65;
constexpr int kNamesMost = 22;            // romanized + french: the page-reference line
constexpr int kJudgementRowsMost = 7;     // judgement, commentary and image above the figure
constexpr int kDictionaryRowsMost = 3;    // rows 20 to 22 of a character screen
constexpr int kEtymologyNameMost = 48;    // + ";(graphie antique) :" on one row
constexpr int kEtymologyRowsMost = 6;     // rows 5 to 10, above the figure glyphs
constexpr int kTrigramTitleMost = 30;     // from column 49 of the title screen
constexpr int kTrigramNameTextMost = 55;  // one row from column 16
constexpr int kTrigramEtymologyRowsMost = 5;

// The whole text must be a number: "", "12a", " 3" and "+3" give nothing, and so does a value too
// large for an int. "-3" is accepted, so callers check the range themselves.
std::optional<int> ParseWhole(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Gives the position of the name in kPlaces, or -1 for an unknown name. Partner compares these
// positions, and LoadTrigrams indexes its arrays with them, so a -1 must be refused before it gets
// there.
int PlaceIndex(const std::string& name) {
  for (std::size_t i = 0; i < kPlaces.size(); ++i) {
    if (name == kPlaces[i]) return static_cast<int>(i);
  }
  return -1;
}

bool IsIdeograph(char32_t ch) {
  return (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF) ||
         (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0x20000 && ch <= 0x3134F);
}

// One or more Chinese characters (at most `most`), or a problem.
std::optional<std::u32string> Characters(const std::string& value, std::size_t most,
                                         const std::string& where, Problems& problems) {
  const auto decoded = DecodeUtf8(value);
  // The size is counted in decoded characters, not bytes: a name of two common ideographs is six
  // bytes of UTF-8 but counts as 2.
  const bool ok = decoded && !decoded->empty() && decoded->size() <= most &&
                  std::all_of(decoded->begin(), decoded->end(), IsIdeograph);
  if (!ok) {
    problems.Add(where + ": '" + value + "' is not one to " + std::to_string(most) +
                 " Chinese characters");
    return std::nullopt;
  }
  return *decoded;
}

// Chinese text: ideographs and the Chinese marks of punctuation only.
bool IsChineseText(const std::u32string& text) {
  // ASCII blanks, letters and punctuation fail, so a Chinese text typed with an ordinary comma is
  // refused; the full-width comma passes.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char32_t ch) {
    return IsIdeograph(ch) || (ch >= 0x3000 && ch <= 0x303F) || (ch >= 0xFF00 && ch <= 0xFFEF);
  });
}

// One Chinese character, or a problem.
std::optional<char32_t> OneCharacter(const std::string& value, const std::string& where,
                                     Problems& problems) {
  const auto decoded = DecodeUtf8(value);
  if (!decoded || decoded->size() != 1 || !IsIdeograph((*decoded)[0])) {
    problems.Add(where + ": '" + value + "' is not one Chinese character");
    return std::nullopt;
  }
  return (*decoded)[0];
}

// Hanyu Pinyin without tone marks: words of letters, each capitalised, one blank between.
bool IsRomanized(const std::string& bytes) {
  // The blank at the end has to be caught here, because the loop would accept it as the start of a
  // word that never comes.
  if (bytes.empty() || bytes.front() == ' ' || bytes.back() == ' ') return false;
  bool word_start = true;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == ' ') {
      if (word_start) return false;  // two blanks in a row
      word_start = true;
      continue;
    }
    const bool upper = (c >= 'A' && c <= 'Z') || c == 0x9A;  // Ü
    const bool lower = (c >= 'a' && c <= 'z') || c == 0x81;  // ü
    // A word's first letter must be a capital and the others small: "Xiao Chu" passes, while "xiao
    // chu" fails at its first letter and "XiaoChu" at the second capital.
    if (word_start ? !upper : !lower) return false;
    word_start = false;
  }
  return true;
}

// A hexagram's French name: "le", "la", "les" or "l'" and a noun, no capital, as the screens
// print it after the romanized name and a comma, a colon or an equals sign, in the one form of
// the trigrams' names ("Qian, le créateur" as "Qian, le ciel").
bool IsTitle(const std::string& bytes) {
  const bool article = bytes.starts_with("le ") || bytes.starts_with("la ") ||
                       bytes.starts_with("les ") || bytes.starts_with("l'");
  if (!article) return false;
  // The first blank or apostrophe ends the article: "l'inaccompli" leaves "inaccompli" and "le
  // petit frein" leaves "petit frein". The test above guarantees that one is found, so the
  // position is valid.
  const std::string rest = bytes.substr(bytes.find_first_of(" '") + 1);
  if (rest.empty()) return false;
  return std::none_of(rest.begin(), rest.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // The text is in code page 437, where accented capitals lie outside A to Z and have to be
    // listed by their bytes.
    return (u >= 'A' && u <= 'Z') || u == 0x90 || u == 0x80 || u == 0x8E || u == 0x8F ||
           u == 0x99 || u == 0x9A || u == 0xA5;
  });
}

// A text field in code page 437, not empty unless allowed.
std::optional<std::string> TextField(const Record& record, const std::string& file,
                                     const std::string& name, Problems& problems,
                                     bool may_be_empty = false) {
  const std::string where = FieldPlace(file, record, name);
  // The field must be present in the record: `at` throws otherwise. For a field that may be
  // absent, the caller asks `contains` first.
  const std::string& value = record.at(name).value;
  if (value.empty() && !may_be_empty) {
    problems.Add(where + ": empty");
    return std::nullopt;
  }
  // The result of this check goes into `problems` alone, and the text is still converted and
  // returned. Callers therefore have to look at the list of problems as well as at the returned
  // value.
  CheckBlanks(value, where, problems);
  auto bytes = ToCp437Text(value, where, problems);
  if (bytes) *bytes = BindPunctuation(*bytes);
  return bytes;
}

std::optional<Trigram> ReadTrigram(const Record& record, const std::string& file,
                                   Problems& problems) {
  Trigram t;
  // A bad field clears `ok` and reading goes on, so that one run names the faults of the whole
  // record. The later checks of length and rows add problems without clearing it; LoadTrigrams
  // finds those in the list.
  bool ok = true;
  auto place = [&](const std::string& name) { return FieldPlace(file, record, name); };

  t.romanized = record.at("trigram").value;
  if (!IsRomanized(t.romanized)) {
    problems.Add(place("trigram") + ": '" + t.romanized +
                 "' is not a romanized name (letters, first one capital)");
    ok = false;
  }
  const std::string& lines = record.at("lines").value;
  // The size is tested first, and the branch that reads lines[0] to lines[2] is reached only when
  // this holds.
  const bool lines_ok = lines.size() == 3 && std::all_of(lines.begin(), lines.end(), [](char c) {
                          return c == '0' || c == '1';
                        });
  const auto value = ParseWhole(record.at("value").value);
  if (!lines_ok) {
    problems.Add(place("lines") + ": '" + lines + "' is not three digits 0 or 1, bottom first");
    ok = false;
  } else if (!value || *value != 4 * (lines[0] - '0') + 2 * (lines[1] - '0') + (lines[2] - '0')) {
    problems.Add(place("value") + ": '" + record.at("value").value +
                 "' is not 4*d1 + 2*d2 + d3 of lines " + lines);
    ok = false;
  } else {
    t.value = *value;
  }
  const auto number = ParseWhole(record.at("number").value);
  if (!number || *number < 1 || *number > kTrigramCount) {
    problems.Add(place("number") + ": '" + record.at("number").value + "' is not 1 to 8");
    ok = false;
  } else {
    t.number = *number;
  }
  if (auto ch = OneCharacter(record.at("character").value, place("character"), problems)) {
    t.character = *ch;
  } else {
    ok = false;
  }
  for (const char* name : {"later_heaven", "earlier_heaven"}) {
    const int index = PlaceIndex(record.at(name).value);
    if (index < 0) {
      problems.Add(place(name) + ": '" + record.at(name).value + "' is not a compass place");
      ok = false;
    }
    (std::string(name) == "later_heaven" ? t.later_heaven : t.earlier_heaven) = index;
  }
  auto nature = TextField(record, file, "nature", problems);
  auto name_text = TextField(record, file, "name_text", problems);
  auto etymology = TextField(record, file, "etymology", problems);
  // The checks below need all three texts, so a missing one ends the reading here.
  if (!nature || !name_text || !etymology) return std::nullopt;
  t.nature = *nature;
  t.name_text = *name_text;
  t.etymology = *etymology;
  CheckLength(t.Title(), kTrigramTitleMost, place("nature") + " (with the name)", problems);
  CheckLength(t.name_text, kTrigramNameTextMost, place("name_text"), problems);
  // The lead and the tail are measured with the etymology because they share its rows on the
  // screen.
  CheckRows(kTrigramEtymologyLead + t.etymology + kTrigramEtymologyTail, kTrigramEtymologyWidth,
            kTrigramEtymologyRowsMost, place("etymology"), problems);
  if (!ok) return std::nullopt;
  return t;
}

}  // namespace

// Finds the trigram whose Earlier-Heaven place is the place `t` has in the Later Heaven. `t` is a
// trigram value and indexes by_value directly. LoadTrigrams refuses two trigrams in one place, so
// at most one matches.
int TrigramSet::Partner(int t) const {
  for (const Trigram& other : by_value) {
    if (other.earlier_heaven == by_value[t].later_heaven) return other.value;
  }
  return 0;
}

// The inverse of Partner, found by trying each trigram: if Partner(5) is 7, PartnerKey(7) is 5.
// Since the places are distinct, no two trigrams share a partner.
int TrigramSet::PartnerKey(int t) const {
  for (const Trigram& other : by_value) {
    if (Partner(other.value) == t) return other.value;
  }
  return 0;
}

bool Figure::Yang(int k) const {
  // Trigram values make the lowest line most significant: line 1 is bit 2 of the lower one.
  const int trigram = k <= 3 ? lower : upper;
  const int within = (k - 1) % 3;
  return (trigram >> (2 - within)) & 1;
}

std::optional<TrigramSet> LoadTrigrams(const std::filesystem::path& path, const std::string& file,
                                       Problems& problems) {
  static const std::vector<std::string> kNames = {
      "trigram", "value",        "lines",          "number",    "character",
      "nature",  "later_heaven", "earlier_heaven", "name_text", "etymology"};
  const std::size_t before = problems.List().size();
  const auto records = ReadRecords(path, file, kNames, problems);
  if (problems.List().size() != before) return std::nullopt;
  // The exact count matters together with the checks for duplicates below: eight records with
  // eight different values fill each slot of by_value.
  if (records.size() != kTrigramCount) {
    problems.Add(file + ": " + std::to_string(records.size()) + " trigrams, 8 needed");
    return std::nullopt;
  }
  TrigramSet set;
  std::array<bool, kTrigramCount> have_value{}, have_number{}, have_later{}, have_earlier{};
  bool ok = true;
  for (const Record& record : records) {
    auto t = ReadTrigram(record, file, problems);
    if (!t) {
      ok = false;
      continue;
    }
    const std::string where = FieldPlace(file, record, "trigram") + " " + t->romanized;
    // Marks an index as taken and reports it if it already was. The indexes start at 0, which is
    // why the number is passed less one.
    auto once = [&](std::array<bool, kTrigramCount>& seen, int index, const char* what) {
      if (seen[index]) {
        problems.Add(where + ": " + what + " given to two trigrams");
        ok = false;
      }
      seen[index] = true;
    };
    once(have_value, t->value, "its value");
    once(have_number, t->number - 1, "its number");
    once(have_later, t->later_heaven, "its Later-Heaven place");
    once(have_earlier, t->earlier_heaven, "its Earlier-Heaven place");
    // The move comes last, because the calls above still read the trigram.
    set.by_value[t->value] = std::move(*t);
  }
  // Here the list must be empty, not merely unchanged since `before`: a problem from a source read
  // earlier also gives no set. This test also catches the texts that ReadTrigram found too long.
  if (!ok || !problems.List().empty()) return std::nullopt;
  return set;
}

std::optional<std::array<Figure, kHexagramCount>> LoadSequence(const std::filesystem::path& path,
                                                               const std::string& file,
                                                               const TrigramSet& trigrams,
                                                               Problems& problems) {
  std::vector<std::string> names;
  // The file is one record whose fields are named "1" to "64", one for each hexagram.
  for (int n = 1; n <= kHexagramCount; ++n) names.push_back(std::to_string(n));
  const std::size_t before = problems.List().size();
  const auto records = ReadRecords(path, file, names, problems);
  if (problems.List().size() != before) return std::nullopt;
  if (records.size() != 1) {
    problems.Add(file + ": " + std::to_string(records.size()) +
                 " lists of the 64 hexagrams, one needed");
    return std::nullopt;
  }
  // The name must match exactly, capitals included. The result is the trigram's value, and -1
  // stands for an unknown name because 0 is a real value.
  auto find_trigram = [&](const std::string& name) {
    for (const Trigram& t : trigrams.by_value) {
      if (t.romanized == name) return t.value;
    }
    return -1;
  };
  std::array<Figure, kHexagramCount> figures;
  // For each figure, the number of the hexagram that has it. 0 means free, as hexagrams are
  // numbered from 1; the number kept lets the message name the earlier holder.
  std::array<int, kHexagramCount> holder{};
  for (int n = 1; n <= kHexagramCount; ++n) {
    const std::string where = FieldPlace(file, records[0], std::to_string(n));
    const std::string& value = records[0].at(std::to_string(n)).value;
    // "upper / lower": the upper trigram's name over the lower one's.
    const auto slash = value.find('/');
    // A string of blanks becomes empty: the first erase removes everything, and the second starts
    // at npos + 1, which is 0.
    const auto trim = [](std::string s) {
      s.erase(0, s.find_first_not_of(' '));
      s.erase(s.find_last_not_of(' ') + 1);
      return s;
    };
    // Without a slash both names count as unknown. With "Qian / Kun" the upper trigram is Qian and
    // the lower one Kun; a second slash would stay in the lower name and match nothing.
    const int upper = slash == std::string::npos ? -1 : find_trigram(trim(value.substr(0, slash)));
    const int lower = slash == std::string::npos ? -1 : find_trigram(trim(value.substr(slash + 1)));
    if (upper < 0 || lower < 0) {
      problems.Add(where + ": '" + value + "' is not 'upper / lower' with two trigram names");
      continue;
    }
    Figure figure{upper, lower};
    if (holder[figure.Value()] != 0) {
      problems.Add(where + ": the same figure as hexagram " +
                   std::to_string(holder[figure.Value()]));
      continue;
    }
    holder[figure.Value()] = n;
    figures[n - 1] = figure;
  }
  // An entry that was refused left its figure unset, so the array is given out only if no problem
  // was added.
  if (problems.List().size() != before) return std::nullopt;
  return figures;
}

std::string LineLead(bool yang, int k) {
  return std::string(yang ? "Un Yang mutable (un NEUF) en " : "Un Yin mutable (un SIX) en ") + " " +
         std::to_string(k) + " = ";
}

std::string BookLineLead(bool yang, int k) {
  static constexpr std::array<const char*, 6> kPlacesOfLines = {"au début",
                                                                "à la deuxième place",
                                                                "à la troisième place",
                                                                "à la quatrième place",
                                                                "à la cinquième place",
                                                                "en haut"};
  // `k` must be 1 to 6, as it indexes the array. For a yang line, 3 gives "Neuf à la troisième
  // place : ". The accents are why this lead is converted to code page 437.
  return Cp437FromUtf8(std::string(yang ? "Neuf " : "Six ") + kPlacesOfLines[k - 1] + " : ");
}

bool HasUse(int number) { return number == 1 || number == 2; }

std::string CommentaryText(const Hexagram& h) {
  // The mark is bound in the same way as when LoadHexagram put it there; compared in its raw form
  // it might not match. A commentary without the mark, such as an empty one, is returned as it is.
  const std::string mark = BindPunctuation(kCommentaryMark);
  return h.commentary.starts_with(mark) ? h.commentary.substr(mark.size()) : h.commentary;
}

std::string HexagramFileName(int number) {
  // Numbers below 10 get a leading zero: 7 gives "07.txt" and 12 gives "12.txt".
  return (number < 10 ? "0" : "") + std::to_string(number) + ".txt";
}

std::optional<Hexagram> LoadHexagram(const std::filesystem::path& path, const std::string& file,
                                     int number, Problems& problems) {
  std::vector<std::string> names = {
      "number",    "name_zh",      "character",  "romanized",      "french",
      "judgement", "judgement_zh", "commentary", "image",          "image_zh",
      "line1",     "line1_zh",     "line2",      "line2_zh",       "line3",
      "line3_zh",  "line4",        "line4_zh",   "line5",          "line5_zh",
      "line6",     "line6_zh",     "dictionary", "etymology_name", "etymology"};
  const bool has_use = HasUse(number);
  // Position 22 is that of "dictionary", so the two fields go right after "line6_zh". This must be
  // done before the book fields are inserted, which would shift the position.
  if (has_use) names.insert(names.begin() + 22, {"use", "use_zh"});
  // A line's whole form for the book, where it has one, after the line's Chinese.
  std::vector<std::string> book_names;
  for (int k = 6; k >= 1; --k) {
    const std::string line = "line" + std::to_string(k);
    // The place is searched for again on each turn, because an insertion shifts the names behind
    // it and invalidates the iterators.
    const auto zh = std::find(names.begin(), names.end(), line + "_zh");
    names.insert(zh + 1, line + "_book");
    book_names.push_back(line + "_book");
  }
  const std::size_t before = problems.List().size();
  const auto records = ReadRecords(path, file, names, problems, book_names);
  if (problems.List().size() != before) return std::nullopt;
  if (records.size() != 1) {
    problems.Add(file + ": " + std::to_string(records.size()) + " hexagrams, one needed");
    return std::nullopt;
  }
  const Record& record = records[0];
  auto place = [&](const std::string& name) { return FieldPlace(file, record, name); };
  Hexagram h;
  h.number = number;
  // An empty optional differs from any number, so a field that is not a number is reported here as
  // well.
  if (ParseWhole(record.at("number").value) != number) {
    problems.Add(place("number") + ": '" + record.at("number").value + "', the file is for " +
                 std::to_string(number));
  }
  if (auto name = Characters(record.at("name_zh").value, 2, place("name_zh"), problems)) {
    h.name_zh = *name;
  }
  if (auto chars = Characters(record.at("character").value, 2, place("character"), problems)) {
    h.characters = *chars;
    if (h.name_zh.find(h.characters) == std::u32string::npos &&
        !(h.characters.size() == 1 && h.name_zh.find(h.characters[0]) != std::u32string::npos)) {
      problems.Add(place("character") + ": '" + record.at("character").value +
                   "' is not in the name " + record.at("name_zh").value);
    }
  }
  // The Chinese is kept in UTF-8 as it was written, while the `text` helper below stores code page
  // 437. On a problem the target stays empty.
  auto chinese = [&](const std::string& name, std::string& into) {
    const std::string& value = record.at(name).value;
    const auto decoded = DecodeUtf8(value);
    if (!decoded || !IsChineseText(*decoded)) {
      problems.Add(place(name) + ": not the Chinese text (ideographs and Chinese punctuation)");
      return;
    }
    into = value;
  };
  chinese("judgement_zh", h.judgement_zh);
  chinese("image_zh", h.image_zh);
  for (int k = 0; k < 6; ++k) chinese("line" + std::to_string(k + 1) + "_zh", h.lines_zh[k]);
  if (has_use) chinese("use_zh", h.use_zh);
  auto text = [&](const std::string& name, std::string& into, bool may_be_empty = false) {
    if (auto bytes = TextField(record, file, name, problems, may_be_empty)) into = *bytes;
  };
  text("romanized", h.romanized);
  text("french", h.french);
  text("judgement", h.judgement);
  text("commentary", h.commentary, true);
  // The commentary is the editors', printed straight after the Book's judgement: its own mark
  // opens it.
  if (!h.commentary.empty()) h.commentary = BindPunctuation(kCommentaryMark + h.commentary);
  text("image", h.image);
  for (int k = 0; k < 6; ++k) {
    const std::string line = "line" + std::to_string(k + 1);
    text(line, h.lines[k]);
    // The book form of a line is optional; where the record lacks it, the string stays empty and
    // the checks below pass over it.
    if (record.contains(line + "_book")) text(line + "_book", h.lines_book[k]);
  }
  if (has_use) text("use", h.use);
  text("dictionary", h.dictionary);
  text("etymology_name", h.etymology_name);
  text("etymology", h.etymology);
  // The checks of form and layout work on complete fields, so they wait until the reading has
  // added no problem.
  if (problems.List().size() != before) return std::nullopt;

  if (!IsRomanized(h.romanized)) {
    problems.Add(place("romanized") + ": '" + record.at("romanized").value +
                 "' is not Hanyu Pinyin without tone marks (words of letters, each capitalised)");
  }
  if (!IsTitle(h.french)) {
    problems.Add(place("french") + ": '" + record.at("french").value +
                 "' is not an article and a noun without a capital (\"le petit frein\", "
                 "\"l'inaccompli\")");
  }
  // The two names share one line and are measured together: "Xiao Chu" and "le petit frein" make 8
  // + 14 = 22, the most allowed.
  CheckLength(h.romanized + h.french, kNamesMost, place("romanized") + " + french", problems);
  int line_rows = 0;
  for (int k = 0; k < 6; ++k) {
    // The same rows whichever the line is: the yang lead is the longer one.
    const std::string where = place("line" + std::to_string(k + 1));
    CheckRows(LineLead(false, k + 1) + h.lines[k] + " ", kTextWidth, kLineTextRowsMost,
              where + " (as a yin line)", problems);
    // The text has to fit under either lead, but the rows are added up for the yang form alone, or
    // each line would count twice in the total of the six.
    line_rows += CheckRows(LineLead(true, k + 1) + h.lines[k] + " ", kTextWidth, kLineTextRowsMost,
                           where, problems);
  }
  if (line_rows > kLineTextsRowsMost) {
    problems.Add(file + ": the six line texts take " + std::to_string(line_rows) +
                 " rows together, at most " + std::to_string(kLineTextsRowsMost));
  }
  for (int k = 0; k < 6; ++k) {
    // The book has no bound of rows; its form is there only to say more than the screens'.
    const std::string& book = h.lines_book[k];
    if (book.empty()) continue;
    const std::string line = "line" + std::to_string(k + 1);
    const std::string where = place(line + "_book");
    if (book == h.lines[k]) {
      problems.Add(where + ": the same text as " + line +
                   "; a line takes a book form only to say more than its screen text");
    } else if (book.size() <= h.lines[k].size()) {
      problems.Add(where + ": " + std::to_string(book.size()) + " characters, not longer than " +
                   line + " (" + std::to_string(h.lines[k].size()) +
                   "); a line takes a book form only to say more than its screen text");
    }
    // The text must suit both leads. The limit is the largest int, so the number of rows cannot be
    // the cause of a problem here.
    for (const bool yang : {true, false}) {
      CheckRows(BindPunctuation(BookLineLead(yang, k + 1) + book), kTextWidth,
                std::numeric_limits<int>::max(), where, problems);
    }
  }
  const int judgement_rows = CheckRows(kJudgementLead + h.judgement, kTextWidth, kJudgementRowsMost,
                                       place("judgement"), problems);
  const int commentary_rows =
      h.commentary.empty()
          ? 0
          : CheckRows(h.commentary, kTextWidth, kJudgementRowsMost, place("commentary"), problems);
  const int image_rows =
      CheckRows(kImageLead + h.image, kTextWidth, kJudgementRowsMost, place("image"), problems);
  // Each text has passed or failed the limit of 7 rows by itself, but they share the same space: 4
  // + 1 + 3 rows make 8 and are refused, though none is too long alone.
  const int rows = judgement_rows + commentary_rows + image_rows;
  if (rows > kJudgementRowsMost) {
    problems.Add(file + ": judgement, commentary and image: " + std::to_string(rows) +
                 " rows at 70 columns (" + std::to_string(judgement_rows) + " + " +
                 std::to_string(commentary_rows) + " + " + std::to_string(image_rows) +
                 "), at most " + std::to_string(kJudgementRowsMost) + " together");
  }
  CheckRows(kDictionaryLead + h.dictionary, kTextWidth, kDictionaryRowsMost, place("dictionary"),
            problems);
  CheckLength(h.etymology_name, kEtymologyNameMost, place("etymology_name"), problems);
  CheckRows(h.etymology, kTextWidth, kEtymologyRowsMost, place("etymology"), problems);
  // The checks above add their problems without stopping, so the writer sees them together; a
  // single one is enough to withhold the hexagram.
  if (problems.List().size() != before) return std::nullopt;
  return h;
}

}  // namespace zorvan::datagen
