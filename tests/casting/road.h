// Roads through the real `zorvan` command on the headless console: a run with a key script in
// a scratch directory, its JSON Lines trace read back, and small fixture fonts so that the
// programs find their six start fonts.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "console/glyph_font.h"

namespace zorvan::road {

// A JSON value, enough for the trace: objects, arrays, strings, numbers, true, false, null.
struct Json {
  std::variant<std::nullptr_t, bool, double, std::string, std::vector<Json>,
               std::map<std::string, Json>>
      value;

  bool IsObject() const { return std::holds_alternative<std::map<std::string, Json>>(value); }
  const std::map<std::string, Json>& Object() const {
    return std::get<std::map<std::string, Json>>(value);
  }
  const std::vector<Json>& Array() const { return std::get<std::vector<Json>>(value); }
  const std::string& String() const { return std::get<std::string>(value); }
  double Number() const { return std::get<double>(value); }
  bool Bool() const { return std::get<bool>(value); }
  bool Has(const std::string& key) const { return IsObject() && Object().contains(key); }
  const Json& operator[](const std::string& key) const { return Object().at(key); }
  const Json& operator[](std::size_t i) const { return Array().at(i); }
};

class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  Json Parse() {
    Json json = Value();
    Blanks();
    if (pos_ != text_.size()) Fail("text after the value");
    return json;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("trace JSON: " + what + " at " + std::to_string(pos_));
  }
  void Blanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }
  char Peek() {
    Blanks();
    if (pos_ >= text_.size()) Fail("unexpected end");
    return text_[pos_];
  }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected ") + c);
    ++pos_;
  }
  bool Word(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }
  static void AppendUtf8(std::string& out, std::uint32_t ch) {
    if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (ch < 0x800) {
      out += static_cast<char>(0xC0 | (ch >> 6));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
      out += static_cast<char>(0xE0 | (ch >> 12));
      out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (ch >> 18));
      out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  std::uint32_t Hex4() {
    if (pos_ + 4 > text_.size()) Fail("short \\u escape");
    const std::uint32_t ch = std::stoul(std::string(text_.substr(pos_, 4)), nullptr, 16);
    pos_ += 4;
    return ch;
  }
  std::string StringValue() {
    Expect('"');
    std::string out;
    while (true) {
      if (pos_ >= text_.size()) Fail("unterminated string");
      const char c = text_[pos_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) Fail("unterminated escape");
      const char e = text_[pos_++];
      switch (e) {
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
          std::uint32_t ch = Hex4();
          if (ch >= 0xD800 && ch < 0xDC00 && Word("\\u")) {
            ch = 0x10000 + ((ch - 0xD800) << 10) + (Hex4() - 0xDC00);
          }
          AppendUtf8(out, ch);
          break;
        }
        default:
          out += e;
          break;
      }
    }
  }
  Json Value() {
    const char c = Peek();
    if (c == '{') {
      ++pos_;
      std::map<std::string, Json> object;
      if (Peek() == '}') {
        ++pos_;
        return {object};
      }
      while (true) {
        std::string key = StringValue();
        Expect(':');
        object[key] = Value();
        if (Peek() == ',') {
          ++pos_;
          continue;
        }
        Expect('}');
        return {object};
      }
    }
    if (c == '[') {
      ++pos_;
      std::vector<Json> array;
      if (Peek() == ']') {
        ++pos_;
        return {array};
      }
      while (true) {
        array.push_back(Value());
        if (Peek() == ',') {
          ++pos_;
          continue;
        }
        Expect(']');
        return {array};
      }
    }
    if (c == '"') return {StringValue()};
    if (Word("true")) return {true};
    if (Word("false")) return {false};
    if (Word("null")) return {nullptr};
    const std::size_t start = pos_;
    while (pos_ < text_.size() &&
           std::string_view("+-.eE0123456789").find(text_[pos_]) != std::string_view::npos) {
      ++pos_;
    }
    if (start == pos_) Fail("unexpected character");
    return {std::stod(std::string(text_.substr(start, pos_ - start)))};
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

inline void WriteWhole(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A memory image of one glyph font: the 7-byte header, then 26 glyphs of 24x24 pixels whose
// pixels are all of one colour, the glyph's number plus one (modulo 16).
inline std::string FixtureFontImage() {
  const std::uint16_t length = kGlyphFontWords * 2;
  std::string bytes = {
      '\xFD', 0, 0, 0, 0, static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
  for (int glyph = 0; glyph < 26; ++glyph) {
    std::string image(kGlyphWords * 2, '\0');
    image[0] = 24;  // width
    image[2] = 24;  // height
    const int colour = (glyph + 1) % 16;
    for (int row = 0; row < 24; ++row) {
      for (int plane = 0; plane < 4; ++plane) {
        const char fill = (colour >> plane) & 1 ? '\xFF' : '\0';
        for (int b = 0; b < 3; ++b) image[4 + row * 12 + plane * 3 + b] = fill;
      }
    }
    bytes += image;
  }
  return bytes;
}

inline void WriteFixtureFonts(const std::filesystem::path& dir) {
  for (std::string_view name : kStartFonts) WriteWhole(dir / std::string(name), FixtureFontImage());
}

// One run of the command: its exit status and its trace.
struct Run {
  int exit_status = -1;
  std::vector<Json> events;
  std::string output;  // what it wrote on stdout and stderr

  // The events of one kind ("screen", "handover", ...), in order.
  std::vector<const Json*> Events(const std::string& kind) const {
    std::vector<const Json*> found;
    for (const Json& event : events) {
      if (event.Has("ev") && event["ev"].String() == kind) found.push_back(&event);
    }
    return found;
  }
  // The screens a program showed, each as its 25 rows.
  std::vector<std::vector<std::string>> Screens(const std::string& program) const {
    std::vector<std::vector<std::string>> screens;
    for (const Json* event : Events("screen")) {
      if ((*event)["program"].String() != program) continue;
      std::vector<std::string> rows;
      for (const Json& row : (*event)["rows"].Array()) rows.push_back(row.String());
      screens.push_back(rows);
    }
    return screens;
  }
  // The programs started, in order.
  std::vector<std::string> Started() const {
    std::vector<std::string> names;
    for (const Json* event : Events("start")) names.push_back((*event)["program"].String());
    return names;
  }
};

// A scratch directory with the fixture fonts, removed at the end of the test.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvan-road-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    WriteFixtureFonts(dir_);
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path operator/(std::string_view name) const { return dir_ / name; }

  // Runs `zorvan --console=headless --dir=DIR --trace=FILE --keys=KEYS [extra] PROGRAM`.
  Run Zorvan(const std::string& program, const std::string& keys,
             const std::vector<std::string>& extra = {}) const {
    const std::filesystem::path trace = dir_ / "trace.jsonl";
    const std::filesystem::path output = dir_ / "output.txt";
    std::filesystem::remove(trace);
    std::vector<std::string> args = {ZORVAN_BINARY,
                                     "--console=headless",
                                     "--mute",
                                     "--dir=" + dir_.string(),
                                     "--trace=" + trace.string(),
                                     "--keys=" + keys};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(program);

    Run run;
    const pid_t pid = fork();
    if (pid == 0) {
      FILE* out = std::freopen(output.c_str(), "w", stdout);
      if (out != nullptr) dup2(fileno(stdout), STDERR_FILENO);
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = ReadWhole(output);
    std::istringstream lines(ReadWhole(trace));
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty()) run.events.push_back(JsonParser(line).Parse());
    }
    return run;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace zorvan::road
