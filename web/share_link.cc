// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/share_link.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "console/cp437.h"
#include "console/text_input.h"
#include "console/utf8.h"

namespace zorvan {

namespace {

// A fragment longer than this is no link the page made.
constexpr std::size_t kLongestFragment = 1024;
// The longest question the casting takes, in its code page 437 bytes.
constexpr std::size_t kLongestQuestion = 70;
// The number of change counts down from the number of Heaven and Earth.
constexpr float kHeavenAndEarth = 55;

// Written as plain ranges so the answer does not hang on the locale, and bytes above 0x7F are
// never taken for letters.
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Escapes byte by byte, so é, two bytes in UTF-8, becomes %C3%A9. An & or = inside a value is
// escaped too, which keeps ReadShareFragment's splitting unambiguous.
std::string Encoded(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    // Where char is signed, a byte above 0x7F would be negative and its shifted value would index
    // outside kDigits.
    const auto byte = static_cast<unsigned char>(c);
    if (Unreserved(byte)) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kDigits[byte >> 4];
      encoded += kDigits[byte & 0xF];
    }
  }
  return encoded;
}

// Takes both cases although Encoded writes capitals. The -1 marks a bad digit, since 0 is a real
// value.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The bytes of a value; nothing for a bad escape or a byte a link does not carry as it is.
std::optional<std::string> Decoded(std::string_view value) {
  std::string decoded;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    if (byte == '%') {
      // Both digits must lie inside the value: "%4" stops here, while "%41" goes on to give 4 * 16
      // + 1 = 65, the letter A.
      if (i + 2 >= value.size()) return std::nullopt;
      const int high = HexValue(value[i + 1]);
      const int low = HexValue(value[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      decoded += static_cast<char>(high * 16 + low);
      i += 2;
    } else if (byte > 0x20 && byte < 0x7F) {
      // A plus sign stays a plus; a space has to arrive as %20.
      decoded += value[i];
    } else {
      return std::nullopt;
    }
  }
  return decoded;
}

// Both bounds are included. The record keeps its numbers as floats, so NaN, infinities and
// fractions such as 2.5 have to be turned away here.
bool Whole(float value, float lowest, float highest) {
  return std::isfinite(value) && value == std::floor(value) && value >= lowest && value <= highest;
}

// Tests the form alone. RecordFault uses it for the mutated digits, whereas the primary digits
// must match those derived from the lines.
bool Digits(std::string_view digits) {
  return digits.size() == 6 &&
         std::ranges::all_of(digits, [](char c) { return c == '0' || c == '1'; });
}

// Why the record is not one the suite makes, or nothing.
std::optional<std::string> RecordFault(const HandoverRecord& record) {
  // The line codes come first because the digits and the count of mutable lines are both derived
  // from them, and the later tests need six valid ones.
  const std::string& codes = record.LineCodes;
  if (codes.size() != 6 || !std::ranges::all_of(codes, IsLineCode)) {
    return "ses traits ne sont pas six traits (0, 1, O ou I)";
  }
  if (record.PrimaryDigits != PrimaryDigitsOf(codes) || !Digits(record.MutatedDigits)) {
    return "ses chiffres ne sont pas ceux de ses traits";
  }
  // The count of mutable lines is kept once the number of change is asked for; 0 until then.
  const auto mutable_lines = static_cast<float>(std::ranges::count_if(codes, IsMutableCode));
  // With two mutable lines, a MutableCount of 0 or 2 passes and 1 or 3 does not.
  if (!Whole(record.MethodFlag, 0, 1) || !Whole(record.SoleLineFlag, 0, 1) ||
      !Whole(record.ChangeNumber, 0, kHeavenAndEarth) || !Whole(record.EffectiveLine, 0, 7) ||
      (record.MutableCount != 0 && record.MutableCount != mutable_lines)) {
    return "ses nombres ne sont pas ceux d\u2019un tirage";
  }
  return std::nullopt;
}

// Why the casting would not take the question, or nothing.
std::optional<std::string> QuestionFault(const std::string& question) {
  const std::optional<std::u32string> characters = DecodeUtf8(question);
  if (!characters) return "la question n\u2019est pas du texte";
  // Covers the controls below 0x20, then 0x7F to 0x9F.
  if (std::ranges::any_of(*characters,
                          [](char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); })) {
    return "la question contient des caract\u00e8res de contr\u00f4le";
  }
  // A question passes only if it survives the trip to code page 437 and back unchanged, so a
  // character lost or replaced on the way is caught.
  const std::string bytes = Cp437OfTypedText(question);
  if (Utf8FromCp437(bytes) != question) {
    return "la question contient des caract\u00e8res que le Zorvan n\u2019\u00e9crit pas";
  }
  // Measured after conversion, where é is one byte, not the two it takes in UTF-8.
  if (bytes.size() > kLongestQuestion) return "la question d\u00e9passe 70 caract\u00e8res";
  return std::nullopt;
}

