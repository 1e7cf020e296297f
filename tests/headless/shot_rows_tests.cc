// SPDX-License-Identifier: GPL-3.0-or-later
// A shot's rows drawn straight from the screen are the rendered screen's, pixel for pixel:
// every glyph in every colour, blinking cells in both phases and held steady, the cursor in
// either mode and off the screen, and a graphics plane holding indices of 16 and above.
#include "console/devices/headless/shot_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/png/png.h"
#include "console/render.h"

namespace zorvan {
namespace {

std::vector<std::uint8_t> RenderedRows(const Screen& screen, RenderOptions options) {
  std::vector<std::uint8_t> rows(kShotBytes);
  PackIndexedRows(kPixelWidth, kPixelHeight, RenderIndices(screen, options), rows);
  return rows;
}

std::vector<std::uint8_t> ShotRows(const Screen& screen, RenderOptions options) {
  std::vector<std::uint8_t> rows(kShotBytes, 0xAA);
  RenderShotRows(screen, options, rows);
  return rows;
}

// Every code in every attribute, blinking ones among them.
Screen TextScreen() {
  Screen screen;
  for (int i = 0; i < kTextRows * kTextColumns; ++i) {
    screen.cells[i] = {static_cast<std::uint8_t>(i % 256),
                       static_cast<std::uint8_t>((i * 7) % 256)};
  }
  return screen;
}

Screen GraphicsScreen() {
  Screen screen;
  screen.mode = kGraphicsMode;
  for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
    screen.pixels[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);  // 0-255
  }
  screen.foreground = 27;
  return screen;
}

TEST(ShotRows, AreTheRenderedScreenPackedTwoPixelsAByte) {
  struct Case {
    std::string name;
    Screen screen;
    RenderOptions options;
  };
  std::vector<Case> cases;
  for (const bool blink_on : {true, false}) {
    for (const Blink blink : {Blink::kBlinking, Blink::kSteady}) {
      Screen text = TextScreen();
      text.blink = blink;
      cases.push_back({"text, blink " + std::to_string(blink_on) + " " +
                           std::to_string(static_cast<int>(blink)),
                       text,
                       {.blink_on = blink_on, .cursor_shown = false}});
    }
  }
  for (const auto& [row, column] : {std::pair{1, 1}, std::pair{25, 80}, std::pair{12, 40},
                                    std::pair{0, 5}, std::pair{26, 1}, std::pair{3, 81}}) {
    Screen text = TextScreen();
    text.row = row;
    text.column = column;
    cases.push_back({"text, cursor at " + std::to_string(row) + "," + std::to_string(column),
                     text,
                     {.blink_on = true, .cursor_shown = true}});
    Screen graphics = GraphicsScreen();
    graphics.row = row;
    graphics.column = column;
    cases.push_back({"graphics, cursor at " + std::to_string(row) + "," + std::to_string(column),
                     graphics,
                     {.blink_on = true, .cursor_shown = true}});
  }
  cases.push_back({"graphics", GraphicsScreen(), {}});
  Screen short_plane = GraphicsScreen();
  short_plane.pixels.resize(1000);
  cases.push_back({"graphics, a short plane", short_plane, {}});

  for (const Case& test : cases) {
    EXPECT_EQ(ShotRows(test.screen, test.options), RenderedRows(test.screen, test.options))
        << test.name;
  }
}

}  // namespace
}  // namespace zorvan
