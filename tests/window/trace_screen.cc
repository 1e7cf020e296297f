// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/trace_screen.h"

#include <fstream>
#include <stdexcept>

#include "tests/support/cp437_text.h"
#include "tests/support/json_reader.h"

using zorvan::testing::Cp437Of;

namespace zorvan {

// Reads the whole trace line by line, keeps the latest one that starts as a screen event, and
// parses only that into cells, cursor and mode. Each failure returns nothing and writes its reason
// through error, which must not be null; on success error is left as it was.
std::optional<TraceScreen> LastTraceScreen(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path);
  std::string line;
  std::string last;
  while (std::getline(in, line)) {
    if (line.starts_with("{\"ev\":\"screen\"")) last = line;
  }
  if (last.empty()) {
    *error = "no screen in the trace " + path.string();
    return std::nullopt;
  }
  try {
    const testing::Json event = testing::ParseJson(last);
    const auto& rows = event["rows"].Items();
    const auto& attrs = event["attrs"].Items();
    // Checked before the loops below index both lists by row.
    if (rows.size() != kTextRows || attrs.size() != kTextRows) {
      *error = "a screen event without its 25 rows and attrs: " + last;
      return std::nullopt;
    }
    TraceScreen result;
    result.screen.mode = static_cast<int>(event["mode"].Number());
    result.screen.row = static_cast<int>(event["cursor"][0].Number());
    result.screen.column = static_cast<int>(event["cursor"][1].Number());
    for (int row = 0; row < kTextRows; ++row) {
      // Converted first, so that one byte is one cell: a line-drawing character takes three bytes
      // in UTF-8 but one here.
      const std::string bytes = Cp437Of(rows[row].String());
      const std::string& hex = attrs[row].String();
      if (bytes.size() != kTextColumns || hex.size() != 2 * kTextColumns) {
        *error = "row " + std::to_string(row + 1) + " is not 80 cells";
        return std::nullopt;
      }
      for (int column = 0; column < kTextColumns; ++column) {
        Cell& cell = result.screen.cells[row * kTextColumns + column];
        cell.ch = static_cast<std::uint8_t>(bytes[column]);
        // Two hex digits a cell: column 3 reads digits 6 and 7, and "8f" gives 143. Text that is
        // not hex makes stoul throw, which the catch below reports.
        cell.attr = static_cast<std::uint8_t>(std::stoul(hex.substr(2 * column, 2), nullptr, 16));
      }
    }
    if (event.Has("pixels")) result.pixels = event["pixels"].String();
    return result;
  } catch (const std::exception& failure) {
    *error = std::string("a screen event that cannot be read (") + failure.what() + "): " + last;
    return std::nullopt;
  }
}

}  // namespace zorvan
