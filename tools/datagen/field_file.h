// SPDX-License-Identifier: GPL-3.0-or-later
// The text sources are UTF-8 files of "name: value" lines, one field a line; a line starting
// with "#" is a comment. A file holds one or more records, each the same fields in the same
// order, each field exactly once (an optional field at most once, in its place); a record starts
// with its first field.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/datagen/problems.h"

namespace zorvan::datagen {

struct Field {
  std::string value;  // UTF-8, without the blanks around it
  int line = 0;       // where it stands in its file, from 1
};

using Record = std::map<std::string, Field>;

// Where a problem of a field is: "file:line: field".
std::string FieldPlace(const std::string& file, const Record& record, const std::string& name);

// Reads the records of a source file. `names` are the fields of one record, in order; those
// also in `optional` may be left out. Every missing, repeated, unknown or misplaced field, and
// every line that is not a field, is added to problems; a record with such a fault is left out
// of the result.
std::vector<Record> ReadRecords(const std::filesystem::path& path, const std::string& file,
                                const std::vector<std::string>& names, Problems& problems,
                                const std::vector<std::string>& optional = {});

}  // namespace zorvan::datagen
