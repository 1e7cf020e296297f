// SPDX-License-Identifier: GPL-3.0-or-later
// A small JSON reader for the tests that read the headless console's trace.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/utf8.h"

namespace zorvan::testing {

struct Json {
  using Array = std::vector<Json>;
  using Object = std::map<std::string, Json>;
  std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>,
               std::shared_ptr<Object>>
      value = nullptr;

  bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value); }
  bool Bool() const { return std::get<bool>(value); }
  double Number() const { return std::get<double>(value); }
  const std::string& String() const { return std::get<std::string>(value); }
  const Array& Items() const { return *std::get<std::shared_ptr<Array>>(value); }
  const Object& Fields() const { return *std::get<std::shared_ptr<Object>>(value); }
  bool Has(const std::string& key) const { return Fields().count(key) != 0; }
  // The field of an object; throws when it is missing.
  const Json& operator[](const std::string& key) const {
    const auto found = Fields().find(key);
    if (found == Fields().end()) throw std::out_of_range("no field " + key);
    return found->second;
  }
  const Json& operator[](std::size_t index) const { return Items().at(index); }
};

class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  // The one value the text holds; throws std::runtime_error on anything else.
  Json ParseWhole() {
    Json value = Parse();
    Blanks();
    if (pos_ != text_.size()) Fail("text after the value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("JSON: " + what + " at " + std::to_string(pos_));
  }
  void Blanks() {
    while (pos_ < text_.size() &&
           std::string_view(" \t\r\n").find(text_[pos_]) != std::string_view::npos)
      ++pos_;
  }
  bool Take(char c) {
    Blanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Take(c)) Fail(std::string("expected ") + c);
  }
  bool Word(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  Json Parse() {
    Blanks();
    if (pos_ >= text_.size()) Fail("no value");
    const char c = text_[pos_];
    if (c == '{') return ParseObject();
    if (c == '[') return ParseArray();
    if (c == '"') return Json{ParseString()};
    if (Word("true")) return Json{true};
    if (Word("false")) return Json{false};
    if (Word("null")) return Json{nullptr};
    return ParseNumber();
  }

  Json ParseObject() {
    Expect('{');
    auto object = std::make_shared<Json::Object>();
    if (!Take('}')) {
      do {
        Blanks();
        std::string key = ParseString();
        Expect(':');
        (*object)[key] = Parse();
      } while (Take(','));
      Expect('}');
    }
    return Json{object};
  }

  Json ParseArray() {
    Expect('[');
    auto array = std::make_shared<Json::Array>();
    if (!Take(']')) {
      do {
        array->push_back(Parse());
      } while (Take(','));
      Expect(']');
    }
    return Json{array};
  }

  Json ParseNumber() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() &&
           std::string_view("+-0123456789.eE").find(text_[pos_]) != std::string_view::npos)
      ++pos_;
    if (start == pos_) Fail("unexpected character");
    return Json{std::stod(std::string(text_.substr(start, pos_ - start)))};
  }

  std::string ParseString() {
    if (pos_ >= text_.size() || text_[pos_] != '"') Fail("expected a string");
    ++pos_;
    std::string out;
    for (;;) {
      if (pos_ >= text_.size()) Fail("unterminated string");
      const char c = text_[pos_++];
      if (c == '"') return out;
      if (static_cast<unsigned char>(c) < 0x20) Fail("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) Fail("unterminated escape");
      const char e = text_[pos_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          if (pos_ + 4 > text_.size()) Fail("short \\u escape");
          AppendUtf8(out, static_cast<char32_t>(
                              std::stoul(std::string(text_.substr(pos_, 4)), nullptr, 16)));
          pos_ += 4;
          break;
        }
        default:
          Fail("unknown escape");
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

inline Json ParseJson(std::string_view text) { return JsonParser(text).ParseWhole(); }

}  // namespace zorvan::testing
