// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/data_set.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "console/cp437.h"
#include "tools/datagen/book.h"
#include "tools/datagen/glossary.h"
#include "tools/datagen/glyph_fonts.h"
#include "tools/datagen/glyph_texts.h"
#include "tools/datagen/icon.h"
#include "tools/datagen/names.h"
#include "tools/datagen/register.h"
#include "tools/datagen/sheet.h"
#include "tools/datagen/sources.h"
#include "tools/datagen/text_files.h"
#include "tools/datagen/text_rules.h"
#include "tools/datagen/verdicts.h"

namespace zorvan::datagen {
namespace {

// Checks the source texts of the data set and, when nothing is wrong, writes the files made from
// them. ReadSources loads the tables and hexagrams into one Sources, and the checks add what they
// find to one shared Problems list, so a single run can report many faults. MakeDataSet then
// checks the characters against the fonts, stops if the list is not empty, and otherwise makes the
// book, checks it and writes everything. The loading order matters: some tables need others, and
// the capitals can be judged only when the names from all hexagrams are known.
struct Sources {
  std::optional<TrigramSet> trigrams;
  std::optional<std::array<Figure, kHexagramCount>> figures;
  std::vector<Hexagram> hexagrams;
  // Numbers of the hexagrams that have no file. One whose file exists but could not be loaded is
  // neither here nor in hexagrams.
  std::vector<int> missing;
  std::optional<Glossary> glossary;
  std::optional<VerdictTable> verdicts;
  // The trailing underscore is needed because register is a C++ keyword.
  std::optional<Register> register_;
  std::optional<ProperNames> names;
  std::optional<DrawnCharacters> drawn;
};

// Calls check(k, text, field) for every line text (0 the bottom) in its screen form and, where
// it has one, its book form.
template <typename Check>
void ForEachLine(const Hexagram& h, Check check) {
  for (int k = 0; k < 6; ++k) {
    // The field name counts from 1 as in the source files, while k counts from 0: k = 2 reports as
    // "line3" and "line3_book".
    const std::string line = "line" + std::to_string(k + 1);
    check(k, h.lines[k], line);
    if (!h.lines_book[k].empty()) check(k, h.lines_book[k], line + "_book");
  }
}

// Every text of a hexagram against the glossary: the judgement, the image and the line texts
// against their Chinese, every text and the name against the renderings to avoid. The dictionary
// entry and the etymology are left out: they list every sense of the character, the Book's or not.
void CheckTerms(const Glossary& glossary, const Hexagram& h, const std::string& file,
                Problems& problems) {
  const std::string at = file + ": ";
  glossary.CheckRenderings(h.judgement_zh, h.judgement, at + "judgement", problems);
  glossary.CheckRenderings(h.image_zh, h.image, at + "image", problems);
  ForEachLine(h, [&](int k, const std::string& text, const std::string& field) {
    // The screen form and the book form are both held against the same Chinese line, hence the
    // index k and not the field name.
    glossary.CheckRenderings(h.lines_zh[k], text, at + field, problems);
  });
  // Not every hexagram has this text; comparing an empty rendering with its Chinese would make no
  // sense, so it is passed over.
  if (!h.use.empty()) glossary.CheckRenderings(h.use_zh, h.use, at + "use", problems);
  glossary.CheckAvoided(h.french, at + "french", problems);
  glossary.CheckAvoided(h.use, at + "use", problems);
  glossary.CheckAvoided(h.judgement, at + "judgement", problems);
  glossary.CheckAvoided(h.commentary, at + "commentary", problems);
  glossary.CheckAvoided(h.image, at + "image", problems);
  ForEachLine(h, [&](int, const std::string& text, const std::string& field) {
    glossary.CheckAvoided(text, at + field, problems);
  });
  glossary.CheckName(h.french, h.name_zh, at + "french", problems);
}

// Every judgement, image and line text against its Chinese, formula by formula; a line's book
// form gives the very formulas of its screen form, which only says less.
void CheckVerdicts(const VerdictTable& verdicts, const Hexagram& h, const std::string& file,
                   Problems& problems) {
  const std::string at = file + ": ";
  verdicts.Check(h.judgement_zh, h.judgement, at + "judgement", problems);
  verdicts.Check(h.image_zh, h.image, at + "image", problems);
  ForEachLine(h, [&](int k, const std::string& text, const std::string& field) {
    verdicts.Check(h.lines_zh[k], text, at + field, problems);
  });
  for (int k = 0; k < 6; ++k) {
    // Without a book form there is nothing to compare: the screen form serves alone.
    if (h.lines_book[k].empty()) continue;
    const std::vector<std::string> screen = verdicts.FormulasOf(h.lines[k]);
    const std::vector<std::string> book = verdicts.FormulasOf(h.lines_book[k]);
    // The lists are compared as sequences, so the same formulas in another order, or one of them
    // given twice, count as a difference.
    if (screen == book) continue;
    const auto listed = [](const std::vector<std::string>& formulas) {
      std::string out;
      for (const std::string& f : formulas) out += (out.empty() ? "" : ", ") + f;
      // An empty list is spelled out, so that the message does not end in a bare colon when one
      // form has no formula.
      return out.empty() ? std::string("no formula") : out;
    };
    const std::string line = "line" + std::to_string(k + 1);
    problems.Add(at + line + "_book: its formulas are not those of " + line + " (" + line + ": " +
                 listed(screen) + "; " + line + "_book: " + listed(book) + ")");
  }
  if (!h.use.empty()) verdicts.Check(h.use_zh, h.use, at + "use", problems);
}

// Every French text of a hexagram in the Book's one register. The persons are read in the
// Book's texts against their Chinese, and in the commentary (after its mark) and the name,
// which render none; the dictionary entry and the etymology romanize characters ("tu" is 土)
// and are read for the rest.
void CheckRegister(const Register& reg, const Hexagram& h, const std::string& file,
                   Problems& problems) {
  const std::string at = file + ": ";
  // The flag says whether the persons are read as well. It is true for the Book's texts, the
  // commentary and the name, and false for the three texts that romanize characters. Where there
  // is no Chinese to compare with, nullopt is passed.
  reg.Check(h.judgement, h.judgement_zh, at + "judgement", true, problems);
  reg.Check(h.image, h.image_zh, at + "image", true, problems);
  ForEachLine(h, [&](int k, const std::string& text, const std::string& field) {
    reg.Check(text, h.lines_zh[k], at + field, true, problems);
  });
  if (!h.use.empty()) reg.Check(h.use, h.use_zh, at + "use", true, problems);
  reg.Check(CommentaryText(h), std::nullopt, at + "commentary", true, problems);
  reg.Check(h.french, std::nullopt, at + "french", true, problems);
  reg.Check(h.dictionary, std::nullopt, at + "dictionary", false, problems);
  reg.Check(h.etymology_name, std::nullopt, at + "etymology_name", false, problems);
  reg.Check(h.etymology, std::nullopt, at + "etymology", false, problems);
}

// The capitals of the Book's texts are those of a sentence's start and of proper names; the
// commentary, after its mark and a colon, begins small.
void CheckCapitals(const ProperNames& names, Hexagram& h, const std::string& file,
                   Problems& problems) {
  // Unlike the other checks this one also changes the hexagram, which is why it is not const: the
  // commentary is rewritten at the end. It must run after all names are added, or a name not yet
  // known would be treated as a common word.
  const std::string at = file + ": ";
  names.CheckCapitals(h.judgement, at + "judgement", problems);
  names.CheckCapitals(h.image, at + "image", problems);
  ForEachLine(h, [&](int, const std::string& text, const std::string& field) {
    names.CheckCapitals(text, at + field, problems);
  });
  names.CheckCapitals(h.use, at + "use", problems);
  const std::string raw = CommentaryText(h);
  // The text is checked with its capital still in place, before AfterColon makes it small.
  names.CheckCapitals(raw, at + "commentary", problems);
  // The raw text is the tail of the commentary, so the difference in size is the length of the
  // mark: with 50 bytes in all and 46 raw, the first 4 are kept and only the rest is replaced.
  h.commentary = h.commentary.substr(0, h.commentary.size() - raw.size()) + names.AfterColon(raw);
}

Sources ReadSources(const std::filesystem::path& dir, Problems& problems) {
  Sources s;
  const auto trigram_file = dir / "trigrams.txt";
  s.trigrams = LoadTrigrams(trigram_file, trigram_file.generic_string(), problems);
  // The sequence is read in terms of the trigrams. Without them the figures stay empty, and the
  // other tables are still read so that their problems are reported too.
  if (s.trigrams) {
    const auto sequence_file = dir / "sequence.txt";
    s.figures = LoadSequence(sequence_file, sequence_file.generic_string(), *s.trigrams, problems);
  }
  const auto glossary_file = dir / "glossary.txt";
  s.glossary = Glossary::Load(glossary_file, glossary_file.generic_string(), problems);
  // The verdict table is built on the glossary, so it can be loaded only after it.
  if (s.glossary) {
    const auto verdict_file = dir / "verdicts.txt";
    s.verdicts =
        VerdictTable::Load(verdict_file, verdict_file.generic_string(), *s.glossary, problems);
  }
  const auto glyphs_file = dir / "glyphs.txt";
  s.drawn = LoadDrawnCharacters(glyphs_file, glyphs_file.generic_string(), problems);
  const auto names_file = dir / "names.txt";
  s.names = ProperNames::Load(names_file, names_file.generic_string(), problems);
  // The trigrams' names count as proper names in the hexagram texts, so they are added before any
  // capitals are checked.
  if (s.names && s.trigrams) {
    for (const Trigram& t : s.trigrams->by_value) s.names->Add(t.romanized);
  }
  const auto register_file = dir / "register.txt";
  s.register_ = Register::Load(register_file, register_file.generic_string(), problems);
  if (s.register_ && s.trigrams) {
    const std::string at = (dir / "trigrams.txt").generic_string() + ": ";
    for (const Trigram& t : s.trigrams->by_value) {
      // The nature and the name text are checked as the Book's own prose, persons included; the
      // etymology further down romanizes characters and is checked without them.
      s.register_->Check(t.nature, std::nullopt, at + t.romanized + ": nature", true, problems);
      s.register_->Check(t.name_text, std::nullopt, at + t.romanized + ": name_text", true,
                         problems);
      s.register_->Check(t.etymology, std::nullopt, at + t.romanized + ": etymology", false,
                         problems);
    }
  }
  if (s.glossary && s.trigrams) {
    for (const Trigram& t : s.trigrams->by_value) {
      s.glossary->CheckAvoided(
          t.nature, (dir / "trigrams.txt").generic_string() + ": " + t.romanized + ": nature",
          problems);
      s.glossary->CheckAvoided(
          t.name_text, (dir / "trigrams.txt").generic_string() + ": " + t.romanized + ": name_text",
          problems);
    }
  }
  const auto hexagram_dir = dir / "hexagrams";
  for (int n = 1; n <= kHexagramCount; ++n) {
    const auto file = hexagram_dir / HexagramFileName(n);
    if (!std::filesystem::exists(file)) {
      // Only noted, not yet a problem: a check may run on an unfinished set, and MakeDataSet
      // decides whether the gap matters.
      s.missing.push_back(n);
      continue;
    }
    // These checks need nothing but this hexagram and the tables, so they run at once. Each is
    // skipped when its table did not load.
    if (auto h = LoadHexagram(file, file.generic_string(), n, problems)) {
      if (s.glossary) CheckTerms(*s.glossary, *h, file.generic_string(), problems);
      if (s.verdicts) CheckVerdicts(*s.verdicts, *h, file.generic_string(), problems);
      if (s.register_) CheckRegister(*s.register_, *h, file.generic_string(), problems);
      if (s.names) {
        // The romanized names are names too, each word of them ("Ji" of "Wei Ji").
        s.names->Add(h->romanized);
        // For "Wei Ji" the first turn takes 0 to 3, "Wei", and the next starts at 4. There find
        // gives npos, which min turns into the size 6, so "Ji" is taken and the loop ends.
        for (std::size_t start = 0, end; start < h->romanized.size(); start = end + 1) {
          end = std::min(h->romanized.find(' ', start), h->romanized.size());
          s.names->Add(h->romanized.substr(start, end - start));
        }
      }
      // The hexagram is moved away here, so anything that reads *h must come before this line.
      s.hexagrams.push_back(std::move(*h));
    }
  }
  // A second pass, because a text may name a hexagram whose file is read later. Checked in the
  // first loop, its capital would depend on the order of the files.
  if (s.names) {
    for (Hexagram& h : s.hexagrams) {
      CheckCapitals(*s.names, h, (hexagram_dir / HexagramFileName(h.number)).generic_string(),
                    problems);
    }
  }
  std::error_code error;
  // With the error code, a folder that does not exist gives an empty loop instead of an exception;
  // its 64 files are by then all in s.missing.
  for (const auto& entry : std::filesystem::directory_iterator(hexagram_dir, error)) {
    const std::string name = entry.path().filename().string();
    bool known = false;
    // The name must match one of the 64 exactly, so a stray or misnamed file is reported and not
    // silently ignored.
    for (int n = 1; n <= kHexagramCount; ++n) known = known || name == HexagramFileName(n);
    if (!known) {
      problems.Add(entry.path().generic_string() +
                   ": not a hexagram source (they are named 01.txt to 64.txt)");
    }
  }
  return s;
}

void CheckCharacters(const OutlineFonts& fonts, const Sources& s, const std::filesystem::path& dir,
                     Problems& problems) {
  // Works on whatever was loaded, so characters are checked even when some sources are missing or
  // faulty.
  if (s.trigrams) {
    for (const Trigram& t : s.trigrams->by_value) {
      CheckDrawable(fonts, t.character, true,
                    (dir / "trigrams.txt").generic_string() + ": " + t.romanized + ": character",
                    problems);
    }
  }
  for (const Hexagram& h : s.hexagrams) {
    for (const char32_t ch : h.characters) {
      CheckDrawable(
          fonts, ch, false,
          (dir / "hexagrams" / HexagramFileName(h.number)).generic_string() + ": character",
          problems);
    }
  }
}

// No line of the book starts with a punctuation mark.
void CheckBookLines(const std::string& bytes, Problems& problems) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    // A last line without CR LF runs to the end of the bytes; start then lies past the end and the
    // loop stops.
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    // The form feed before a page's first line would otherwise count as the line's first character
    // and hide a punctuation mark behind it.
    if (!line.empty() && line[0] == '\f') line.erase(0, 1);
    lines.push_back(std::move(line));
    start = end + 2;
  }
  Problems found;
  CheckRowStarts(lines, "LIVRE.TXT", found);
  for (const std::string& p : found.List()) problems.Add(p);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // Binary mode keeps the bytes as made: the texts already carry CR LF, which a text stream could
  // change on some platforms. An existing file is replaced.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened fails here too. The exception ends the run in MakeDataSet,
  // which returns 2.
  if (!out) throw std::runtime_error("cannot write " + path.generic_string());
}

}  // namespace

