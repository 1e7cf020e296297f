// SPDX-License-Identifier: GPL-3.0-or-later
// A scratch folder of the fuzzing process, made at its first use and removed at exit, for the
// files a target writes (session.dat, a mutated data file, a key file).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

namespace zorvan {

inline const std::filesystem::path& FuzzFolder() {
  // Never destroyed before exit, so the exit handler can still name it.
  static const std::filesystem::path* folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvan-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    auto* path = new std::filesystem::path(pattern);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(FuzzFolder(), ignored);
    });
    return path;
  }();
  return *folder;
}

// Writes the bytes as the file of that name in the scratch folder, and returns its path.
inline std::filesystem::path WriteFuzzFile(std::string_view name,
                                           std::span<const std::uint8_t> bytes) {
  std::filesystem::path path = FuzzFolder() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Empties the scratch folder: a target that writes files starts each input from nothing.
inline void ClearFuzzFolder() {
  for (const auto& entry : std::filesystem::directory_iterator(FuzzFolder())) {
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

}  // namespace zorvan
