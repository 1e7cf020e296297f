// SPDX-License-Identifier: GPL-3.0-or-later
// The data files the reading reads: code page 437, one record a line ending in CR LF, items
// separated by commas, every text in double quotes, every number bare.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tools/datagen/sources.h"

namespace zorvan::datagen {

// The files of the set by name, each its exact bytes.
using FileSet = std::map<std::string, std::string>;

// One record: its items in order, each either a text (quoted) or a whole number (bare).
class RecordLine {
 public:
  RecordLine& Text(const std::string& cp437);
  RecordLine& Number(int value);
  std::string Bytes() const { return line_ + "\r\n"; }

 private:
  std::string line_;
  bool first_ = true;
};

// Adds every text file of the set: 6200.dat, 3330.Dat, the hexagram texts, the six line
// files and the four etymology files. `pages` gives hexagram n's page in the book at n - 1.
void AddTextFiles(const TrigramSet& trigrams, const std::array<Figure, kHexagramCount>& figures,
                  const std::vector<Hexagram>& hexagrams,
                  const std::array<int, kHexagramCount>& pages, FileSet& files);

}  // namespace zorvan::datagen
