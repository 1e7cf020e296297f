// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/embedded_data.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace zorvan {

struct EmbeddedFile {
  const char* name;
  const std::uint8_t* bytes;
  std::size_t size;
};
// The table carries no count: an entry with a null name must end it, since both loops below stop
// only there.
extern const EmbeddedFile kEmbeddedFiles[];

namespace {
// Names of different lengths never match. The casts matter because toupper is undefined for a
// negative char.
bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}
}  // namespace

// The first matching entry wins, and the span points at the table's own bytes rather than a copy.
std::optional<std::span<const std::uint8_t>> FindEmbeddedFile(std::string_view name) {
  for (const EmbeddedFile* f = kEmbeddedFiles; f->name != nullptr; ++f) {
    if (SameName(f->name, name)) return std::span<const std::uint8_t>(f->bytes, f->size);
  }
  return std::nullopt;
}

std::vector<std::string> EmbeddedFileNames() {
  std::vector<std::string> names;
  for (const EmbeddedFile* f = kEmbeddedFiles; f->name != nullptr; ++f) names.emplace_back(f->name);
  return names;
}

}  // namespace zorvan
