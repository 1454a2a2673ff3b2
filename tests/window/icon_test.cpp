// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop icons the build draws: PNGs that a viewer takes (signature,
// chunk checksums, compressed pixels) at each size of the hicolor theme, each
// showing the title screen's Ζ with a cell of its background either side,
// as the window would draw it, sharp (every pixel the colour at its centre
// in the window's picture); and the catalogue's screenshot, the title
// screen pixel for pixel as the window draws it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/shell/main_screen.h"
#include "platform/headless_console.h"
#include "platform/memory_files.h"
#include "tests/window/window_pixels.h"

namespace {

// Reads the built icon with a small PNG parser and compares its pixels with the title screen
// painted from a headless console. Chunks are walked in file order, gathering the header and the
// joined IDAT data; the stored blocks are then unpacked into rows of one filter byte and 64 RGB
// triples. Each step asserts the sizes the next one indexes by, so the order matters.
uint32_t be32(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24 | static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8 | static_cast<uint8_t>(s[at + 3]);
}

// The PNG checksum: each table entry is eight shift steps over one byte value, and the register
// starts and ends inverted.
uint32_t crc(const std::string& s) {
  uint32_t table[256];
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : s) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// The picture of the PNG at `path`, checked as a strict viewer checks it
// on the way: the signature, every chunk's checksum, an 8-bit RGB header,
// and compressed (the encoder's deflate, not stored blocks).
zav::test::Picture readPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_GT(png.size(), 8u);
  if (png.size() <= 8) return {};
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  std::string header;
  size_t data = 0;
  for (size_t at = 8; at + 12 <= png.size();) {
    uint32_t len = be32(png, at);
    if (at + 12 + len > png.size()) {
      ADD_FAILURE() << "a chunk runs past the end";
      return {};
    }
    std::string body = png.substr(at + 4, 4 + len);
    EXPECT_EQ(crc(body), be32(png, at + 8 + len)) << body.substr(0, 4);
    if (body.substr(0, 4) == "IHDR") header = body.substr(4);
    if (body.substr(0, 4) == "IDAT") data += len;
    at += 12 + len;
  }
  EXPECT_EQ(header.size(), 13u);
  if (header.size() != 13) return {};
  EXPECT_EQ(header.substr(8, 5), std::string("\x08\x02\x00\x00\x00", 5));
  const zav::test::Picture picture = zav::test::readPng(path);
  EXPECT_LT(data, picture.pixels.size() * 3 / 4) << "hardly compressed";
  return picture;
}

// The title screen as the window draws it at its first size.
zav::test::Picture titleScreen() {
  platform::HeadlessConsole con;
  platform::MemoryFiles files;
  zav::Game g(con, files);
  con.pushKey(platform::keys::space);
  zav::showTitleScreen(g);
  return zav::test::paintPage(con.page(0), 1, true);
}

zav::test::Picture icon(int size) {
  return readPng(ZAV_ICONS "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/zavlakos.png");
}

// Sharp: each size a whole factor of the window's 64 x 64 picture (every
// pixel repeated, or every pixel the middle of its square there), and 48,
// which is neither, the 16 x 16 icon three times over.
TEST(WindowIcon, IsTheTitlesFirstLetterSharpAtEveryDesktopSize) {
  const zav::test::Picture title = titleScreen();
  // The 64 x 64 square of the title from row 3, column 7.
  constexpr int kLeft = 6 * 8, kTop = 2 * 16, kSide = 64;
  const zav::test::Picture small = icon(16);
  for (int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const zav::test::Picture got = icon(size);
    ASSERT_EQ(got.width, size);
    ASSERT_EQ(got.height, size);
    int differ = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const uint32_t want =
            size == 48 ? small.at(x / 3, y / 3)
                       : title.at(kLeft + (2 * x + 1) * kSide / (2 * size), kTop + (2 * y + 1) * kSide / (2 * size));
        if (got.at(x, y) != want) ++differ;
      }
    EXPECT_EQ(differ, 0);
  }
  // At its own size the letter is the window's, pixel for pixel.
  const zav::test::Picture own = icon(64);
  ASSERT_EQ(own.pixels.size(), 64u * 64u);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(own.at(x, y), title.at(kLeft + x, kTop + y)) << x << "," << y;
}

TEST(WindowIcon, TheScreenshotIsTheTitleScreenAsTheWindowDrawsIt) {
  const zav::test::Picture shot = readPng(ZAV_SCREENSHOT);
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 400);
  EXPECT_EQ(shot.pixels, titleScreen().pixels);
}

}  // namespace
