// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of the picture the window and the page share as the player sets
// it up: 9-dot cells with the line-drawing codes' ninth column, where the
// picture goes in an area (whole factors, filling, 4:3), the smooth scale and
// the part of it a change reaches, the remembered settings read from any
// bytes, the screenshot's pixels and PNG, and the screen as text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/cp737.h"
#include "platform/headless_console.h"
#include "platform/raster/font.h"
#include "platform/raster/picture.h"
#include "platform/raster/picture_fit.h"
#include "platform/raster/png.h"
#include "platform/raster/view_settings.h"
#include "platform/screen_text.h"
#include "tests/support.h"
#include "tests/window/window_pixels.h"

namespace platform {
namespace {

// The picture of `con` at scale `scale`, drawn through a ScreenFrame.
std::vector<uint32_t> drawn(const Console& con, int scale, bool nineDot, double now = 0.0) {
  const int width = pictureWidth(nineDot) * scale;
  // The cast comes first so that the whole product is computed in size_t. In 9-dot cells at scale
  // 2 that is 1440 x 800 pixels.
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * kPictureHeight * scale);
  ScreenFrame frame;
  // A ScreenFrame that has drawn nothing yet paints every cell, so the buffer comes back complete;
  // a frame used before would paint just what had changed. The stride is in bytes, hence the 4 for
  // each pixel.
  frame.draw(con, now, {reinterpret_cast<uint8_t*>(pixels.data()), static_cast<size_t>(width) * 4, scale, kPcPalette, nineDot});
  return pixels;
}

TEST(NineDotCells, TheNinthColumnIsBlankButForTheLineDrawingCodesWhichRepeatTheirEighth) {
  EXPECT_EQ(pictureWidth(false), 640);
  EXPECT_EQ(pictureWidth(true), 720);
  struct Case {
    uint8_t ch;
    bool repeats;
  };
  // Either side of the range, and box lines, blocks and shades in and out of it.
  const Case cases[] = {{'H', false},  {0xB0, false}, {0xB3, false}, {0xBF, false}, {0xC0, true},
                        {0xC4, true},  {0xC5, true},  {0xCD, true},  {0xDB, true},  {0xDF, true},
                        {0xE0, false}, {0xFE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ch));
    HeadlessConsole con;
    // The console counts rows and columns from 1, so this cell is row 3, column 9 of the picture
    // counted from 0. Attribute (14, 1) is yellow on blue, the two colours compared below.
    con.cell(0, 4, 10) = {c.ch, makeAttr(14, 1)};
    for (int scale : {1, 2}) {
      const std::vector<uint32_t> px = drawn(con, scale, true);
      const int width = 720 * scale;
      int ninthLit = 0;
      for (int line = 0; line < kGlyphHeight; ++line) {
        // Bit 7 of a glyph line is its leftmost dot, so bit 0 is the eighth, the one a
        // line-drawing code repeats.
        const bool eighth = kCp737Glyphs[c.ch][static_cast<size_t>(line)] & 1;
        const uint32_t want = c.repeats && eighth ? 0xFFFF55u : 0x0000AAu;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) {
            // Nine whole cells of nine dots and then column 8 of the tenth: dot 89, which at scale
            // 2 covers x = 178 and 179.
            const int x = (9 * 9 + 8) * scale + dx, y = (3 * 16 + line) * scale + dy;
            ASSERT_EQ(px[static_cast<size_t>(y) * width + x], want) << "line " << line << " scale " << scale;
          }
        ninthLit += want == 0xFFFF55u;
      }
      // Had these glyphs a blank eighth column, the comparison above would pass with nothing lit
      // at all, so a lit ninth column is asked for outright.
      if (c.ch == 0xC4 || c.ch == 0xDB) {
        EXPECT_GT(ninthLit, 0) << "a box line or block with its ninth column dark";
      }
    }
  }
}

