// SPDX-License-Identifier: GPL-3.0-or-later
// A folder whose file system has no room left: a tiny tmpfs, filled, mounted over the folder.
// Mounting needs root; elsewhere mounted() is false and the test skips, saying why.
#pragma once

#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zorvan::testing {

class FullFolder {
 public:
  // The folder is made, mounted and given the files first (name, bytes) before it is filled.
  FullFolder(const std::filesystem::path& dir,
             const std::vector<std::pair<std::string, std::string>>& files)
      : dir_(dir) {
    std::filesystem::create_directories(dir_);
    mounted_ = mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=8k") == 0;
    if (!mounted_) return;
    for (const auto& [name, bytes] : files) std::ofstream(dir_ / name, std::ios::binary) << bytes;
    // The rest of the room goes to a file of its own.
    std::ofstream filler(dir_ / "filler", std::ios::binary);
    const std::string block(512, 'x');
    for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) {
    }
  }
  ~FullFolder() {
    if (mounted_) umount(dir_.c_str());
  }
  FullFolder(const FullFolder&) = delete;
  FullFolder& operator=(const FullFolder&) = delete;

  bool mounted() const { return mounted_; }
  static constexpr const char* kSkipReason =
      "a full file system needs a tmpfs of its own, which only root may mount";

 private:
  std::filesystem::path dir_;
  bool mounted_ = false;
};

}  // namespace zorvan::testing
