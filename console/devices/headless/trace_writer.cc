// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/trace_writer.h"

#include "console/cp437.h"
#include "console/devices/headless/json_text.h"
#include "console/devices/headless/pixel_digest.h"

namespace zorvan {
namespace {

// Turns what a run does into JSON objects of one line each and passes them to the TraceFile that
// the writer refers to. Screens, the end and the running out of keys go through WriteLine, which
// also sends on what was held before them; the small events go through Line, which holds them.
// Both add to the same buffer, so lines keep the order of the calls. An error goes through
// WriteLastLine, which still tries after a failed write.
void AppendRow(std::string& json, const Screen& screen, int row) {
  char bytes[kTextColumns];
  for (int column = 1; column <= kTextColumns; ++column)
    bytes[column - 1] = static_cast<char>(screen.At(row, column).ch);
  AppendJsonCp437(json, std::string_view(bytes, sizeof bytes));
}

// Two hex digits a cell, the high four bits first: an attribute of 0x1F is written 1F. The array
// has exactly the room of the digits and the two quotes, and the whole of it is appended, so every
// byte must be filled.
void AppendAttrs(std::string& json, const Screen& screen, int row) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  char hex[2 + 2 * kTextColumns];
  char* out = hex;
  *out++ = '"';
  for (int column = 1; column <= kTextColumns; ++column) {
    const std::uint8_t attr = screen.At(row, column).attr;
    *out++ = kHex[attr >> 4];
    *out++ = kHex[attr & 15];
  }
  *out++ = '"';
  json.append(hex, sizeof hex);
}

const char* KindName(GlyphKind kind) {
  switch (kind) {
    case GlyphKind::kLetter:
      return "letter";
    case GlyphKind::kCharacter:
      return "character";
    case GlyphKind::kFigure:
      return "figure";
  }
  // Reached by a value outside the three kinds, which would otherwise run off the end of the
  // function.
  return "letter";
}

// The glyph texts on the screen, each with its pixel and the text cell of its top-left corner.
std::string GlyphsJson(const Screen& screen) {
  std::string json = "[";
  for (const GlyphText& g : screen.glyphs) {
    if (json.size() > 1) json += ",";
    // Pixels count from 0 and cells from 1: an x of 2 * kCellWidth + 3 divides to 2 and gives col
    // 3.
    json += "{\"x\":" + std::to_string(g.x) + ",\"y\":" + std::to_string(g.y) +
            ",\"row\":" + std::to_string(g.y / kCellHeight + 1) +
            ",\"col\":" + std::to_string(g.x / kCellWidth + 1) + ",\"kind\":\"" + KindName(g.kind) +
            "\",\"text\":" + JsonString(g.text) + ",\"words\":" + JsonString(g.words) + "}";
  }
  return json + "]";
}

// Tries the conversion and drops its result: what counts is whether it throws, and why. The test
// rests on the first words of the exception's message, so rewording them changes which texts count
// as UTF-8.
bool IsUtf8(std::string_view text) {
  try {
    Cp437FromUtf8(text);
    return true;
  } catch (const std::invalid_argument& error) {
    // A text may be good UTF-8 and still hold a character code page 437 lacks.
    return std::string_view(error.what()).starts_with("code page");
  }
}

}  // namespace

std::string RecordJson(const HandoverRecord& record) {
  return "{\"LineCodes\":" + JsonCp437(record.LineCodes) +
         ",\"MutatedDigits\":" + JsonCp437(record.MutatedDigits) +
         ",\"PrimaryDigits\":" + JsonCp437(record.PrimaryDigits) +
         ",\"MethodFlag\":" + JsonNumber(record.MethodFlag) +
         ",\"ChangeNumber\":" + JsonNumber(record.ChangeNumber) +
         ",\"MutableCount\":" + JsonNumber(record.MutableCount) +
         ",\"EffectiveLine\":" + JsonNumber(record.EffectiveLine) +
         ",\"SoleLineFlag\":" + JsonNumber(record.SoleLineFlag) + "}";
}

