// SPDX-License-Identifier: GPL-3.0-or-later
// The picture the window and the page share (platform/raster): only the
// cells whose look changed are drawn again, blinking characters and the
// cursor in their phases, and the turns of those phases are when a screen
// must wake; nothing else makes it wake.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless_console.h"
#include "platform/raster/font.h"
#include "platform/raster/picture.h"

namespace platform {
namespace {

struct Picture {
  int scale;
  std::vector<uint32_t> pixels;
  PixelTarget target;
  explicit Picture(int s)
      : scale(s), pixels(static_cast<size_t>(pictureWidth(false) * s) * kPictureHeight * s),
        target{reinterpret_cast<uint8_t*>(pixels.data()), static_cast<size_t>(pictureWidth(false) * s) * 4, s, kPcPalette} {}
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * pictureWidth(false) * scale + x]; }
};

// The cells drawn, as "row:from-to" for each row touched.
std::string drawnRows(const DrawnRows& rows) {
  std::string out;
  for (int r = 0; r < kRows; ++r)
    if (rows[static_cast<size_t>(r)].any())
      out += (out.empty() ? "" : " ") + std::to_string(r) + ":" + std::to_string(rows[static_cast<size_t>(r)].from) +
             "-" + std::to_string(rows[static_cast<size_t>(r)].to);
  return out;
}

TEST(ScreenFrame, DrawsEveryCellFirstThenOnlyWhatChangedAndWhatTurned) {
  HeadlessConsole con;
  Picture p(1);
  ScreenFrame frame;
  DrawnRows all = frame.draw(con, 0.0, p.target);
  for (const RowSpan& r : all) EXPECT_TRUE(r.from == 0 && r.to == kCols - 1);
  EXPECT_EQ(drawnRows(frame.draw(con, 0.01, p.target)), "");
  EXPECT_EQ(ScreenFrame::nextTurn(con, 0.01), std::nullopt) << "nothing blinks, no cursor: no reason to wake";

  con.cell(0, 3, 5) = {'A', makeAttr(15, 1)};
  con.cell(0, 3, 9) = {'B', makeAttr(14, 4)};
  EXPECT_EQ(drawnRows(frame.draw(con, 0.02, p.target)), "2:4-8");
  // The glyph of A in white on blue at scale 1.
  for (int line = 0; line < kGlyphHeight; ++line)
    for (int x = 0; x < kGlyphWidth; ++x)
      EXPECT_EQ(p.at(4 * 8 + x, 2 * 16 + line), (kCp737Glyphs['A'][line] >> (7 - x)) & 1 ? 0xFFFFFFu : 0x0000AAu);

  // A blinking character: drawn in its on phase, its background alone in
  // the off phase, and the screen wakes at each turn.
  con.cell(0, 10, 10) = {'X', makeAttr(16 + 14, 2)};
  EXPECT_EQ(drawnRows(frame.draw(con, 0.0, p.target)), "9:9-9");
  EXPECT_TRUE(frame.blinkShown());
  EXPECT_DOUBLE_EQ(*ScreenFrame::nextTurn(con, 0.1), kBlinkHalfPeriod);
  EXPECT_EQ(drawnRows(frame.draw(con, kBlinkHalfPeriod * 1.5, p.target)), "9:9-9");
  EXPECT_FALSE(frame.blinkShown());
  for (int line = 0; line < kGlyphHeight; ++line)
    for (int x = 0; x < kGlyphWidth; ++x) EXPECT_EQ(p.at(9 * 8 + x, 9 * 16 + line), 0x00AA00u);

  // The cursor on the scan lines of its shape, in the cell's foreground,
  // blinking at its own pace.
  con.cell(0, 10, 10) = {'X', makeAttr(14, 2)};
  con.setCursor(5, 7);
  con.setCursorShape(13, 14);
  con.showCursor(true);
  EXPECT_EQ(drawnRows(frame.draw(con, 2 * kBlinkHalfPeriod, p.target)), "4:6-6 9:9-9");
  EXPECT_TRUE(frame.cursorShown());
  for (int line = 0; line < kGlyphHeight; ++line)
    EXPECT_EQ(p.at(6 * 8 + 3, 4 * 16 + line), line == 13 || line == 14 ? 0xAAAAAAu : 0x000000u) << line;
  EXPECT_DOUBLE_EQ(*ScreenFrame::nextTurn(con, 2 * kBlinkHalfPeriod), 2 * kBlinkHalfPeriod + kCursorHalfPeriod);
  EXPECT_EQ(drawnRows(frame.draw(con, 2 * kBlinkHalfPeriod + 1.5 * kCursorHalfPeriod, p.target)), "4:6-6");
  EXPECT_FALSE(frame.cursorShown());
  con.setCursorShape(1, 14);  // the block, drawn at once in its on phase
  EXPECT_EQ(drawnRows(frame.draw(con, 2 * kBlinkHalfPeriod + 2 * kCursorHalfPeriod, p.target)), "4:6-6");
  EXPECT_EQ(p.at(6 * 8 + 3, 4 * 16 + 1), 0xAAAAAAu);
  EXPECT_EQ(p.at(6 * 8 + 3, 4 * 16 + 0), 0x000000u);
}

TEST(ScreenFrame, AWholeFactorScalesEveryPixelIntoASquare) {
  HeadlessConsole con;
  con.cell(0, 25, 80) = {'W', makeAttr(12, 3)};
  Picture p(3);
  ScreenFrame frame;
  frame.draw(con, 0.0, p.target);
  const int x0 = 79 * 8 * 3, y0 = 24 * 16 * 3;
  for (int line = 0; line < kGlyphHeight; ++line)
    for (int x = 0; x < kGlyphWidth; ++x) {
      const uint32_t want = (kCp737Glyphs['W'][line] >> (7 - x)) & 1 ? 0xFF5555u : 0x00AAAAu;
      for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) ASSERT_EQ(p.at(x0 + x * 3 + dx, y0 + line * 3 + dy), want) << x << "," << line;
    }
}

}  // namespace
}  // namespace platform
