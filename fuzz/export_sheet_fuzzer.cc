// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the journal carnet.dat, written out as a book of sheets (all of it, a range, or
// since a day the first bytes choose) in both forms: the export either writes the document or
// says why not with status 2 and leaves no file; the text form is valid UTF-8 with no control
// byte but its line ends and no line over 80 columns; the page holds one sheet an entry chosen.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/suite.h"
#include "console/programs.h"
#include "export/export.h"
#include "export/text_wrap.h"
#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_input.h"

namespace {

void CheckText(const std::string& text) {
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) std::abort();
    if (byte == '\n') {
      if (zorvan::ColumnsOf(std::string_view(text).substr(line_start, i - line_start)) > 80) {
        std::abort();
      }
      line_start = i + 1;
    }
  }
  // Well-formed UTF-8: each lead byte followed by its continuation bytes.
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4)) std::abort();
    if (i + length > text.size()) std::abort();
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) std::abort();
    }
    i += length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const zorvan::ProgramRegistry* registry = [] {
    auto* programs = new zorvan::ProgramRegistry;
    zorvan::RegisterSuite(*programs);
    return programs;
  }();
  zorvan::FuzzInput input(data, size);
  const std::uint8_t choice = input.Byte();
  const std::uint8_t first = input.Byte();
  const std::uint8_t last = input.Byte();
  zorvan::WriteFuzzFile("carnet.dat", input.Rest());

  zorvan::ExportRequest request;
  request.folder = zorvan::ConsoleOptions{zorvan::FuzzFolder()};
  switch (choice % 3) {
    case 0:
      request.entries.all = true;
      break;
    case 1:
      request.entries.range = {1 + first % 8, 1 + first % 8 + last % 8};
      break;
    default:
      request.entries.since =
          zorvan::CalendarDay{1990 + first % 50, 1 + last % 12, 1 + choice % 28};
  }
  for (const char* name : {"fuzz.txt", "fuzz.html"}) {
    const std::filesystem::path file = zorvan::FuzzFolder() / name;
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    request.file = file;
    const zorvan::ExportOutcome outcome = zorvan::ExportReading(request, *registry);
    const bool written = std::filesystem::exists(file);
    if (outcome.exit_status == 0
            ? !written
            : (outcome.exit_status != 2 || written || outcome.message.empty())) {
      std::abort();
    }
    if (!written) continue;
    std::string bytes;
    {
      std::FILE* in = std::fopen(file.c_str(), "rb");
      char buffer[65536];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        bytes.append(buffer, n);
      std::fclose(in);
    }
    if (file.extension() == ".txt") {
      CheckText(bytes);
    } else if (!bytes.ends_with("</body>\n</html>\n") ||
               bytes.find("<article class=\"sheet\"") == std::string::npos) {
      std::abort();
    }
  }
  return 0;
}
