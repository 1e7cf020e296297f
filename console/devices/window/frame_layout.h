// SPDX-License-Identifier: GPL-3.0-or-later
// Where the 640x350 frame stands in the window: stretched to the 4:3 of the monitor the EGA
// drove (350 lines filling a screen as tall as 480 square pixels would), as large as the
// window allows, centred, black around it; and how it is scaled to that place.
#pragma once

namespace zorvan {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The frame's place in a drawable area of width x height pixels.
PixelRect FrameRect(int width, int height);

// How many times the frame is enlarged, across and down, by repeating its pixels before it is
// smoothly reduced to its place: the least whole factors that reach the place's size, so that
// the reduction blends only where one EGA pixel meets the next and every pixel keeps the same
// width and height ("sharp bilinear" scaling).
struct Enlargement {
  int across = 1;
  int down = 1;
  bool operator==(const Enlargement&) const = default;
};
Enlargement EnlargementFor(const PixelRect& place);

// The window's first size on a screen whose usable area is usable_width x usable_height: the
// largest of 640x480, 960x720, 1280x960 ... that leaves a margin around it, 640x480 at least.
PixelRect FirstWindowSize(int usable_width, int usable_height);

}  // namespace zorvan
