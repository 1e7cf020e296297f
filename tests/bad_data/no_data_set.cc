// SPDX-License-Identifier: GPL-3.0-or-later
// An empty data set in place of the one built into the program: a command linked with this
// finds its files in its directory or nowhere.
#include <cstddef>
#include <cstdint>

namespace zorvan {

struct EmbeddedFile {
  const char* name;
  const std::uint8_t* bytes;
  std::size_t size;
};
extern const EmbeddedFile kEmbeddedFiles[] = {{nullptr, nullptr, 0}};

}  // namespace zorvan
