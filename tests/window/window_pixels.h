// SPDX-License-Identifier: GPL-3.0-or-later
// The window's picture read back from the X server, and the picture the
// window should show, painted here from a page's cells with the font table
// and the PC palette written out afresh, so a wrong glyph, colour, place or
// scale in the window shows as a pixel that differs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"

struct SDL_Window;

namespace zav::test {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The window's pixels as the X server holds them (XGetImage).
Picture captureWindow(SDL_Window* window);
// The same for any window of the X display `display` (a Display*), by its id.
Picture captureXWindow(void* display, unsigned long window);

struct CursorDrawn {
  int cell = -1;  // 0-based cell index, -1 for none
  int firstLine = 0, lastLine = 0;
};

// `page` at `scale` as the VGA shows it: blinking characters in their on or
// off phase, and the cursor; with 9-dot cells (720 x 400) where asked.
Picture paintPage(const platform::Page& page, int scale, bool blinkOn, CursorDrawn cursor = {}, bool nineDot = false);

// The pixels of the PNG file at `path` (stb_image), or an empty picture
// where it is no PNG that decodes.
Picture readPng(const std::string& path);

// The part of `window` where the picture stands (`x`, `y` its top left).
Picture crop(const Picture& window, int x, int y, int width, int height);

// Empty when the pictures are the same; otherwise the number of pixels
// that differ and the first of them, for the failure message.
std::string differences(const Picture& got, const Picture& want);

}  // namespace zav::test
