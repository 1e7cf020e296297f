// SPDX-License-Identifier: GPL-3.0-or-later
// SHA-256, for the digest of the graphics plane in the trace (nettle's, which uses the
// processor's SHA instructions where it has them).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace zorvan {

std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> data);
// The digest as 64 lower-case hex digits.
std::string Sha256Hex(std::span<const std::uint8_t> data);
// The digest of colour indices each taken modulo 16, as 64 hex digits, read where they stand.
std::string Sha256HexOfIndices(std::span<const std::uint8_t> indices);

}  // namespace zorvan
