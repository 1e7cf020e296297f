// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/memory_image.h"
#include "tests/console/fake_device.h"
#include "tests/console/planar_image.h"
#include "tests/console/temp_dir.h"

namespace zorvan {
namespace {

using testing::HasSubstr;

// Loads memory image files into blocks of 16-bit words and draws planar images from such blocks,
// checking the words, the pixels and the error messages. Files are written to a temporary
// directory that the console was given, while drawing tests build their blocks directly in memory.
// This function supplies the image colours; x and y have different factors, so swapped axes or a
// shifted image change the pixels.
int Pattern(int x, int y) { return (x * 3 + y * 5) % 16; }

class MemoryImageTest : public ::testing::Test {
 protected:
  TempDir dir;
  FakeDevice device;
  Console console{device, {dir.path()}};
  const Screen& screen() { return console.CurrentScreen(); }

  // Returns the message of the ConsoleError that loading raises, or an empty string on success.
  // The file is written in lower case and asked for in upper case, so each call also relies on
  // names matching regardless of case.
  std::string LoadError(const std::string& file, std::span<std::uint16_t> block) {
    dir.Write("image.bin", file);
    try {
      console.LoadMemoryImage("IMAGE.BIN", block);
    } catch (const ConsoleError& error) {
      return error.what();
    }
    return "";
  }
};

TEST_F(MemoryImageTest, LoadsTheDataBytesLittleEndianWithOrWithoutAFinalEndMark) {
  const std::vector<std::uint8_t> data = {0x34, 0x12, 0x78, 0x56, 0x9A};
  for (std::string tail : {"", "\x1A"}) {
    // The 0xFFFF filling shows which bytes loading leaves alone: the odd fifth byte, 0x9A,
    // replaces only the low half of the third word, and the fourth word stays as it was.
    std::vector<std::uint16_t> block(4, 0xFFFF);
    EXPECT_EQ(LoadError(MemoryImageFile(data) + tail, block), "");
    EXPECT_EQ(block, (std::vector<std::uint16_t>{0x1234, 0x5678, 0xFF9A, 0xFFFF}));
  }
}

TEST_F(MemoryImageTest, ABadImageNamesTheFileAndTheFault) {
  const std::vector<std::uint8_t> data(10, 7);
  std::vector<std::uint16_t> block(5);
  std::vector<std::uint16_t> small(4);
  std::string good = MemoryImageFile(data);
  EXPECT_THAT(LoadError("\xFE" + good.substr(1), block),
              HasSubstr("\"IMAGE.BIN\" has no valid header"));
  EXPECT_THAT(LoadError(good.substr(0, 5), block), HasSubstr("no valid header"));
  // The header takes 7 bytes, so 12 bytes of file leave 5 of the 10 data bytes; the 5 bytes in the
  // check above do not even hold the header.
  EXPECT_THAT(LoadError(good.substr(0, 12), block), HasSubstr("shorter than its header says: 5"));
  EXPECT_THAT(LoadError(good + "xy", block), HasSubstr("longer than its header says"));
  EXPECT_THAT(LoadError(good, small), HasSubstr("holds 10 bytes, more than the 8"));
  std::vector<std::uint16_t> none(1);
  try {
    console.LoadMemoryImage("absent.fnt", none);
    FAIL();
  } catch (const ConsoleError& error) {
    EXPECT_STREQ(error.what(), "cannot load memory image \"absent.fnt\": no such file");
  }
}

TEST_F(MemoryImageTest, PutBlockDrawsThePlanarImageAndReplacesThePixels) {
  console.SetScreenMode(9);
  // A background of 9 instead of 0 shows that pixels of colour 0 in the image are drawn too, not
  // skipped.
  console.DrawLine(0, 0, 639, 349, 9, kSolidStyle, LineKind::kFilledBox);
  const int width = 13, height = 5;             // two bytes a plane, the second partly used
  std::vector<std::uint16_t> block(3, 0xAAAA);  // words before the image
  auto image = Words(PlanarBytes(width, height, Pattern));
  block.insert(block.end(), image.begin(), image.end());
  console.PutBlock(100, 40, block, 3);
  // The loops go one pixel beyond the image on each side, to catch drawing outside it.
  for (int y = 39; y <= 40 + height; ++y) {
    for (int x = 99; x <= 100 + width; ++x) {
      bool inside = x >= 100 && x < 100 + width && y >= 40 && y < 40 + height;
      ASSERT_EQ(screen().Pixel(x, y), inside ? Pattern(x - 100, y - 40) : 9) << x << "," << y;
    }
  }
}

TEST_F(MemoryImageTest, PutBlockClipsAtTheEdgesAndClearsTheTextBeneath) {
  console.SetScreenMode(9);
  console.Locate(24, 77);
  console.PrintText("abcd", End::kStay);
  auto block = Words(PlanarBytes(24, 24, Pattern));
  console.PutBlock(630, 326, block, 0);  // x 630 is in column 79, y 326 in row 24
  console.PutBlock(-20, -20, block, 0);
  // Screen (639, 349) less the origin (630, 326) is image pixel (9, 23). For the image at -20,
  // screen (3, 3) is its last pixel, (23, 23).
  EXPECT_EQ(screen().Pixel(639, 349), Pattern(9, 23));
  EXPECT_EQ(screen().Pixel(0, 0), Pattern(20, 20));
  EXPECT_EQ(screen().Pixel(3, 3), Pattern(23, 23));
  EXPECT_EQ(screen().At(24, 77).ch, 'a');
  EXPECT_EQ(screen().At(24, 78).ch, 'b');
  EXPECT_EQ(screen().At(24, 79).ch, ' ');
  EXPECT_EQ(screen().At(24, 80).ch, ' ');
}

TEST_F(MemoryImageTest, AnImageRunningPastItsBlockIsAConsoleError) {
  console.SetScreenMode(9);
  auto block = Words(PlanarBytes(24, 24, Pattern));
  block.pop_back();
  EXPECT_THROW(console.PutBlock(0, 0, block, 0), ConsoleError);
  // Here the width is the last word of the block, so the height would already lie past the end.
  EXPECT_THROW(console.PutBlock(0, 0, block, static_cast<int>(block.size()) - 1), ConsoleError);
  EXPECT_THROW(console.PutBlock(0, 0, block, -1), ConsoleError);
  // A width and height of 65535 call for about 2 GB of pixel data, against the two words that
  // follow.
  std::vector<std::uint16_t> huge = {0xFFFF, 0xFFFF, 0, 0};
  EXPECT_THROW(console.PutBlock(0, 0, huge, 0), ConsoleError);
}

}  // namespace
}  // namespace zorvan
