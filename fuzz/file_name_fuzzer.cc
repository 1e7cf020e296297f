// SPDX-License-Identifier: GPL-3.0-or-later
// Any name looked up in a folder as the programs give file names (any letter case, no folder
// part): a name found is a file listed in the folder itself whose name differs from it in
// letter case at most, a name of such a file is always found, and a file to be written stays
// in the folder.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/files.h"
#include "fuzz/fuzz_folder.h"

namespace {

namespace fs = std::filesystem;

// The folder's files, made once: names of the data set's kinds, one of UTF-8, and a folder
// that is not a file.
const std::vector<std::string>& Files() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> names = {"SESSION.DAT", "carnet.dat", "Hz000.FNT", "x",
                                      "\xC3\xA9t\xC3\xA9.txt"};
    for (const std::string& name : names) std::ofstream(zorvan::FuzzFolder() / name) << name;
    fs::create_directory(zorvan::FuzzFolder() / "SUB");
    return names;
  }();
  return files;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = zorvan::FuzzFolder();
  const std::vector<std::string>& files = Files();
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  if (!zorvan::SameNameAnyCase(name, Upper(name)) || !zorvan::SameNameAnyCase(Upper(name), name)) {
    std::abort();
  }

  const std::optional<fs::path> found = zorvan::FindInDirectory(dir, name);
  bool listed = false;
  for (const std::string& file : files) listed = listed || zorvan::SameNameAnyCase(file, name);
  if (found) {
    if (!zorvan::IsPlainFileName(name) || found->parent_path() != dir) std::abort();
    const std::string shown = found->filename().string();
    bool real = false;
    for (const std::string& file : files) real = real || file == shown;
    if (!real || !zorvan::SameNameAnyCase(shown, name)) std::abort();
  } else if (listed) {
    std::abort();  // a file of the folder, named in another letter case, not found
  }
  if (zorvan::IsPlainFileName(name) && zorvan::OutputPath(dir, name).parent_path() != dir) {
    std::abort();
  }
  return 0;
}
