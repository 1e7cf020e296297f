// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/json_text.h"

#include <array>
#include <charconv>
#include <cmath>

#include "console/cp437.h"

namespace zorvan {

namespace {

// The characters of a JSON string's inside: utf8 escaped.
void AppendEscaped(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  AppendEscaped(out, utf8);
  out += '"';
}

void AppendJsonCp437(std::string& out, std::string_view bytes) {
  // Each byte stands for one character: its escaped UTF-8, made once.
  static const std::array<std::string, 256> kEscaped = [] {
    std::array<std::string, 256> escaped;
    for (int byte = 0; byte < 256; ++byte) {
      AppendEscaped(escaped[byte], Utf8FromCp437(std::string(1, static_cast<char>(byte))));
    }
    return escaped;
  }();
  // Code page 437 is ASCII from the space to the tilde: a run of those that JSON takes as they
  // are (all but the quote and the backslash) goes in at once.
  auto plain = [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; };
  out += '"';
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  while (at != end) {
    const char* run = at;
    while (run != end && plain(*run)) ++run;
    out.append(at, run);
    if (run == end) break;
    out += kEscaped[static_cast<unsigned char>(*run)];
    at = run + 1;
  }
  out += '"';
}

std::string JsonString(std::string_view utf8) {
  std::string out;
  AppendJsonString(out, utf8);
  return out;
}

std::string JsonCp437(std::string_view bytes) {
  std::string out;
  AppendJsonCp437(out, bytes);
  return out;
}

std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  if (value == 0) return "0";  // no "-0"
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace zorvan
