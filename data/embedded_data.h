// SPDX-License-Identifier: GPL-3.0-or-later
// The installation data set built into the program: the files of data/, found by name in any
// letter case.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvan {

std::optional<std::span<const std::uint8_t>> FindEmbeddedFile(std::string_view name);
std::vector<std::string> EmbeddedFileNames();

}  // namespace zorvan