ShareRefusal Refused(std::string reason) { return ShareRefusal{std::move(reason)}; }

}  // namespace

// An empty question is left out, and ReadShareFragment turns the missing field back into an empty
// one. No leading # is written.
std::string ShareFragment(const SharedReading& reading) {
  std::string fragment =
      "programme=" + Encoded(reading.program) + "&tirage=" + Encoded(RecordText(reading.record));
  if (!reading.question.empty()) fragment += "&question=" + Encoded(reading.question);
  return fragment;
}

// Splits and decodes the fields, then checks the program, the record and the question in turn; the
// first fault found is the one reported. Fields may come in any order.
std::variant<SharedReading, ShareRefusal> ReadShareFragment(std::string_view fragment) {
  if (fragment.size() > kLongestFragment) return Refused("le lien est trop long");
  std::optional<std::string> program;
  std::optional<std::string> record_text;
  std::optional<std::string> question;
  std::size_t start = 0;
  // The <= gives the text after a final & its own turn, so "a=1&" ends in an empty part and is
  // refused, as is an empty fragment. After the last part, start is one past the size and the loop
  // ends.
  while (start <= fragment.size()) {
    std::size_t end = fragment.find('&', start);
    if (end == std::string_view::npos) end = fragment.size();
    const std::string_view part = fragment.substr(start, end - start);
    start = end + 1;
    // Only the first = separates name from value; later ones stay in the value.
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) return Refused("le lien est mal form\u00e9");
    const std::string_view name = part.substr(0, equals);
    std::optional<std::string>* field = name == "programme"  ? &program
                                        : name == "tirage"   ? &record_text
                                        : name == "question" ? &question
                                                             : nullptr;
    if (field == nullptr) return Refused("le lien contient autre chose qu\u2019une lecture");
    // An empty value still counts as given, so repeating the field after it is refused as well.
    if (field->has_value()) return Refused("le lien donne deux fois la m\u00eame chose");
    *field = Decoded(part.substr(equals + 1));
    if (!field->has_value()) return Refused("le lien est mal form\u00e9");
  }
  if (!program || !record_text) return Refused("le lien ne donne pas de lecture enti\u00e8re");
  if (*program != "LUMERA1" && *program != "LUMERA2") {
    return Refused("le lien ne donne pas une lecture du Zorvan");
  }
  const std::optional<HandoverRecord> record = ParseRecordText(*record_text);
  // Writing the record again must give the same text, so each record is accepted in one spelling
  // only.
  if (!record || RecordText(*record) != *record_text) {
    return Refused("le tirage du lien n\u2019est pas un tirage du Zorvan");
  }
  if (auto fault = RecordFault(*record)) return Refused("le tirage du lien est faux : " + *fault);
  SharedReading reading{*program, *record, question.value_or("")};
  if (auto fault = QuestionFault(reading.question)) return Refused(*fault);
  return reading;
}

}  // namespace zorvan
