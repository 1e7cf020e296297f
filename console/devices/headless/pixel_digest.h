// SPDX-License-Identifier: GPL-3.0-or-later
// The digest of the graphics plane in the trace: an equality token for "the same 16-colour
// pixels", not a security one. It is XXH3's 128-bit hash (libxxhash, compiled in from its
// header, so no library is loaded for it), written as xxhsum writes it (32 lower-case hex
// digits), of the plane's colour indices, one byte a pixel, each taken modulo 16. Hashing the
// indices as they stand costs less than packing them first: a plane is packed once, for its
// PNG, and only when the run shoots.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zorvan {

// The name the trace gives the digest.
inline constexpr std::string_view kPixelDigestName = "xxh3-128";

// The digest of bytes as 32 hex digits.
std::string PixelDigestHex(std::span<const std::uint8_t> data);
// The digest of a 640x350 plane of colour indices, row-major, each taken modulo 16; a plane
// short of a whole screen is completed with colour 0.
std::string PixelDigestHexOfIndices(std::span<const std::uint8_t> indices);

}  // namespace zorvan
