// SPDX-License-Identifier: GPL-3.0-or-later
// A document written whole or not at all: into a file of its own made beside the target,
// synced, then renamed over it, so that a failure at any moment leaves no half-written file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zorvan {

// The reason it could not be written, as the system tells it; nothing when it was.
std::optional<std::string> WriteWholeFile(const std::filesystem::path& path,
                                          std::string_view bytes);

}  // namespace zorvan
