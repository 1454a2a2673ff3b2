// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the game's icon from its own title: the block letter Ζ of the title
// screen with a cell of its background on either side (rows 3-6, columns
// 7-14), 64 x 64 pixels through the window's font and palette, written for
// the desktop at each of the usual sizes, scaled by whole factors only (see
// scaled()), as FOLDER/NxN/apps/zavlakos.png (the hicolor theme's layout). Where a second file is named, the 64 x 64 picture is
// also written as the source of the window's own icon (platform::kGameIcon);
// where a third is, the title screen as the window draws it (640 x 400), the
// screenshot of the desktop's software catalogue. The font is the system's,
// so all of it is made at build time.
//
//   mkicon FOLDER [ICON.cpp [SCREENSHOT.png]]
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/shell/main_screen.h"
#include "platform/headless_console.h"
#include "platform/memory_files.h"
#include "platform/raster/font.h"
#include "platform/raster/png.h"
#include "platform/window/window_console.h"

namespace {

constexpr int kTop = 3, kLeft = 7, kRows = 4, kCols = 8;
// The sizes a desktop looks for in the hicolor theme.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// The pixels (0xRRGGBB) as a PNG file, through the picture's own encoder.
std::string png(int width, int height, const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> rgba;
  rgba.reserve(pixels.size() * 4);
  for (uint32_t p : pixels)
    for (uint8_t byte : {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), uint8_t{0xFF}})
      rgba.push_back(byte);
  return platform::encodePng(width, height, rgba);
}

// The same pixels as the window's icon, for the programs to build in.
std::string iconSource(int width, int height, const std::vector<uint32_t>& pixels) {
  std::string out =
      "// Made by tools/mkicon from the title screen and the console fonts: the\n"
      "// window's icon.\n"
      "#include \"platform/window/window.h\"\n\n"
      "namespace platform {\n"
      "namespace {\n"
      "const uint32_t kPixels[] = {";
  char hex[16];
  for (size_t i = 0; i < pixels.size(); ++i) {
    std::snprintf(hex, sizeof hex, "%s0x%06X,", i % 8 == 0 ? "\n    " : " ", pixels[i]);
    out += hex;
  }
  out += "\n};\n}  // namespace\n\nextern const WindowIcon kGameIcon;\nconst WindowIcon kGameIcon{" +
         std::to_string(width) + ", " + std::to_string(height) + ", kPixels};\n\n}  // namespace platform\n";
  return out;
}

bool written(const char* path, const std::string& bytes) {
  if (bytes.empty()) {
    std::fprintf(stderr, "mkicon: %s cannot be encoded\n", path);
    return false;
  }
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (out.flush()) return true;
  std::fprintf(stderr, "mkicon: %s cannot be written\n", path);
  return false;
}

// The cells of page 0 from (top, left), `rows` by `cols`, as the window
// draws them: each cell's glyph in its foreground on its background.
std::vector<uint32_t> drawn(platform::HeadlessConsole& con, int top, int left, int rows, int cols) {
  const int w = cols * platform::kGlyphWidth, h = rows * platform::kGlyphHeight;
  std::vector<uint32_t> pixels(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const platform::Cell& c = con.cell(0, top + y / platform::kGlyphHeight, left + x / platform::kGlyphWidth);
      bool lit = (platform::kCp737Glyphs[c.ch][static_cast<size_t>(y % platform::kGlyphHeight)] >>
                  (platform::kGlyphWidth - 1 - x % platform::kGlyphWidth)) & 1;
      pixels[static_cast<size_t>(y * w + x)] = platform::kPcPalette[lit ? platform::attrFg(c.attr) : platform::attrBg(c.attr)];
    }
  return pixels;
}

// The icon at `size` pixels from the 64 x 64 picture, by whole factors
// only, so that it stays sharp: a multiple of 64 repeats each pixel, a
// divisor of 64 takes each pixel from the middle of its square of the
// picture, and any other size (48) is the largest divisor of 64 below it
// that divides it (16), scaled up.
std::vector<uint32_t> scaled(const std::vector<uint32_t>& pixels, int side, int size) {
  std::vector<uint32_t> out(static_cast<size_t>(size * size));
  if (size % side == 0 || side % size == 0) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        out[static_cast<size_t>(y * size + x)] =
            pixels[static_cast<size_t>((2 * y + 1) * side / (2 * size) * side + (2 * x + 1) * side / (2 * size))];
    return out;
  }
  int base = size - 1;
  while (base > 1 && (side % base != 0 || size % base != 0)) --base;
  return scaled(scaled(pixels, side, base), base, size);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: mkicon FOLDER [ICON.cpp [SCREENSHOT.png]]\n");
    return 2;
  }
  platform::HeadlessConsole con;
  platform::MemoryFiles files;
  zav::Game g(con, files);
  con.pushKey(platform::keys::space);
  zav::showTitleScreen(g);
  const int side = kCols * platform::kGlyphWidth;
  static_assert(kCols * platform::kGlyphWidth == kRows * platform::kGlyphHeight, "the icon is square");
  const std::vector<uint32_t> pixels = drawn(con, kTop, kLeft, kRows, kCols);
  for (int size : kIconSizes) {
    const std::string folder = std::string(argv[1]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (!written((folder + "/zavlakos.png").c_str(), png(size, size, scaled(pixels, side, size)))) return 1;
  }
  if (argc >= 3 && !written(argv[2], iconSource(side, side, pixels))) return 1;
  if (argc == 4 && !written(argv[3], png(80 * platform::kGlyphWidth, 25 * platform::kGlyphHeight, drawn(con, 1, 1, 25, 80))))
    return 1;
  return 0;
}