// Returns 0 when the set was written or checked without a problem, 1 when the sources or the book
// have problems, and 2 when an exception stopped the work, such as fonts that cannot be opened or
// a file that cannot be written.
int MakeDataSet(const Options& options, std::ostream& report, std::ostream& errors) {
  Problems problems;
  Sources s = ReadSources(options.sources, problems);

  // Optional because it is filled inside the first try block and used again in the second, for
  // drawing the glyphs.
  std::optional<OutlineFonts> fonts;
  try {
    fonts = OutlineFonts::Open(options.font_dirs);
    // This runs in check-only mode as well, so a check needs the fonts too.
    CheckCharacters(*fonts, s, options.sources, problems);
  } catch (const std::exception& e) {
    errors << "zorvan_datagen: " << e.what() << "\n";
    return 2;
  }

  // Missing files become a problem only when the set is to be written. With 3 missing the message
  // says 61 sources, 64 needed, and names the three.
  if (!options.check_only && !s.missing.empty()) {
    std::string names;
    for (int n : s.missing) names += " " + HexagramFileName(n);
    problems.Add((options.sources / "hexagrams").generic_string() + ": " +
                 std::to_string(kHexagramCount - s.missing.size()) +
                 " hexagram sources, 64 needed; missing:" + names);
  }
  // Everything below relies on this gate: the tables are dereferenced without a test, so a loader
  // that returns nothing must also have added a problem.
  if (!problems.Empty()) {
    for (const std::string& p : problems.List()) errors << p << "\n";
    errors << "zorvan_datagen: " << problems.List().size()
           << " problem(s) in the sources; nothing written\n";
    return 1;
  }
  if (options.check_only) {
    report << "checked " << s.hexagrams.size() << " of 64 hexagram sources";
    if (!s.missing.empty()) {
      report << " (missing:";
      for (int n : s.missing) report << " " << HexagramFileName(n);
      report << ")";
    }
    report << ", the trigrams and the sequence: no problem\n";
    return 0;
  }

  try {
    // The book comes before the other files because AddTextFiles needs the page numbers it yields.
    const Book book = MakeBook(*s.trigrams, *s.figures, s.hexagrams, *s.names);
    CheckBookLines(book.bytes, problems);
    s.names->CheckBookColons(book.bytes, problems);
    // The list was empty when the book was begun, so whatever it holds now comes from the book.
    if (!problems.Empty()) {
      for (const std::string& p : problems.List()) errors << p << "\n";
      errors << "zorvan_datagen: " << problems.List().size()
             << " problem(s) in the book; nothing written\n";
      return 1;
    }
    // Texts, book and fonts are first gathered in memory under their file names. An exception
    // while they are being made therefore leaves the output folder untouched.
    FileSet files;
    AddTextFiles(*s.trigrams, *s.figures, s.hexagrams, book.pages, files);
    files["LIVRE.TXT"] = book.bytes;
    // Kept in a variable of its own since it is used twice: encoded into the font files here, and
    // drawn as sheets at the end.
    const auto glyphs = MakeGlyphFonts(*fonts, *s.figures, *s.trigrams, s.hexagrams, *s.drawn);
    for (const auto& [name, set] : glyphs) files[name] = EncodeFontFile(set);
    AddGlyphTexts(*s.trigrams, *s.figures, s.hexagrams, files);

    std::filesystem::create_directories(options.output);
    for (const auto& [name, bytes] : files) WriteFile(options.output / name, bytes);
    for (const auto& [path, bytes] : IconFiles()) {
      // An icon path may contain folders, so its parent is created before the file is written.
      std::filesystem::create_directories((options.output / path).parent_path());
      WriteFile(options.output / path, bytes);
    }
    // The count covers the files in the map; the icon's files are written apart and only
    // mentioned.
    report << "wrote " << files.size() << " files and the icon to "
           << options.output.generic_string() << " (glyphs from";
    for (const std::string& d : fonts->Descriptions()) report << " " << d << ";";
    report << ")\n";
    // The sheets are extra pictures of the glyphs, made only when a folder for them was given and
    // after the set itself is written.
    if (!options.sheets.empty()) {
      std::filesystem::create_directories(options.sheets);
      for (const auto& [name, set] : glyphs) {
        WriteGlyphSheet(set, 4, options.sheets / (name + ".png"));
      }
      report << "glyph sheets in " << options.sheets.generic_string() << "\n";
    }
  } catch (const std::exception& e) {
    // Reached also when writing fails halfway; files written up to that point stay in the output
    // folder.
    errors << "zorvan_datagen: " << e.what() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace zorvan::datagen
