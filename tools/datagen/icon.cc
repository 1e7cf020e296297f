// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/icon.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/datagen/drawn_glyphs.h"

namespace zorvan::datagen {
namespace {

// Draws the application's icon from vector shapes and packs it as PNG files, one for each size in
// kIconSizes. DrawIcon takes the shapes from IconShapes, tests 64 points inside each pixel against
// them and averages the hits into one pixel; EncodePng reorders those pixels into bytes for
// libpng; IconFiles pairs each result with its path in the theme. Nothing is written to disk here:
// the caller gets a map of paths and contents, and an encoding failure arrives as
// std::runtime_error.
constexpr std::array<std::uint32_t, 16> kEga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Samples a pixel takes along each side: enough for smooth edges at 16 pixels and at 256.
constexpr int kSamples = 8;

// The ornament drawn on the icon, and the screen's black behind it, within its frame.
std::vector<Shape> IconShapes() {
  std::vector<Shape> shapes;
  shapes.push_back({[](double x, double y) {
                      const double dx = std::abs(x - 12), dy = std::abs(y - 12);
                      // A regular octagon around (12, 12): the first two terms bound the upright
                      // and level sides, the third the slanted ones, all 11.8 units from the
                      // centre.
                      return std::max({dx, dy, (dx + dy) / std::numbers::sqrt2}) <= 11.8;
                    },
                    0});
  // The ornament's shapes must follow the black octagon, because later shapes cover earlier ones.
  const Painter ornament = OrnamentDrawing('C');
  for (const Shape& shape : ornament.Shapes()) shapes.push_back(shape);
  return shapes;
}

std::string EncodePng(const std::vector<std::uint32_t>& argb, int size) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(argb.size() * 4);
  // PNG_FORMAT_RGBA wants the bytes in the order red, green, blue, alpha, whatever the machine's
  // byte order, so each is shifted out by hand.
  for (const std::uint32_t pixel : argb) {
    rgba.push_back(static_cast<std::uint8_t>(pixel >> 16));
    rgba.push_back(static_cast<std::uint8_t>(pixel >> 8));
    rgba.push_back(static_cast<std::uint8_t>(pixel));
    rgba.push_back(static_cast<std::uint8_t>(pixel >> 24));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t bytes = 0;
  // This pass only measures the encoded size, so that the buffer can be allocated before the real
  // write.
  if (!png_image_write_get_memory_size(image, bytes, 0, rgba.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("cannot encode the icon: ") + image.message);
  }
  std::string png(bytes, '\0');
  if (!png_image_write_to_memory(&image, png.data(), &bytes, 0, rgba.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("cannot encode the icon: ") + image.message);
  }
  png.resize(bytes);
  return png;
}

}  // namespace

std::vector<std::uint32_t> DrawIcon(int size) {
  const std::vector<Shape> shapes = IconShapes();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  // Glyph units per icon pixel: 1.5 at size 16, 0.09375 at size 256.
  const double cell = static_cast<double>(kGlyphSize) / size;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      int covered = 0;
      int red = 0, green = 0, blue = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // The 0.5 puts each sample in the middle of its sub-square, so the samples lie evenly
          // within the pixel.
          const double x = (px + (sx + 0.5) / kSamples) * cell;
          const double y = (py + (sy + 0.5) / kSamples) * cell;
          // The last shape that covers the sample gives its colour, as in the glyph.
          const Shape* top = nullptr;
          for (const Shape& shape : shapes) {
            if (shape.inside(x, y)) top = &shape;
          }
          if (top == nullptr) continue;
          ++covered;
          const std::uint32_t rgb = kEga[top->colour & 15];
          red += static_cast<int>(rgb >> 16), green += static_cast<int>((rgb >> 8) & 0xFF);
          blue += static_cast<int>(rgb & 0xFF);
        }
      }
      // An uncovered pixel stays 0, fully transparent, and the division by `covered` below is
      // avoided.
      if (covered == 0) continue;
      // The colour is averaged over the covered samples only, since PNG alpha is not
      // premultiplied; dividing by all 64 would darken the edges. With 32 samples covered, alpha
      // is 128 and the colour keeps its full strength.
      const auto mean = [&](int sum) { return static_cast<std::uint32_t>(sum / covered); };
      const std::uint32_t alpha =
          static_cast<std::uint32_t>(std::lround(255.0 * covered / (kSamples * kSamples)));
      pixels[static_cast<std::size_t>(py) * size + px] =
          (alpha << 24) | (mean(red) << 16) | (mean(green) << 8) | mean(blue);
    }
  }
  return pixels;
}

std::map<std::filesystem::path, std::string> IconFiles() {
  std::map<std::filesystem::path, std::string> files;
  for (const int size : kIconSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    files[std::filesystem::path("icons") / "hicolor" / folder / "apps" /
          (std::string(kIconName) + ".png")] = EncodePng(DrawIcon(size), size);
  }
  return files;
}

}  // namespace zorvan::datagen