TEST(NineDotCells, TheWholePictureIsTheCellsPaintedAfreshAtEitherWidthCursorAndBlinkIncluded) {
  HeadlessConsole con;
  // In code page 737 each character is one byte, so the byte index i below is also the column. The
  // foreground changes with i % 16 and the background with 1 + i % 7: at i = 16 they are 0 and 3.
  const std::string text = utf8ToCp737("╔═══╗ Ζαβλάκος ░▒▓█ ─┼─ ΑΒΓ abc");
  for (size_t i = 0; i < text.size(); ++i)
    con.cell(0, 1 + static_cast<int>(i) / 80, 1 + static_cast<int>(i) % 80) = {static_cast<uint8_t>(text[i]),
                                                                                 makeAttr(static_cast<int>(i) % 16, 1 + static_cast<int>(i) % 7)};
  con.cell(0, 25, 80) = {0xC4, makeAttr(16 + 15, 4)};  // blinking
  // Row 1, column 2 is cell (1 - 1) * 80 + 2 - 1 = 1, the first number of the cursor given to
  // paintPage below.
  con.setCursor(1, 2);
  con.setCursorShape(13, 14);
  con.showCursor(true);
  for (bool nineDot : {false, true}) {
    SCOPED_TRACE(nineDot ? "9-dot" : "8-dot");
    // At 0 the blink and the cursor are in their on phase.
    const zav::test::Picture want = zav::test::paintPage(con.page(0), 2, true, {1, 13, 14}, nineDot);
    // The two sides are painted by separate code, ScreenFrame here and paintPage in the tests, so
    // a fault in one does not hide itself in the other.
    EXPECT_EQ(drawn(con, 2, nineDot), want.pixels);
    // The screenshot's pixels: scale 1, bytes R, G, B, A; the off phase of the blink.
    const double off = kBlinkHalfPeriod * 1.5;
    const std::vector<uint8_t> rgba = pictureRgba(con, off, nineDot);
    // paintPage is told that the blink is off and given an empty cursor, so the screenshot at this
    // moment must show neither the blinking character nor the cursor.
    const zav::test::Picture shot = zav::test::paintPage(con.page(0), 1, false, {}, nineDot);
    // This has to stop the test on a mismatch, because the loop below indexes rgba by the size of
    // shot.pixels.
    ASSERT_EQ(rgba.size(), shot.pixels.size() * 4);
    for (size_t i = 0; i < shot.pixels.size(); ++i) {
      // Three bytes are packed into 0xRRGGBB, the form paintPage uses. The fourth has no place in
      // it and is checked separately as opaque.
      const uint32_t got = static_cast<uint32_t>(rgba[i * 4]) << 16 | static_cast<uint32_t>(rgba[i * 4 + 1]) << 8 | rgba[i * 4 + 2];
      ASSERT_EQ(got, shot.pixels[i]) << i;
      ASSERT_EQ(rgba[i * 4 + 3], 0xFF);
    }
    // Through the PNG encoder and back.
    zav::test::TempFolder folder;
    const std::string png = encodePng(pictureWidth(nineDot), kPictureHeight, rgba);
    ASSERT_FALSE(png.empty());
    folder.writeFile("shot.png", Bytes(png.begin(), png.end()));
    const std::string path = folder.path() + "/shot.png";
    const zav::test::Picture back = zav::test::readPng(path);
    EXPECT_EQ(back.width, pictureWidth(nineDot));
    EXPECT_EQ(back.height, kPictureHeight);
    EXPECT_TRUE(back.pixels == shot.pixels);
    // Unpacked, the 8-dot picture is 640 x 400 x 4 = 1,024,000 bytes, so the limit asks for about
    // a twenty-fifth of that.
    EXPECT_LT(png.size(), 40000u) << "the encoder compresses";
  }
  // A 10 x 10 picture needs 400 bytes and gets 360. The encoder answers with an empty string,
  // which is why the result above is checked for emptiness before use.
  EXPECT_EQ(encodePng(10, 10, std::vector<uint8_t>(10 * 9 * 4)), "") << "too few pixels";
}

