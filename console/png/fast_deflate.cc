// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/png/fast_deflate.h"

#include <dlfcn.h>
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <stdexcept>
#include <string>

namespace zorvan {
namespace {

// Finds three ISA-L functions at run time and uses them for one-shot zlib compression and for
// CRC-32. Loaded keeps either the function pointers or the reason they are missing, and Library
// turns that reason into an exception. FastDeflate and Crc32 both reach the functions through
// Library, so a null pointer is never called. Compress works in the object's own buffers, so one
// FastDeflate must not compress on two threads at once.
struct Isal {
  decltype(&isal_deflate_stateless_init) init = nullptr;
  decltype(&isal_deflate_stateless) deflate = nullptr;
  decltype(&crc32_gzip_refl) crc = nullptr;
  std::string error;  // why it could not be loaded
};

// The static is initialised once, even with several threads calling, so a failed load is
// remembered and not tried again. The handle is never closed, which keeps the pointers valid until
// the process ends.
const Isal& Loaded() {
  static const Isal isal = [] {
    Isal loaded;
    void* handle = dlopen(kIsalLibrary, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = dlerror();
      loaded.error =
          std::string("the PNG compression cannot be loaded (apt-get install libisal2): ") +
          (why != nullptr ? why : kIsalLibrary);
      return loaded;
    }
    loaded.init =
        reinterpret_cast<decltype(loaded.init)>(dlsym(handle, "isal_deflate_stateless_init"));
    loaded.deflate =
        reinterpret_cast<decltype(loaded.deflate)>(dlsym(handle, "isal_deflate_stateless"));
    loaded.crc = reinterpret_cast<decltype(loaded.crc)>(dlsym(handle, "crc32_gzip_refl"));
    if (loaded.init == nullptr || loaded.deflate == nullptr || loaded.crc == nullptr) {
      loaded.error = std::string("the PNG compression cannot be loaded: ") + kIsalLibrary +
                     " lacks the functions it needs";
    }
    return loaded;
  }();
  return isal;
}

const Isal& Library() {
  const Isal& isal = Loaded();
  if (!isal.error.empty()) throw std::runtime_error(isal.error);
  return isal;
}

}  // namespace

// Level 1 needs a work buffer supplied by the caller. Calling Library here makes a missing library
// show at construction, before any data is handed over.
FastDeflate::FastDeflate() : level_buffer_(ISAL_DEF_LVL1_DEFAULT) { Library(); }

void FastDeflate::Compress(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
  const Isal& isal = Library();
  isal_zstream stream;
  // Must come before the assignments below, since it resets the stream's fields to their defaults.
  isal.init(&stream);
  stream.level = 1;
  stream.level_buf = level_buffer_.data();
  stream.level_buf_size = static_cast<std::uint32_t>(level_buffer_.size());
  stream.gzip_flag = IGZIP_ZLIB;
  stream.end_of_stream = 1;
  stream.flush = NO_FLUSH;
  stream.next_in = const_cast<std::uint8_t*>(data.data());
  stream.avail_in = static_cast<std::uint32_t>(data.size());
  // Stored blocks, the worst case: five bytes of header for every 65,535, then the zlib
  // stream's header and trailer, and room for the igzip's own rounding. The buffer is kept, so
  // that it is not cleared again for every picture.
  const std::size_t bound = data.size() + 5 * (data.size() / 65535 + 1) + 64;
  // For 100,000 bytes the bound is 100,000 + 5 * 2 + 64 = 100,074. The buffer only grows, so a
  // smaller picture reuses it as it is.
  if (buffer_.size() < bound) buffer_.resize(bound);
  stream.next_out = buffer_.data();
  stream.avail_out = static_cast<std::uint32_t>(buffer_.size());
  if (isal.deflate(&stream) != COMP_OK || stream.avail_in != 0) {
    throw std::runtime_error("cannot compress the PNG rows");
  }
  // Only the first total_out bytes belong to this stream; the rest may be left from an earlier
  // one. Since this follows the check, a failed compression leaves out unchanged.
  out.insert(out.end(), buffer_.begin(), buffer_.begin() + stream.total_out);
}

std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> data) {
  return Library().crc(crc, data.data(), data.size());
}

}  // namespace zorvan
