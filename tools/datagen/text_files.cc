// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/text_files.h"

#include <algorithm>
#include <functional>

namespace zorvan::datagen {

// Returning the object lets a record be built in one chain: Number(5), Text("a"), Bytes() yields
// 5,"a" and CR LF. Quotes inside the text are not escaped, so it must hold none; ToCp437Text
// refuses them.
RecordLine& RecordLine::Text(const std::string& cp437) {
  if (!first_) line_ += ',';
  line_ += '"' + cp437 + '"';
  first_ = false;
  return *this;
}

RecordLine& RecordLine::Number(int value) {
  if (!first_) line_ += ',';
  line_ += std::to_string(value);
  first_ = false;
  return *this;
}

namespace {

// A file of one text per hexagram, record k for hexagram k.
std::string PerHexagram(const std::vector<Hexagram>& hexagrams,
                        const std::function<std::string(const Hexagram&)>& text) {
  // The vector's order alone fixes the record number, as h.number is not looked at. An empty text
  // still yields a record of two quotes, so the later records keep their places.
  std::string bytes;
  for (const Hexagram& h : hexagrams) bytes += RecordLine().Text(text(h)).Bytes();
  return bytes;
}

}  // namespace

void AddTextFiles(const TrigramSet& trigrams, const std::array<Figure, kHexagramCount>& figures,
                  const std::vector<Hexagram>& hexagrams,
                  const std::array<int, kHexagramCount>& pages, FileSet& files) {
  // 6200.dat: the first record is trigram number 8, the last number 1.
  std::vector<const Trigram*> by_number;
  // Sorting pointers leaves by_value in its own order, which the loop over the etymologies below
  // relies on.
  for (const Trigram& t : trigrams.by_value) by_number.push_back(&t);
  std::sort(by_number.begin(), by_number.end(),
            [](const Trigram* a, const Trigram* b) { return a->number > b->number; });
  // References into a std::map stay valid while other files are added. Records are appended to
  // whatever the entry holds, so it must start out empty.
  std::string& six_two = files["6200.dat"];
  for (const Trigram* t : by_number) {
    six_two += RecordLine()
                   .Number(t->value)
                   .Text(t->Title())
                   .Number(trigrams.PartnerKey(t->value))
                   .Bytes();
  }

  std::string& three_three = files["3330.Dat"];
  for (int n = 1; n <= kHexagramCount; ++n) {
    // Value() runs from 0 to 63 and the file counts from 1: lower 7 with upper 0 gives 56, written
    // as 57.
    three_three += RecordLine().Number(figures[n - 1].Value() + 1).Number(pages[n - 1]).Bytes();
  }

  std::string& names = files["3490.Dat"];
  for (const Hexagram& h : hexagrams)
    names += RecordLine().Text(h.romanized).Text(h.french).Bytes();
  files["JUGMENT1.Dat"] = PerHexagram(hexagrams, [](const Hexagram& h) { return h.judgement; });
  files["JUGMENT2.Dat"] = PerHexagram(hexagrams, [](const Hexagram& h) { return h.commentary; });
  files["IMAGE.Dat"] = PerHexagram(hexagrams, [](const Hexagram& h) { return h.image; });
  files["TORMA.Dat"] = PerHexagram(hexagrams, [](const Hexagram& h) { return h.dictionary; });

  static constexpr std::array<const char*, 6> kLineFiles = {"4950.dat", "4960.Dat", "4970.Dat",
                                                            "4980.Dat", "4990.Dat", "5000.Dat"};
  for (int k = 0; k < 6; ++k) {
    files[kLineFiles[k]] = PerHexagram(hexagrams, [k](const Hexagram& h) { return h.lines[k]; });
  }

  std::string& name_texts = files["nomentri.Dat"];
  std::string& etymologies = files["etymtrig.Dat"];
  // These two files follow the trigram value, 0 first, unlike 6200.dat, which runs down by number.
  for (const Trigram& t : trigrams.by_value) {
    name_texts += RecordLine().Text(t.name_text).Bytes();
    etymologies += RecordLine().Text(t.etymology).Bytes();
  }
  files["etynomen.Dat"] =
      PerHexagram(hexagrams, [](const Hexagram& h) { return h.etymology_name; });
  files["etymhex.Dat"] = PerHexagram(hexagrams, [](const Hexagram& h) { return h.etymology; });
}

}  // namespace zorvan::datagen