TEST(PictureFit, WholeFactorsFillingAnd43InTheAreasOfCommonScreens) {
  struct Case {
    const char* what;
    int areaW, areaH;
    PictureLook look;
    int factor, x, y, w, h;
  };
  // Filling is the default of PictureLook, so whole factors have to be asked for with fill =
  // false.
  const PictureLook whole{.fill = false}, fill{}, whole43{.fill = false, .aspect43 = true},
      fill43{.aspect43 = true}, fill9{.nineDot = true}, whole9{.fill = false, .nineDot = true},
      fill943{.aspect43 = true, .nineDot = true};
  // Sizes round down. Filling 1366 x 768 gives 768 * 640 / 400 = 1228.8, so 1228 wide, at x =
  // (1366 - 1228) / 2 = 69. In the 500 x 300 area the factor stays 1 and the position 0, not (500
  // - 640) / 2 = -70, so the picture runs past the area.
  const Case cases[] = {
      {"the window's own size", 640, 400, fill, 1, 0, 0, 640, 400},
      {"a laptop, whole factors", 1366, 768, whole, 1, 363, 184, 640, 400},
      {"a laptop, filled", 1366, 768, fill, 1, 69, 0, 1228, 768},
      {"a laptop, filled at 4:3", 1366, 768, fill43, 1, 171, 0, 1024, 768},
      {"a laptop, whole factors at 4:3", 1366, 768, whole43, 1, 363, 144, 640, 480},
      {"full HD, whole factors", 1920, 1080, whole, 2, 320, 140, 1280, 800},
      {"full HD, filled", 1920, 1080, fill, 2, 96, 0, 1728, 1080},
      {"full HD, filled, 9-dot", 1920, 1080, fill9, 2, 0, 7, 1920, 1066},
      {"full HD, filled, 9-dot at 4:3", 1920, 1080, fill943, 2, 240, 0, 1440, 1080},
      {"1920 x 1200, filled: factor 3 exactly", 1920, 1200, fill, 3, 0, 0, 1920, 1200},
      {"1920 x 1200, whole factors at 4:3", 1920, 1200, whole43, 2, 320, 120, 1280, 960},
      {"1920 x 1200, whole factors, 9-dot", 1920, 1200, whole9, 2, 240, 200, 1440, 800},
      {"smaller than the picture, whole factors", 500, 300, whole, 1, 0, 0, 640, 400},
      {"a wide strip, filled", 3000, 400, fill, 1, 1180, 0, 640, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureFit f = fitPicture(c.areaW, c.areaH, c.look);
    EXPECT_EQ(f.factor, c.factor);
    EXPECT_EQ(f.shown.x, c.x);
    EXPECT_EQ(f.shown.y, c.y);
    EXPECT_EQ(f.shown.width, c.w);
    EXPECT_EQ(f.shown.height, c.h);
    // Smooth scaling is needed as soon as either side differs from the cells at the factor.
    // Filling 1920 x 1200 gives exactly 3 x 640 by 3 x 400 and needs none; 640 x 480 at 4:3 does,
    // for its height alone.
    EXPECT_EQ(f.smooth(), c.w != pictureWidth(c.look.nineDot) * c.factor || c.h != 400 * c.factor);
  }
  // At 4:3 the width stays and the height follows from it: 640 gives 480, and 720 gives 540, which
  // doubles to 1080.
  EXPECT_EQ(pictureSize(1, whole43).height, 480);
  EXPECT_EQ(pictureSize(1, whole9).width, 720);
  EXPECT_EQ(pictureSize(2, fill943).height, 1080);

  // Over many areas the picture fits at factor 1: filling fits, keeps the shape within a pixel, is
  // never smaller than whole factors, and its cells are never scaled down.
  std::mt19937 rng(7);
  // The smallest area is 720 x 540, the largest of the four shapes at factor 1 (9-dot cells at
  // 4:3), so no area here is too small for the picture. The fixed seed repeats the same areas on
  // each run.
  for (int i = 0; i < 2000; ++i) {
    const int w = 720 + static_cast<int>(rng() % 3500), h = 540 + static_cast<int>(rng() % 2200);
    for (bool aspect43 : {false, true})
      for (bool nineDot : {false, true}) {
        const PictureLook look{.fill = true, .aspect43 = aspect43, .nineDot = nineDot};
        const PictureFit f = fitPicture(w, h, look), wf = fitPicture(w, h, {.fill = false, .aspect43 = aspect43, .nineDot = nineDot});
        const PixelRect shape = pictureSize(1, look);
        ASSERT_LE(f.shown.x + f.shown.width, w);
        ASSERT_LE(f.shown.y + f.shown.height, h);
        ASSERT_TRUE(f.shown.width == w || f.shown.height == h) << w << "x" << h;
        // Within a pixel of the shape: the side not filled is short of it by less than one.
        const int64_t across = int64_t{f.shown.width} * shape.height - int64_t{f.shown.height} * shape.width;
        // The cross product is zero for an exact shape. One pixel missing in width adds
        // shape.height, one missing in height adds shape.width, so the larger of them is the
        // bound. For 1366 x 768: 1228 * 400 - 768 * 640 = -320, under 640.
        ASSERT_LT(std::abs(across), std::max(shape.width, shape.height)) << w << "x" << h;
        ASSERT_GE(f.shown.width, wf.shown.width);
        ASSERT_LE(pictureWidth(nineDot) * f.factor, f.shown.width);
        ASSERT_LE(400 * f.factor, f.shown.height);
        // Twice the left margin plus the width equals the area when centred exactly. An odd
        // remainder cannot be halved, which leaves a difference of 1.
        ASSERT_LE(std::abs(2 * f.shown.x + f.shown.width - w), 1);
        ASSERT_LE(std::abs(2 * f.shown.y + f.shown.height - h), 1);
      }
  }
}

struct Image {
  int width, height;
  std::vector<uint32_t> pixels;
  Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  // The view points into this image's own pixels, so it holds while the image lives and the vector
  // is not resized. Its stride is in bytes.
  Pixels32 view() { return {pixels.data(), static_cast<size_t>(width) * 4, width, height}; }
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

TEST(SmoothScale, APartDrawnIsTheSameAsTheWholeAndAChangeReachesOnlyItsReach) {
  std::mt19937 rng(11);
  Image from(64, 40);
  // Noise in all four bytes makes neighbouring pixels differ, so a part sampled even slightly out
  // of place shows up in the comparison.
  for (uint32_t& p : from.pixels) p = rng();
  for (auto [tw, th] : {std::pair{64, 40}, {123, 77}, {200, 125}, {50, 31}}) {
    SCOPED_TRACE(std::to_string(tw) + "x" + std::to_string(th));
    Image whole(tw, th);
    scaleSmooth(from.view(), whole.view(), {0, 0, tw, th});
    if (tw == from.width) {
      EXPECT_EQ(whole.pixels, from.pixels) << "the same size changes nothing";
    }
    // The fill colour stands out where no part has drawn, so a gap between the tiles fails the
    // comparison.
    Image parts(tw, th, 0xDEADBEEF);
    // The tiles run over the right and bottom edges: at width 64 the last one starts at 51 and
    // ends at 68. scaleSmooth therefore has to clip the part to the target.
    for (int y = 0; y < th; y += 13)
      for (int x = 0; x < tw; x += 17) scaleSmooth(from.view(), parts.view(), {x, y, 17, 13});
    EXPECT_EQ(parts.pixels, whole.pixels);

    // Source pixels changed: outside their reach nothing changes.
    for (PixelRect changed : {PixelRect{0, 0, 1, 1}, PixelRect{10, 5, 8, 3}, PixelRect{63, 39, 1, 1}, PixelRect{0, 16, 64, 8}}) {
      Image other = from;
      // The exclusive or flips the three low bytes, so every pixel of the rectangle is certain to
      // change; the top byte stays.
      for (int y = changed.y; y < changed.y + changed.height; ++y)
        for (int x = changed.x; x < changed.x + changed.width; ++x) other.pixels[static_cast<size_t>(y) * 64 + x] ^= 0x00FFFFFF;
      Image after(tw, th);
      scaleSmooth(other.view(), after.view(), {0, 0, tw, th});
      // The rectangle goes in as source pixels and comes back as target pixels, so its bounds are
      // checked against tw and th.
      const PixelRect reach = smoothReach(changed, 64, 40, tw, th);
      ASSERT_GE(reach.x, 0);
      ASSERT_GE(reach.y, 0);
      ASSERT_LE(reach.x + reach.width, tw);
      ASSERT_LE(reach.y + reach.height, th);
      int changedOutside = 0, changedInside = 0;
      for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
          const bool inside = x >= reach.x && x < reach.x + reach.width && y >= reach.y && y < reach.y + reach.height;
          if (after.at(x, y) != whole.at(x, y)) ++(inside ? changedInside : changedOutside);
        }
      EXPECT_EQ(changedOutside, 0) << changed.x << "," << changed.y;
      // Without a visible change inside, finding none outside would prove nothing. This holds for
      // a single source pixel too, even when the picture is shrunk to 50 x 31.
      EXPECT_GT(changedInside, 0);
    }
  }
  // Between two flat colours only the pixels at the edge mix them; a flat
  // area stays exactly its colour in every byte.
  Image edge(4, 1, 0xFF0000FF);
  edge.pixels[2] = edge.pixels[3] = 0x00FF00FF;
  Image big(40, 3);
  scaleSmooth(edge.view(), big.view(), {0, 0, 40, 3});
  // Each source pixel becomes ten wide, with centres at 5, 15, 25 and 35. The colours meet between
  // the second and third centres, so x = 15 to 24 may mix and the rest must stay flat.
  for (int x = 0; x < 15; ++x) EXPECT_EQ(big.at(x, 1), 0xFF0000FFu) << x;
  for (int x = 25; x < 40; ++x) EXPECT_EQ(big.at(x, 1), 0x00FF00FFu) << x;
  for (int x = 15; x < 25; ++x) EXPECT_EQ(big.at(x, 1) & 0xFF, 0xFFu) << "the fourth byte mixed with itself";
}

TEST(ViewSettingsText, ReadsBackWhatItWritesAndAnyDamageGivesTheDefaultOfItsKey) {
  const ViewSettings defaults;
  EXPECT_EQ(defaults.scale, 1);
  EXPECT_FALSE(defaults.fill) << "the window shows whole factors until asked";
  EXPECT_TRUE(defaults.fullScreenFill) << "full screen fills until asked";
  EXPECT_FALSE(defaults.aspect43 || defaults.nineDot || defaults.fullScreen || defaults.mute);
  for (const ViewSettings& s : {ViewSettings{},
                                ViewSettings{.scale = 3, .fill = true, .fullScreenFill = false, .aspect43 = true,
                                             .nineDot = true, .fullScreen = true, .mute = true},
                                ViewSettings{.scale = 16, .fill = true, .nineDot = true, .mute = true}})
    EXPECT_TRUE(parseViewSettings(viewSettingsText(s)) == s) << viewSettingsText(s);
  // All seven keys are written in a fixed order, those at their defaults included.
  EXPECT_EQ(viewSettingsText({.scale = 2, .fullScreenFill = false, .aspect43 = true, .fullScreen = true}),
            "scale = 2\nfill = no\nfullscreenfill = no\naspect43 = yes\nninedot = no\nfullscreen = yes\nmute = no\n");

  struct Case {
    std::string text;
    ViewSettings want;
  };
  // A line that cannot be read is skipped and leaves what earlier lines set: mute = yes stays
  // after mute = nonsense, and of two good lines the later wins. The text with a zero byte gives
  // its length, 22, because a plain C string would end at that byte.
  const Case cases[] = {
      {"", defaults},
      {"scale=3\r\nmute = yes\r\n", {.scale = 3, .mute = true}},
      {"  scale\t=  2  \nninedot=yes", {.scale = 2, .nineDot = true}},
      {"scale = 0\nscale = 17\nscale = -1\nscale = 2x\nscale = 999999999999\nscale =\n", defaults},
      {"fill = maybe\nfill = YES\nfill = 1\naspect43 = true\nfullscreenfill = off\n", defaults},
      {"mute = yes\nmute = nonsense\n", {.mute = true}},
      {"scale = 4\nscale = 5\n", {.scale = 5}},
      {"colour = green\n= yes\nmute\nscale 3\n[window]\n# scale = 3\nfull screen fill = no\n", defaults},
      {std::string("scale = 2\0\nmute = yes\n", 22), {.mute = true}},
      {"fullscreen = yes\xff\xfe\nninedot = yes", {.nineDot = true}},
      // Each state's mode on its own.
      {"fill = yes\n", {.fill = true}},
      {"fullscreenfill = no\n", {.fullScreenFill = false}},
      {"fullscreenfill = no\nfill = yes\n", {.fill = true, .fullScreenFill = false}},
      // A file of the days when one mode served both: its fill is the
      // window's, and full screen fills.
      {"scale = 1\nfill = yes\naspect43 = yes\nninedot = no\nfullscreen = no\nmute = no\n",
       {.fill = true, .aspect43 = true}},
      {"scale = 2\nfill = no\naspect43 = no\nninedot = yes\nfullscreen = yes\nmute = no\n",
       {.scale = 2, .nineDot = true, .fullScreen = true}},
  };
  for (const Case& c : cases) EXPECT_TRUE(parseViewSettings(c.text) == c.want) << c.text;
  // Random bytes, and the right lines among them, never throw and keep every value in range.
  std::mt19937 rng(5);
  for (int i = 0; i < 300; ++i) {
    std::string junk(static_cast<size_t>(rng() % 300), '\0');
    // About a quarter of the bytes come from the characters that settings lines are made of, so
    // the junk also breaks into lines and keys.
    for (char& ch : junk) ch = static_cast<char>(rng() % 4 == 0 ? "=\n ys"[rng() % 5] : rng());
    const ViewSettings s = parseViewSettings(junk + "\nscale = 7\n" + junk);
    // The scale is the one number among the settings. It is checked for range and not for 7, since
    // the junk after the good line could set it again.
    EXPECT_GE(s.scale, 1);
    EXPECT_LE(s.scale, kMaxViewScale);
  }
}

// The window (the tab) and full screen each draw in their own mode, and
// Alt+F in one leaves the other's alone; the shape and the cells are the
// same in both.
TEST(ViewSettingsLook, EachStateDrawsInItsOwnModeTheShapeAndCellsInBoth) {
  EXPECT_FALSE(pictureLook(ViewSettings{}, false).fill) << "the window by default";
  EXPECT_TRUE(pictureLook(ViewSettings{}, true).fill) << "full screen by default";
  for (bool full : {false, true}) {
    ViewSettings s{.aspect43 = true, .nineDot = true};
    // The other state's mode is copied before the flip, because fillIn gives access to the setting
    // itself and the next line writes through it.
    const bool other = s.fillIn(!full);
    s.fillIn(full) = !s.fillIn(full);
    const PictureLook look = pictureLook(s, full);
    EXPECT_EQ(look.fill, !pictureLook(ViewSettings{}, full).fill) << full;
    EXPECT_EQ(pictureLook(s, !full).fill, other) << "the other state's mode changed with it";
    EXPECT_TRUE(look.aspect43 && look.nineDot);
    EXPECT_TRUE(pictureLook(s, !full).aspect43 && pictureLook(s, !full).nineDot);
  }
}

TEST(ScreenText, TheRowsAreTheGamesOwnLettersAndBoxLinesInUnicode) {
  Page page{};
  const std::string row1 = utf8ToCp737("╔═ Ζαβλάκος ═╗"), row25 = utf8ToCp737("░▒▓█ ☺ ►◄");
  for (size_t i = 0; i < row1.size(); ++i) page[i].ch = static_cast<uint8_t>(row1[i]);
  for (size_t i = 0; i < row25.size(); ++i) page[24 * 80 + i].ch = static_cast<uint8_t>(row25[i]);
  const std::string text = screenText(page);
  std::vector<std::string> rows;
  // The text is cut at each newline, and what follows the last one counts as a row too. A newline
  // after row 25 would thus make a 26th, empty row and fail the count below.
  for (size_t at = 0;;) {
    const size_t end = text.find('\n', at);
    rows.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  ASSERT_EQ(rows.size(), 25u);
  // The padding is counted in characters, 14 of the 80 columns being used. The UTF-8 string is
  // longer than that in bytes, so its size would give too few spaces.
  EXPECT_EQ(rows[0], "╔═ Ζαβλάκος ═╗" + std::string(80 - 14, ' '));
  EXPECT_EQ(rows[1], std::string(80, ' ')) << "code 0 is a space";
  // The text of this row has single spaces only, so the first double space is where the padding
  // begins.
  EXPECT_EQ(rows[24].substr(0, rows[24].find("  ")), cp737ToUtf8(row25));
}

}  // namespace
}  // namespace platform
