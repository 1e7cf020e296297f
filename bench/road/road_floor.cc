// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a road: what it cannot do without, reading every data file it opens, each once,
// from disk, into memory.
//   road_floor DIR NAME...
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::vector<std::vector<char>> files;
  std::size_t bytes = 0;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(std::string(argv[1]) + "/" + argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "road_floor: cannot read %s\n", argv[i]);
      return 1;
    }
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    bytes += files.back().size();
  }
  return bytes > 0 ? 0 : 1;
}
