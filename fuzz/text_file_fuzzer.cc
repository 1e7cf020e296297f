// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a text file: the item reader always moves on and ends, its items hold
// no line end, and the console reads the file item by item, as numbers or texts in the order
// the first bytes choose, or stops with a ConsoleError naming the file.
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/console.h"
#include "console/items.h"
#include "fuzz/fuzz_device.h"
#include "fuzz/fuzz_input.h"

namespace {

void ReadAllItems(std::string_view data) {
  zorvan::ItemReader reader(data);
  std::size_t count = 0;
  int line = 1;
  while (!reader.AtEnd()) {
    // Every item takes at least one byte, so there are never more items than bytes.
    if (++count > data.size()) std::abort();
    const zorvan::Item item = reader.Next();
    if (item.line < line || item.text.find_first_of("\r\n") != std::string::npos) std::abort();
    if (!item.quoted && item.text.find(',') != std::string::npos) std::abort();
    if (!item.quoted && !item.text.empty() &&
        (item.text.front() == ' ' || item.text.back() == ' ')) {
      std::abort();
    }
    line = item.line;
    zorvan::NumberOfItem(item);
  }
}

// A folder of this process for the file being read, removed at exit; never destroyed before
// that, so the exit handler can still name it.
const std::filesystem::path& Folder() {
  static const std::filesystem::path* folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "text-file-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    auto* path = new std::filesystem::path(pattern);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Folder(), ignored);
    });
    return path;
  }();
  return *folder;
}

void ReadThroughConsole(std::uint16_t kinds, std::string_view data) {
  {
    std::ofstream out(Folder() / "FUZZ.DAT", std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
  }
  zorvan::FuzzDevice device;
  zorvan::Console console(device, zorvan::ConsoleOptions{Folder()});
  try {
    console.OpenTextFile("fuzz.dat", 1, zorvan::FileMode::kInput);
    for (int i = 0; i <= static_cast<int>(data.size()) && !console.AtEndOfFile(1); ++i) {
      if (kinds & (1u << (i % 16))) {
        float x = 0;
        console.ReadItem(1, x);
      } else {
        std::string text;
        console.ReadItem(1, text);
      }
    }
    console.CloseFile(1);
  } catch (const zorvan::ConsoleError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorvan::FuzzInput input(data, size);
  const std::uint16_t kinds = input.Word();
  const std::string_view file = input.Text(size);
  ReadAllItems(file);
  ReadThroughConsole(kinds, file);
  return 0;
}
