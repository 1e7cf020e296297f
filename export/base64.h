// SPDX-License-Identifier: GPL-3.0-or-later
// Base64 (RFC 4648, with padding), for the images a page carries inside itself.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zorvan {

std::string Base64(std::span<const std::uint8_t> bytes);

}  // namespace zorvan
