// The desktop icon the build draws: a PNG that a viewer takes (signature,
// chunk checksums, a zlib stream), 64 x 64, showing the title screen's Ζ
// with a cell of its background either side, as the window would draw it.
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

TEST(WindowIcon, IsTheTitlesFirstLetterAsAValidPng) {
  std::ifstream in(ZAV_ICON, std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(png.size(), 8u);
  ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  std::string header, data;
  // A chunk is length, type, data and checksum, so it takes 12 bytes besides its data; the
  // checksum covers type and data but not the length.
  for (size_t at = 8; at + 12 <= png.size();) {
    uint32_t len = be32(png, at);
    ASSERT_LE(at + 12 + len, png.size());
    std::string body = png.substr(at + 4, 4 + len);
    EXPECT_EQ(crc(body), be32(png, at + 8 + len)) << body.substr(0, 4);
    if (body.substr(0, 4) == "IHDR") header = body.substr(4);
    if (body.substr(0, 4) == "IDAT") data += body.substr(4);
    at += 12 + len;
  }
  ASSERT_EQ(header.size(), 13u);
  EXPECT_EQ(be32(header, 0), 64u);
  EXPECT_EQ(be32(header, 4), 64u);
  // The explicit length 5 is needed because the zero bytes would end a C string early.
  EXPECT_EQ(header.substr(8, 5), std::string("\x08\x02\x00\x00\x00", 5));
  // The stream as the icon writer lays it out: stored blocks.
  ASSERT_GT(data.size(), 6u);
  // A zlib header read as a big-endian number must divide by 31: 0x78 0x01 is 30721, or 31 * 991.
  EXPECT_EQ((static_cast<uint8_t>(data[0]) * 256 + static_cast<uint8_t>(data[1])) % 31, 0);
  std::string raw;
  // Starts past the two header bytes; each block has five bytes before its data: flags, length
  // (low byte first) and the length's complement.
  for (size_t at = 2; at + 5 <= data.size();) {
    const bool last = data[at] & 1;
    ASSERT_EQ(data[at] & 6, 0) << "not a stored block";
    size_t n = static_cast<uint8_t>(data[at + 1]) | static_cast<size_t>(static_cast<uint8_t>(data[at + 2])) << 8;
    raw += data.substr(at + 5, n);
    at += 5 + n;
    if (last) break;
  }
  ASSERT_EQ(raw.size(), 64u * (1 + 64 * 3));

  platform::HeadlessConsole con;
  platform::MemoryFiles files;
  zav::Game g(con, files);
  // Queued beforehand, so that the title screen finds a key to read.
  con.pushKey(platform::keys::space);
  zav::showTitleScreen(g);
  zav::test::Picture title = zav::test::paintPage(con.page(0), 1, true);
  int differ = 0;
  for (int y = 0; y < 64; ++y) {
    EXPECT_EQ(raw[static_cast<size_t>(y) * 193], 0) << "row " << y << " filter";
    for (int x = 0; x < 64; ++x) {
      const size_t at = static_cast<size_t>(y) * 193 + 1 + static_cast<size_t>(x) * 3;
      uint32_t got = static_cast<uint32_t>(static_cast<uint8_t>(raw[at])) << 16 |
                     static_cast<uint32_t>(static_cast<uint8_t>(raw[at + 1])) << 8 | static_cast<uint8_t>(raw[at + 2]);
      // The icon's corner is column 6, row 2 of the title in 8 x 16 cells, pixel (48, 32).
      if (got != title.at(6 * 8 + x, 2 * 16 + y)) ++differ;
    }
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace
