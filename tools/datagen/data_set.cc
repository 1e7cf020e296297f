// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/data_set.h"

#include <fstream>
#include <ostream>
#include <stdexcept>

#include "tools/datagen/book.h"
#include "tools/datagen/glyph_fonts.h"
#include "tools/datagen/glyph_texts.h"
#include "tools/datagen/icon.h"
#include "tools/datagen/sheet.h"
#include "tools/datagen/sources.h"
#include "tools/datagen/text_files.h"

namespace zorvan::datagen {
namespace {

struct Sources {
  std::optional<TrigramSet> trigrams;
  std::optional<std::array<Figure, kHexagramCount>> figures;
  std::vector<Hexagram> hexagrams;
  std::vector<int> missing;
};

Sources ReadSources(const std::filesystem::path& dir, Problems& problems) {
  Sources s;
  const auto trigram_file = dir / "trigrams.txt";
  s.trigrams = LoadTrigrams(trigram_file, trigram_file.generic_string(), problems);
  if (s.trigrams) {
    const auto sequence_file = dir / "sequence.txt";
    s.figures = LoadSequence(sequence_file, sequence_file.generic_string(), *s.trigrams, problems);
  }
  const auto hexagram_dir = dir / "hexagrams";
  for (int n = 1; n <= kHexagramCount; ++n) {
    const auto file = hexagram_dir / HexagramFileName(n);
    if (!std::filesystem::exists(file)) {
      s.missing.push_back(n);
      continue;
    }
    if (auto h = LoadHexagram(file, file.generic_string(), n, problems)) {
      s.hexagrams.push_back(std::move(*h));
    }
  }
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(hexagram_dir, error)) {
    const std::string name = entry.path().filename().string();
    bool known = false;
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
  if (s.trigrams) {
    for (const Trigram& t : s.trigrams->by_value) {
      CheckDrawable(fonts, t.character, true,
                    (dir / "trigrams.txt").generic_string() + ": " + t.romanized + ": character",
                    problems);
    }
  }
  for (const Hexagram& h : s.hexagrams) {
    CheckDrawable(fonts, h.character, false,
                  (dir / "hexagrams" / HexagramFileName(h.number)).generic_string() + ": character",
                  problems);
  }
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.generic_string());
}

}  // namespace

int MakeDataSet(const Options& options, std::ostream& report, std::ostream& errors) {
  Problems problems;
  Sources s = ReadSources(options.sources, problems);

  std::optional<OutlineFonts> fonts;
  try {
    fonts = OutlineFonts::Open(options.font_dirs);
    CheckCharacters(*fonts, s, options.sources, problems);
  } catch (const std::exception& e) {
    errors << "zorvan_datagen: " << e.what() << "\n";
    return 2;
  }

  if (!options.check_only && !s.missing.empty()) {
    std::string names;
    for (int n : s.missing) names += " " + HexagramFileName(n);
    problems.Add((options.sources / "hexagrams").generic_string() + ": " +
                 std::to_string(kHexagramCount - s.missing.size()) +
                 " hexagram sources, 64 needed; missing:" + names);
  }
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
    const Book book = MakeBook(*s.trigrams, *s.figures, s.hexagrams);
    FileSet files;
    AddTextFiles(*s.trigrams, *s.figures, s.hexagrams, book.pages, files);
    files["LIVRE.TXT"] = book.bytes;
    const auto glyphs = MakeGlyphFonts(*fonts, *s.figures, *s.trigrams, s.hexagrams);
    for (const auto& [name, set] : glyphs) files[name] = EncodeFontFile(set);
    AddGlyphTexts(*s.trigrams, *s.figures, s.hexagrams, files);

    std::filesystem::create_directories(options.output);
    for (const auto& [name, bytes] : files) WriteFile(options.output / name, bytes);
    for (const auto& [path, bytes] : IconFiles()) {
      std::filesystem::create_directories((options.output / path).parent_path());
      WriteFile(options.output / path, bytes);
    }
    report << "wrote " << files.size() << " files and the icon to "
           << options.output.generic_string() << " (glyphs from";
    for (const std::string& d : fonts->Descriptions()) report << " " << d << ";";
    report << ")\n";
    if (!options.sheets.empty()) {
      std::filesystem::create_directories(options.sheets);
      for (const auto& [name, set] : glyphs) {
        WriteGlyphSheet(set, 4, options.sheets / (name + ".png"));
      }
      report << "glyph sheets in " << options.sheets.generic_string() << "\n";
    }
  } catch (const std::exception& e) {
    errors << "zorvan_datagen: " << e.what() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace zorvan::datagen
