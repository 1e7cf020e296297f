// SPDX-License-Identifier: GPL-3.0-or-later
// zorvan_icon_pixels ICON.png OUTPUT.cc: the icon's pixels as C++ source, a square of 0xAARRGGBB
// words row by row, defining zorvan::kWindowIconSize and zorvan::kWindowIconArgb.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

// Reads through libpng's simplified API, in which the begin call fills in the size and the finish
// call decodes. Bad usage exits with 1, a failed read or write with 2.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zorvan_icon_pixels ICON.png OUTPUT.cc\n";
    return 1;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1])) {
    std::cerr << argv[1] << ": " << image.message << "\n";
    return 2;
  }
  // One size constant describes both sides, so only a square fits. The limit holds the buffer
  // below to 4 MiB (1024 * 1024 * 4).
  if (image.width != image.height || image.width == 0 || image.width > 1024) {
    std::cerr << argv[1] << ": the icon is not a square of 1 to 1024 pixels\n";
    return 2;
  }
  // Must be set before the finish call: libpng then converts whatever the file stores to four
  // bytes a pixel, alpha first, which the buffer size and the loop assume.
  image.format = PNG_FORMAT_ARGB;
  std::vector<std::uint8_t> argb(static_cast<std::size_t>(image.width) * image.height * 4);
  if (!png_image_finish_read(&image, nullptr, argb.data(), 0, nullptr)) {
    std::cerr << argv[1] << ": " << image.message << "\n";
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << "// Made from the suite's icon by zorvan_icon_pixels when the program is built.\n"
      << "#include <cstdint>\n\nnamespace zorvan {\n\nextern const int kWindowIconSize = "
      << image.width << ";\nextern const std::uint32_t kWindowIconArgb[] = {";
  for (std::size_t i = 0; i < argb.size(); i += 4) {
    // Bytes FF 10 20 30 give 0xff102030. Widening before the shift keeps a high alpha out of the
    // sign bit of an int.
    const std::uint32_t word = (std::uint32_t{argb[i]} << 24) | (std::uint32_t{argb[i + 1]} << 16) |
                               (std::uint32_t{argb[i + 2]} << 8) | argb[i + 3];
    char text[24];
    // 32 bytes are eight pixels, so each source line holds eight words.
    std::snprintf(text, sizeof text, "%s0x%08x", i % 32 == 0 ? ",\n    " : ", ", word);
    // The first word skips its leading comma and keeps the line break.
    out << (i == 0 ? text + 1 : text);
  }
  out << "};\n\n}  // namespace zorvan\n";
  // Closing flushes the buffer, so a late write error still shows in the test that follows.
  out.close();
  if (!out) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 2;
  }
  return 0;
}
