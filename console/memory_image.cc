// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/memory_image.h"

#include <bit>
#include <cstring>
#include <memory>

#include "console/console.h"
#include "console/data_files.h"
#include "console/ends.h"
#include "console/glyph_table.h"

namespace zorvan {

namespace {

constexpr std::uint8_t kEndOfText = 0x1A;

// A memory image holds at most 65535 data bytes after its header, and an end-of-text byte.
constexpr std::size_t kLargestMemoryImageFile = kMemoryImageHeaderBytes + 0xFFFF + 1;
// A glyph table gives a short text for each glyph of a font: far less than this.
constexpr std::size_t kLargestGlyphTableFile = 1 << 20;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

void CopyMemoryImage(std::string_view name, std::span<const std::uint8_t> file,
                     std::span<std::uint16_t> block) {
  const std::string what = Quoted(name);
  if (file.size() < static_cast<std::size_t>(kMemoryImageHeaderBytes) ||
      file[0] != kMemoryImageMark) {
    throw ConsoleError(ConsoleErrorCode::kImageHeader, {what});
  }
  const std::size_t length = file[5] | (file[6] << 8);
  const std::size_t stored = file.size() - kMemoryImageHeaderBytes;
  if (stored < length) {
    throw ConsoleError(ConsoleErrorCode::kImageShorterThanHeader,
                       {what, std::to_string(stored), std::to_string(length)});
  }
  if (stored > length + 1 || (stored == length + 1 && file.back() != kEndOfText)) {
    throw ConsoleError(ConsoleErrorCode::kImageLongerThanHeader,
                       {what, std::to_string(stored), std::to_string(length)});
  }
  if (length > block.size() * 2) {
    throw ConsoleError(ConsoleErrorCode::kImageLargerThanBlock,
                       {what, std::to_string(length), std::to_string(block.size() * 2)});
  }
  const std::uint8_t* data = file.data() + kMemoryImageHeaderBytes;
  // Two bytes a word, the first one low: on a little-endian machine the words hold the bytes in
  // the file's own order.
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    i = length & ~std::size_t{1};
    // An empty block has no storage to copy into, and an empty copy must not be given one.
    if (i > 0) std::memcpy(block.data(), data, i);
  }
  for (; i < length; ++i) {
    std::uint16_t& word = block[i / 2];
    if (i % 2 == 0) {
      word = static_cast<std::uint16_t>((word & 0xFF00) | data[i]);
    } else {
      word = static_cast<std::uint16_t>((word & 0x00FF) | (data[i] << 8));
    }
  }
}

std::string MemoryImageFile(std::span<const std::uint8_t> data) {
  std::string file;
  file += static_cast<char>(kMemoryImageMark);
  file += std::string(4, '\0');  // segment and offset: where the image was saved from
  file += static_cast<char>(data.size() & 0xFF);
  file += static_cast<char>((data.size() >> 8) & 0xFF);
  file.append(data.begin(), data.end());
  return file;
}

void Console::LoadMemoryImage(std::string_view name, std::span<std::uint16_t> block) {
  const auto file = data_files_->WholeFile(name, kLargestMemoryImageFile);
  if (!file) throw ConsoleError(ConsoleErrorCode::kNoMemoryImage, {Quoted(name)});
  const std::string_view bytes = file->Bytes();
  CopyMemoryImage(
      name, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), block);
  image_files_[block.data()] = {std::string(name), !file->path.empty()};
  glyph_tables_.erase(block.data());
}

void Console::LoadGlyphTable(std::string_view font_file, std::span<const std::uint16_t> block) {
  glyph_tables_.erase(block.data());
  const std::string name = GlyphTableName(font_file);
  // The table comes from where the font came from: a font of the user's own in the directory
  // takes no text from the built-in set, whose glyphs it may not hold.
  const auto loaded = image_files_.find(block.data());
  const bool own_font = loaded != image_files_.end() && loaded->second.name == font_file
                            ? loaded->second.in_folder
                            : data_files_->InFolder(font_file).has_value();
  if (const auto file = data_files_->WholeFile(name, kLargestGlyphTableFile);
      file && (!own_font || !file->path.empty())) {
    auto& parsed = parsed_glyph_tables_[name];
    if (parsed.first != file) {
      parsed = {file, std::make_shared<const GlyphTable>(ParseGlyphTable(name, file->Bytes()))};
    }
    glyph_tables_[block.data()] = parsed.second;
  }
}

}  // namespace zorvan
