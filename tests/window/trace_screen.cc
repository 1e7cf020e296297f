#include "tests/window/trace_screen.h"

#include <fstream>
#include <vector>

#include "console/cp437.h"
#include "console/utf8.h"

namespace zorvan {
namespace {

// The JSON string that starts at line[*pos] (its opening quote), unescaped; *pos moves past it.
std::optional<std::string> ReadString(const std::string& line, std::size_t* pos) {
  if (*pos >= line.size() || line[*pos] != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = *pos + 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      *pos = i + 1;
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= line.size()) return std::nullopt;
    switch (line[i]) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'u': {
        if (i + 4 >= line.size()) return std::nullopt;
        AppendUtf8(out, static_cast<char32_t>(std::stoul(line.substr(i + 1, 4), nullptr, 16)));
        i += 4;
        break;
      }
      default:
        out += line[i];
        break;
    }
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> ReadStrings(const std::string& line,
                                                    const std::string& key) {
  std::size_t pos = line.find("\"" + key + "\":[");
  if (pos == std::string::npos) return std::nullopt;
  pos += key.size() + 4;
  std::vector<std::string> strings;
  while (pos < line.size() && line[pos] != ']') {
    if (line[pos] == ',') ++pos;
    std::optional<std::string> text = ReadString(line, &pos);
    if (!text) return std::nullopt;
    strings.push_back(std::move(*text));
  }
  return strings;
}

std::optional<int> ReadNumberAfter(const std::string& line, const std::string& key) {
  const std::size_t pos = line.find(key);
  if (pos == std::string::npos) return std::nullopt;
  return std::stoi(line.substr(pos + key.size()));
}

}  // namespace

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
  const auto rows = ReadStrings(last, "rows");
  const auto attrs = ReadStrings(last, "attrs");
  const auto mode = ReadNumberAfter(last, "\"mode\":");
  const auto cursor_row = ReadNumberAfter(last, "\"cursor\":[");
  const auto cursor_column =
      ReadNumberAfter(last, "\"cursor\":[" + std::to_string(cursor_row.value_or(0)) + ",");
  if (!rows || !attrs || !mode || !cursor_row || !cursor_column || rows->size() != kTextRows ||
      attrs->size() != kTextRows) {
    *error = "a screen event without its rows, attrs, mode or cursor: " + last;
    return std::nullopt;
  }
  TraceScreen result;
  result.screen.mode = *mode;
  result.screen.row = *cursor_row;
  result.screen.column = *cursor_column;
  for (int row = 0; row < kTextRows; ++row) {
    const std::string bytes = Cp437FromUtf8((*rows)[row]);
    const std::string& hex = (*attrs)[row];
    if (bytes.size() != kTextColumns || hex.size() != 2 * kTextColumns) {
      *error = "row " + std::to_string(row + 1) + " is not 80 cells";
      return std::nullopt;
    }
    for (int column = 0; column < kTextColumns; ++column) {
      Cell& cell = result.screen.cells[row * kTextColumns + column];
      cell.ch = static_cast<std::uint8_t>(bytes[column]);
      cell.attr = static_cast<std::uint8_t>(std::stoul(hex.substr(2 * column, 2), nullptr, 16));
    }
  }
  const std::size_t pixels = last.find("\"pixels\":\"");
  if (pixels != std::string::npos) result.pixels = last.substr(pixels + 10, 64);
  return result;
}

}  // namespace zorvan
