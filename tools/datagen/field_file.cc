// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/field_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zorvan::datagen {
namespace {

// Turns a "name: value" source into records in two passes. ReadRecords first splits the file into
// groups of lines, opening a group at each line that bears the first name of the list, then
// CheckRecord compares every group with that list and fills a Record. Problems are added as they
// are met and reading goes on, so a caller learns of a refused record from the problem list. Line
// numbers travel with the fields so that later checks can point at them through FieldPlace.
struct Line {
  std::string name;
  Field field;
};

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// A line without a colon comes here as an empty name and is refused by the same test.
bool IsFieldName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Checks one record's lines against the field list; true when it is whole and in order.
bool CheckRecord(const std::vector<Line>& lines, const std::string& file,
                 const std::vector<std::string>& names, const std::vector<std::string>& optional,
                 Problems& problems, Record& record) {
  bool ok = true;
  std::vector<std::string> order;
  for (const Line& line : lines) {
    const std::string where = file + ":" + std::to_string(line.field.line);
    if (std::find(names.begin(), names.end(), line.name) == names.end()) {
      problems.Add(where + ": unknown field '" + line.name + "'");
      ok = false;
    } else if (auto seen = record.find(line.name); seen != record.end()) {
      problems.Add(where + ": field '" + line.name + "' repeated (first on line " +
                   std::to_string(seen->second.line) + ")");
      ok = false;
    } else {
      record.emplace(line.name, line.field);
      order.push_back(line.name);
    }
  }
  const int start = lines.empty() ? 0 : lines.front().field.line;
  auto is_optional = [&](const std::string& name) {
    return std::find(optional.begin(), optional.end(), name) != optional.end();
  };
  for (const std::string& name : names) {
    if (!record.contains(name) && !is_optional(name)) {
      problems.Add(file + ":" + std::to_string(start) + ": field '" + name +
                   "' missing from the record that starts here");
      ok = false;
    }
  }
  if (ok) {
    // The order of the fields the record holds: an optional one left out takes no place.
    std::vector<std::string> present;
    for (const std::string& name : names) {
      if (record.contains(name)) present.push_back(name);
    }
    // `order` and `present` hold the same names, those in the record, so `present[i]` exists for
    // each i. With names term, french, avoid and lines term, avoid, french, the loop stops at i =
    // 1: avoid stands where french is expected.
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (order[i] != present[i]) {
        problems.Add(file + ":" + std::to_string(record[order[i]].line) + ": field '" + order[i] +
                     "' out of order (expected '" + present[i] + "' here)");
        ok = false;
        // One misplaced field shifts those after it, so only the first is told.
        break;
      }
    }
  }
  return ok;
}

}  // namespace

std::string FieldPlace(const std::string& file, const Record& record, const std::string& name) {
  const auto found = record.find(name);
  const int line = found == record.end() ? 0 : found->second.line;
  return file + ":" + std::to_string(line) + ": " + name;
}

std::vector<Record> ReadRecords(const std::filesystem::path& path, const std::string& file,
                                const std::vector<std::string>& names, Problems& problems,
                                const std::vector<std::string>& optional) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.Add(file + ": cannot be read");
    return {};
  }
  std::vector<std::vector<Line>> groups;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    // A UTF-8 byte order mark would otherwise become part of the first name and fail IsFieldName.
    if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    // The first colon ends the name; later ones stay in the value.
    const auto colon = text.find(':');
    const std::string name = colon == std::string::npos ? "" : Trim(text.substr(0, colon));
    if (!IsFieldName(name)) {
      problems.Add(file + ":" + std::to_string(number) + ": not a 'name: value' line");
      continue;
    }
    Line line{name, Field{Trim(text.substr(colon + 1)), number}};
    if (name == names.front() || groups.empty()) {
      if (groups.empty() && name != names.front()) {
        problems.Add(file + ":" + std::to_string(number) + ": field '" + name +
                     "' before the first '" + names.front() + "'");
      }
      // A group opens even under a wrong first name, so that groups.back() below exists;
      // CheckRecord then also reports the first field as missing, unless it is optional.
      groups.emplace_back();
    }
    groups.back().push_back(std::move(line));
  }
  std::vector<Record> records;
  for (const auto& group : groups) {
    Record record;
    if (CheckRecord(group, file, names, optional, problems, record))
      records.push_back(std::move(record));
  }
  return records;
}

}  // namespace zorvan::datagen
