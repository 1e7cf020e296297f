// SPDX-License-Identifier: GPL-3.0-or-later
// The system calls the web build's C library declares but does not have (emscripten 3.1.6),
// made of those it has.
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

extern "C" ssize_t getrandom(void* buffer, std::size_t length, unsigned) {
  // getentropy gives at most 256 bytes a call, from the browser's crypto.getRandomValues.
  const std::size_t count = std::min<std::size_t>(length, 256);
  if (getentropy(buffer, count) != 0) return -1;
  return static_cast<ssize_t>(count);
}
