// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/window_pixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <stdexcept>

#include "platform/raster/font.h"

// The tests read PNG files back with stb_image, its functions private here.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace zav::test {
namespace {

// The VGA's text palette: black, blue, green, cyan, red, magenta, brown,
// light grey, then the bright eight.
constexpr uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                               0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The number of zero bits below the mask's lowest set bit: 0xFF0000 gives 16, 0x00FF00 gives 8. An
// empty mask gives 0 rather than looping forever.
int shiftOf(unsigned long mask) {
  int s = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++s;
  }
  return s;
}

}  // namespace

Picture captureWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version from the structure to know its layout, so it has to be filled in before
  // the query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    throw std::runtime_error("the window is not an X11 window");
  return captureXWindow(info.info.x11.display, info.info.x11.window);
}

Picture captureXWindow(void* display, unsigned long window) {
  Display* d = static_cast<Display*>(display);
  // Has the server carry out what was already sent on this connection, so that the picture
  // includes it.
  XSync(d, False);
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, window, &a)) throw std::runtime_error("the window is gone");
  XImage* img = XGetImage(d, window, 0, 0, static_cast<unsigned>(a.width),
                          static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (img == nullptr) throw std::runtime_error("XGetImage failed");
  Picture p;
  p.width = a.width;
  p.height = a.height;
  p.pixels.resize(static_cast<size_t>(p.width) * p.height);
  // The server's masks say where each colour lies in a pixel, so red and blue may be swapped
  // without harm. With 8-bit masks each shifted value is 0 to 255 and fits its place in 0xRRGGBB.
  const int rs = shiftOf(img->red_mask), gs = shiftOf(img->green_mask), bs = shiftOf(img->blue_mask);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      unsigned long v = XGetPixel(img, x, y);
      uint32_t r = static_cast<uint32_t>((v & img->red_mask) >> rs), g = static_cast<uint32_t>((v & img->green_mask) >> gs),
               b = static_cast<uint32_t>((v & img->blue_mask) >> bs);
      p.pixels[static_cast<size_t>(y) * p.width + x] = (r << 16) | (g << 8) | b;
    }
  XDestroyImage(img);
  return p;
}

Picture paintPage(const platform::Page& page, int scale, bool blinkOn, CursorDrawn cursor, bool nineDot) {
  const int width = nineDot ? 9 : 8;
  Picture p;
  p.width = 80 * width * scale;
  p.height = 400 * scale;
  p.pixels.resize(static_cast<size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const int cell = (y / (16 * scale)) * 80 + x / (width * scale);
      const int line = (y / scale) % 16, column = (x / scale) % width;
      const platform::Cell& c = page[static_cast<size_t>(cell)];
      // The low four bits are the character's colour, the next three the background, the top one
      // blinking: 0x9E is colour 14 on 1, blinking. A background is therefore always one of the
      // first eight colours.
      const int fg = c.attr & 15, bg = (c.attr >> 4) & 7;
      // The ninth column shows the eighth's dot only for the line-drawing
      // codes 0xC0-0xDF; for every other code it is the background.
      const bool lineDrawing = c.ch >= 0xC0 && c.ch <= 0xDF;
      // -1 stands for a dot that is never lit, by the glyph or by the cursor.
      const int dot = column == 8 ? (lineDrawing ? 7 : -1) : column;
      // The highest bit of a glyph's byte is its leftmost dot, hence 7 - dot.
      bool lit = dot >= 0 && ((platform::kCp737Glyphs[c.ch][static_cast<size_t>(line)] >> (7 - dot)) & 1);
      if ((c.attr & 0x80) && !blinkOn) lit = false;
      // Comes after the blinking, so the cursor shows over a character in its off phase. A cursor
      // cell of -1 matches no cell.
      if (cell == cursor.cell && line >= cursor.firstLine && line <= cursor.lastLine) lit = dot >= 0;
      p.pixels[static_cast<size_t>(y) * p.width + x] = kVga[lit ? fg : bg];
    }
  return p;
}

Picture readPng(const std::string& path) {
  Picture p;
  int w = 0, h = 0, channels = 0;
  // Asking for three channels makes the decoder convert grey or transparent pictures too, so the
  // loop below can step by three bytes.
  unsigned char* rgb = stbi_load(path.c_str(), &w, &h, &channels, 3);
  if (rgb == nullptr) return p;
  p.width = w;
  p.height = h;
  p.pixels.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < p.pixels.size(); ++i)
    p.pixels[i] = static_cast<uint32_t>(rgb[i * 3]) << 16 | static_cast<uint32_t>(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
  stbi_image_free(rgb);
  return p;
}

Picture crop(const Picture& window, int x, int y, int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      // Only the right and bottom edges are checked, so x and y must not be negative. The filler
      // has bits above 0xRRGGBB set, so a part cut off differs even from black.
      bool inside = x + col < window.width && y + row < window.height;
      p.pixels.push_back(inside ? window.at(x + col, y + row) : 0xFF000000u);
    }
  return p;
}

std::string differences(const Picture& got, const Picture& want) {
  // The sizes are compared first because the loop below uses one index for both pictures.
  if (got.width != want.width || got.height != want.height)
    return "size " + std::to_string(got.width) + "x" + std::to_string(got.height) + ", wanted " +
           std::to_string(want.width) + "x" + std::to_string(want.height);
  size_t count = 0, first = 0;
  // The count goes up only for a pixel that differs, so its old value is 0 just once, at the first
  // difference.
  for (size_t i = 0; i < got.pixels.size(); ++i)
    if (got.pixels[i] != want.pixels[i] && count++ == 0) first = i;
  if (count == 0) return "";
  char buf[160];
  // The index is turned back into a place: in a picture 640 wide, 1285 is x 5, y 2.
  std::snprintf(buf, sizeof buf, "%zu pixels differ, the first at x %zu, y %zu: %06X, wanted %06X", count,
                first % static_cast<size_t>(got.width), first / static_cast<size_t>(got.width), got.pixels[first],
                want.pixels[first]);
  return buf;
}

}  // namespace zav::test
