/*
 * Parses JSON text into a tree of values and gives typed access to it. Parsing is recursive
 * descent: JsonValue::Parse runs a JsonParser over the text, whose ParseValue calls itself for
 * members and elements while one shared position moves forward. Syntax errors found by the
 * parser's own checks are thrown as runtime_error with that position. The accessors then read the
 * stored variant and throw when the value is of another kind, except Has, which answers false.
 */
#include "tests/reading/json_value.h"

#include <stdexcept>

namespace zorvan::reading_tests {

// Serves a single pass, since pos_ is not set back. It only views the text, which must stay alive
// until ParseAll returns.
class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  JsonValue ParseAll() {
    JsonValue value = ParseValue();
    SkipBlanks();
    // ParseValue stops right after one value, so without this check text such as "1 2" would pass
    // as 1.
    if (pos_ != text_.size()) Fail("text after the value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("JSON: " + what + " at " + std::to_string(pos_));
  }
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\r' || text_[pos_] == '\n')) {
      ++pos_;
    }
  }
  // Moves past blanks before looking, so afterwards pos_ stands on the character returned and
  // callers may step over it with a plain ++pos_.
  char Peek() {
    SkipBlanks();
    if (pos_ >= text_.size()) Fail("unexpected end");
    return text_[pos_];
  }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected ") + c);
    ++pos_;
  }
  // Moves on only when the whole word matches, so a failed try leaves pos_ in place for the next
  // one. Near the end of the text substr gives a shorter piece, which simply does not match.
  bool Word(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  JsonValue ParseValue() {
    // For null nothing is assigned below, so the value stays as default built.
    JsonValue value;
    const char c = Peek();
    if (c == '{') {
      auto object = std::make_shared<JsonValue::Object>();
      ++pos_;
      if (Peek() != '}') {
        for (;;) {
          std::string key = ParseString();
          // A key that occurs twice keeps its last value. After a comma the loop demands another
          // key, so {"a":1,} fails in ParseString.
          Expect(':');
          (*object)[key] = ParseValue();
          if (Peek() == ',') {
            ++pos_;
            continue;
          }
          break;
        }
      }
      Expect('}');
      value.value_ = object;
    } else if (c == '[') {
      auto array = std::make_shared<JsonValue::Array>();
      ++pos_;
      if (Peek() != ']') {
        for (;;) {
          array->push_back(ParseValue());
          if (Peek() == ',') {
            ++pos_;
            continue;
          }
          break;
        }
      }
      Expect(']');
      value.value_ = array;
    } else if (c == '"') {
      value.value_ = ParseString();
    } else if (Word("true")) {
      value.value_ = true;
    } else if (Word("false")) {
      value.value_ = false;
    } else if (Word("null")) {
    } else {
      std::size_t used = 0;
      try {
        // stod needs a terminated string, so a piece of at most 40 characters is copied out. It
        // reports how many it used: for "12.5," that is 4, leaving pos_ on the comma.
        value.value_ = std::stod(std::string(text_.substr(pos_, 40)), &used);
      } catch (const std::exception&) {
        Fail("no value");
      }
      pos_ += used;
    }
    return value;
  }

  // Splits the code point into groups of 6 bits behind a lead byte that tells the length. 0xE9 is
  // below 0x800 and becomes C3 A9.
  static void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  unsigned Hex4() {
    if (pos_ + 4 > text_.size()) Fail("short escape");
    const unsigned cp = std::stoul(std::string(text_.substr(pos_, 4)), nullptr, 16);
    pos_ += 4;
    return cp;
  }

  std::string ParseString() {
    Expect('"');
    std::string out;
    // Reads text_ directly and not through Peek, which would swallow blanks inside the string. If
    // the text ends first, the Expect after the loop fails.
    while (pos_ < text_.size() && text_[pos_] != '"') {
      char c = text_[pos_++];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) Fail("short escape");
      c = text_[pos_++];
      switch (c) {
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u': {
          unsigned cp = Hex4();
          // Code points above 0xFFFF come as two escapes, each carrying 10 bits. D83D then DE00
          // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          if (cp >= 0xD800 && cp < 0xDC00 && Word("\\u")) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (Hex4() - 0xDC00);
          }
          AppendUtf8(out, cp);
          break;
        }
        default:
          // Covers the escaped quote, backslash and slash, which stand for themselves.
          out += c;
      }
    }
    Expect('"');
    return out;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

JsonValue JsonValue::Parse(std::string_view text) { return JsonParser(text).ParseAll(); }

bool JsonValue::Has(const std::string& key) const {
  const auto* object = std::get_if<std::shared_ptr<Object>>(&value_);
  return object != nullptr && (*object)->contains(key);
}

const JsonValue& JsonValue::operator[](const std::string& key) const {
  const auto* object = std::get_if<std::shared_ptr<Object>>(&value_);
  // Checked first so that the error names the member, also when the value is no object at all.
  if (object == nullptr || !(*object)->contains(key)) {
    throw std::runtime_error("JSON: no member " + key);
  }
  return (*object)->at(key);
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
  // Throws bad_variant_access when the value is no array and out_of_range when the index is past
  // its end.
  return std::get<std::shared_ptr<Array>>(value_)->at(index);
}

std::size_t JsonValue::size() const {
  if (const auto* array = std::get_if<std::shared_ptr<Array>>(&value_)) return (*array)->size();
  // Counts an object's members; for a value that is neither array nor object, get throws
  // bad_variant_access.
  return std::get<std::shared_ptr<Object>>(value_)->size();
}

// The reference points into this value, so it must not outlive it.
const std::string& JsonValue::str() const { return std::get<std::string>(value_); }
double JsonValue::num() const { return std::get<double>(value_); }
bool JsonValue::boolean() const { return std::get<bool>(value_); }

}  // namespace zorvan::reading_tests