// UTF-8 is tried first, so plain ASCII comes back unchanged; a lone byte 0x82, which is not UTF-8,
// is read as code page 437 and becomes é.
std::string MessageUtf8(std::string_view message) {
  return IsUtf8(message) ? std::string(message) : Utf8FromCp437(message);
}

void TraceWriter::Line(const std::string& json) { out_.HoldLine(json); }

void TraceWriter::WriteScreen(std::string_view program, const Screen& screen, long long paused_ms) {
  std::string& json = screen_line_;
  json.assign("{\"ev\":\"screen\",\"program\":");
  AppendJsonString(json, program);
  json += ",\"mode\":" + std::to_string(screen.mode) + ",\"rows\":[";
  for (int row = 1; row <= kTextRows; ++row) {
    if (row > 1) json += ',';
    AppendRow(json, screen, row);
  }
  json += "],\"attrs\":[";
  for (int row = 1; row <= kTextRows; ++row) {
    if (row > 1) json += ',';
    AppendAttrs(json, screen, row);
  }
  json += "],\"cursor\":[" + std::to_string(screen.row) + "," + std::to_string(screen.column) + "]";
  // The picture goes in as a digest, not pixel by pixel; in other modes both fields are absent,
  // not empty.
  if (screen.mode == kGraphicsMode) {
    json += ",\"pixels\":\"";
    json += PixelDigestHexOfIndices(screen.pixels);
    json += '"';
    json += ",\"glyphs\":" + GlyphsJson(screen);
  }
  // Left out at 0, so a reader must take a missing field as no pause.
  if (paused_ms != 0) json += ",\"paused_ms\":" + std::to_string(paused_ms);
  json += '}';
  out_.WriteLine(json);
}

void TraceWriter::WriteEvent(const TraceEvent& event) {
  using Kind = TraceEvent::Kind;
  switch (event.kind) {
    case Kind::kStart:
      Line("{\"ev\":\"start\",\"program\":" + JsonString(event.program) + ",\"record\":" +
           RecordJson(event.record) + ",\"digest\":\"" + std::string(kPixelDigestName) + "\"}");
      break;
    case Kind::kOpen:
      Line("{\"ev\":\"open\",\"name\":" + JsonCp437(event.name) +
           ",\"number\":" + std::to_string(event.number) + ",\"mode\":\"" +
           (event.mode == FileMode::kInput ? "input" : "output") + "\"}");
      break;
    case Kind::kClose:
      Line("{\"ev\":\"close\",\"number\":" + std::to_string(event.number) + "}");
      break;
    case Kind::kHandOver:
      Line("{\"ev\":\"handover\",\"from\":" + JsonString(event.program) +
           ",\"to\":" + JsonCp437(event.to) + ",\"keep\":" + (event.keep ? "true" : "false") +
           ",\"record\":" + RecordJson(event.record) + "}");
      break;
    case Kind::kEnd:
      out_.WriteLine("{\"ev\":\"end\"}");
      break;
    case Kind::kError:
      // When the held lines cannot be written, this throws after trying to leave the error line in
      // the file.
      out_.WriteLastLine("{\"ev\":\"error\",\"message\":" + JsonString(MessageUtf8(event.message)) +
                         "}");
      break;
  }
}

void TraceWriter::WriteTone(double freq_hz, double ticks) {
  Line("{\"ev\":\"tone\",\"hz\":" + JsonNumber(freq_hz) + ",\"ticks\":" + JsonNumber(ticks) + "}");
}

void TraceWriter::WriteNotes(std::string_view text) {
  Line("{\"ev\":\"notes\",\"text\":" + JsonCp437(text) + "}");
}

void TraceWriter::WriteKeysExhausted() { out_.WriteLine("{\"ev\":\"keys-exhausted\"}"); }

}  // namespace zorvan
