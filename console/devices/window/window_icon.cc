// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/window/window_icon.h"

#include <SDL.h>
#include <png.h>

#include <cstddef>

namespace zorvan {

// Decodes the PNG in the first embedded icon entry into a square of ARGB words and hands it to SDL
// as the window's icon. A null name there means that no icon is built in. Any step that fails ends
// the work early, and the window is left as it was.
struct EmbeddedFile {
  const char* name;
  const std::uint8_t* bytes;
  std::size_t size;
};
extern const EmbeddedFile kWindowIconFiles[];

std::optional<IconPixels> WindowIconPixels() {
  const EmbeddedFile& file = kWindowIconFiles[0];
  if (file.name == nullptr) return std::nullopt;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.bytes, file.size)) return std::nullopt;
  // With the side held to 1024, the pixels take at most 4 MB and size * 4 stays well within an
  // int.
  if (image.width != image.height || image.width == 0 || image.width > 1024) {
    // The read is given up before png_image_finish_read, so libpng's state has to be released
    // here.
    png_image_free(&image);
    return std::nullopt;
  }
  // 0xAARRGGBB words, whatever the byte order of the machine.
  image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  IconPixels icon;
  icon.size = static_cast<int>(image.width);
  icon.argb.resize(static_cast<std::size_t>(icon.size) * icon.size);
  if (!png_image_finish_read(&image, nullptr, icon.argb.data(), 0, nullptr)) return std::nullopt;
  return icon;
}

void SetWindowIcon(SDL_Window* window) {
  std::optional<IconPixels> icon = WindowIconPixels();
  if (!icon) return;
  // The surface borrows icon's pixels without copying them, so icon must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon->argb.data(), icon->size, icon->size, 32, icon->size * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace zorvan
