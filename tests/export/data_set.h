// SPDX-License-Identifier: GPL-3.0-or-later
// The committed data set read the simple way, for what a sheet must say: record k of a file,
// its quoted texts in UTF-8 (by iconv), the hexagram of a digit text by the keys of 3330.Dat.
#pragma once

#include <iconv.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvan::testing {

inline std::string Utf8OfCp437(const std::string& bytes) {
  iconv_t convert = iconv_open("UTF-8", "CP437");
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open says it failed by (iconv_t) -1.
  if (convert == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv CP437");
  std::string out(bytes.size() * 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char* to = out.data();
  std::size_t out_left = out.size();
  iconv(convert, &in, &in_left, &to, &out_left);
  iconv_close(convert);
  out.resize(out.size() - out_left);
  return out;
}

// The items of each line of a data file: quoted texts unquoted, bare items as they stand.
inline std::vector<std::vector<std::string>> DataRecords(const std::string& name) {
  std::ifstream file(std::string(ZORVAN_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  if (!file) throw std::runtime_error("no data file " + name);
  std::vector<std::vector<std::string>> records;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> items;
    std::string item;
    bool quoted = false;
    for (const char c : line) {
      if (c == '"') {
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        items.push_back(Utf8OfCp437(item));
        item.clear();
      } else {
        item += c;
      }
    }
    items.push_back(Utf8OfCp437(item));
    records.push_back(items);
  }
  return records;
}

// Runs of blanks one blank, the ends trimmed (the non-breaking space is no blank).
inline std::string Squeezed(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == ' ' || c == '\n') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

struct DataHexagram {
  int number = 0;
  std::string romanized, french, judgement, commentary, image;
  std::vector<std::string> lines;  // [0] line 1
};

// The hexagram of six digits, bottom line first.
inline DataHexagram HexagramOfDigits(const std::string& digits) {
  int value = 0;
  for (const char c : digits) value = value * 2 + (c == '1');
  const auto keys = DataRecords("3330.Dat");
  DataHexagram hexagram;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (std::stoi(keys[k][0]) == value + 1) hexagram.number = static_cast<int>(k + 1);
  }
  if (hexagram.number == 0) throw std::runtime_error("no hexagram " + digits);
  const std::size_t k = hexagram.number - 1;
  hexagram.romanized = DataRecords("3490.Dat")[k][0];
  hexagram.french = DataRecords("3490.Dat")[k][1];
  hexagram.judgement = Squeezed(DataRecords("JUGMENT1.Dat")[k][0]);
  hexagram.commentary = Squeezed(DataRecords("JUGMENT2.Dat")[k][0]);
  hexagram.image = Squeezed(DataRecords("IMAGE.Dat")[k][0]);
  for (const char* file :
       {"4950.dat", "4960.Dat", "4970.Dat", "4980.Dat", "4990.Dat", "5000.Dat"}) {
    hexagram.lines.push_back(Squeezed(DataRecords(file)[k][0]));
  }
  return hexagram;
}

}  // namespace zorvan::testing
