// SPDX-License-Identifier: GPL-3.0-or-later
// Where the picture goes in the window or the tab, as the player set it up:
// by whole factors only, or filling the area (the largest whole factor,
// then that image scaled smoothly to the largest size that fits, so edges
// stay crisp and no row or column is doubled unevenly); in its own shape or
// in the 4:3 of the PC's monitor; with 8-dot or 9-dot cells. Always centred,
// on black.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct PictureLook {
  bool fill = true;       // fill the area, else whole factors only
  bool aspect43 = false;  // shown at 4:3, as on the PC's monitor
  bool nineDot = false;   // 9-dot cells: 720 x 400
};

// A rectangle of pixels.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

struct PictureFit {
  int factor = 1;  // the whole factor the cells are drawn at
  // Where the picture is shown: the image at `factor`, scaled smoothly to
  // this size where it differs.
  PixelRect shown;
  bool smooth() const;
  // The look it was fitted for.
  PictureLook look;
};

// The size of the picture shown at the whole factor `factor`: the image at
// that factor, stretched to 4:3 with `look.aspect43` (its height the width's
// three quarters: 640 x 480 and 720 x 540 at factor 1).
PixelRect pictureSize(int factor, const PictureLook& look);

// Where the picture goes in an area of `areaWidth` x `areaHeight`: with
// whole factors only, the picture at the largest factor whose size fits
// (at least 1, the top-left corner at 0 where even that does not fit);
// filling, the largest rectangle of the picture's shape that fits, the
// cells drawn at the largest whole factor at which they fit in it (at
// least 1). Centred either way.
PictureFit fitPicture(int areaWidth, int areaHeight, const PictureLook& look);

// 32-bit pixels, `pitch` bytes from one row to the next.
struct Pixels32 {
  uint32_t* pixels = nullptr;
  size_t pitch = 0;
  int width = 0, height = 0;
  uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + y * pitch); }
};

// Scales `from` smoothly (bilinear, each of the four bytes of a pixel on
// its own, so any channel order) to the size of `to`, drawing only `part`
// of `to`: a part drawn gives the same pixels as the whole drawn at once.
void scaleSmooth(const Pixels32& from, const Pixels32& to, PixelRect part);

// The part of a target of `toWidth` x `toHeight` whose pixels take a share
// of the source pixels `changed` (of a source `fromWidth` x
// `fromHeight`) when scaled smoothly: what to draw again after they change.
PixelRect smoothReach(PixelRect changed, int fromWidth, int fromHeight, int toWidth, int toHeight);

}  // namespace platform
