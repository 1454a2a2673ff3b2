// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/raster/picture_fit.h"

#include <algorithm>
#include <vector>

#include "platform/raster/picture.h"

namespace platform {
namespace {

// Where target pixel `at` of `to` takes its source from, scaled smoothly
// from `from` pixels: the first of the two source pixels and the second's
// weight (0..256), the centres of the pixels matched.
struct Tap {
  int first = 0, second = 0;
  uint32_t weight = 0;
};

Tap tapFor(int at, int from, int to) {
  // In 1/65536 of a source pixel: (at + 1/2) * from / to - 1/2.
  const int64_t u = (static_cast<int64_t>(2 * at + 1) * from * 65536) / (2 * static_cast<int64_t>(to)) - 32768;
  Tap t;
  if (u <= 0) return t;
  t.first = std::min(static_cast<int>(u >> 16), from - 1);
  t.second = std::min(t.first + 1, from - 1);
  t.weight = static_cast<uint32_t>((u >> 8) & 0xFF);
  return t;
}

// Two pixels mixed, each byte on its own: `a` by 256 - `w`, `b` by `w`.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t v = 256 - w;
  const uint32_t lo = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const uint32_t hi = ((((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  return lo | (hi << 8);
}

}  // namespace

bool PictureFit::smooth() const {
  return shown.width != pictureWidth(look.nineDot) * factor || shown.height != kPictureHeight * factor;
}

PixelRect pictureSize(int factor, const PictureLook& look) {
  const int width = pictureWidth(look.nineDot) * factor;
  return {0, 0, width, look.aspect43 ? width * 3 / 4 : kPictureHeight * factor};
}

PictureFit fitPicture(int areaWidth, int areaHeight, const PictureLook& look) {
  PictureFit fit;
  fit.look = look;
  const int cellsWidth = pictureWidth(look.nineDot);
  if (look.fill) {
    const PixelRect shape = pictureSize(1, look);
    PixelRect& r = fit.shown;
    if (static_cast<int64_t>(areaWidth) * shape.height <= static_cast<int64_t>(areaHeight) * shape.width) {
      r.width = areaWidth;
      r.height = static_cast<int>(static_cast<int64_t>(areaWidth) * shape.height / shape.width);
    } else {
      r.height = areaHeight;
      r.width = static_cast<int>(static_cast<int64_t>(areaHeight) * shape.width / shape.height);
    }
    r.width = std::max(r.width, 1);
    r.height = std::max(r.height, 1);
    fit.factor = std::max(1, std::min(r.width / cellsWidth, r.height / kPictureHeight));
  } else {
    fit.factor = 1;
    for (;;) {
      const PixelRect next = pictureSize(fit.factor + 1, look);
      if (next.width > areaWidth || next.height > areaHeight) break;
      ++fit.factor;
    }
    fit.shown = pictureSize(fit.factor, look);
  }
  fit.shown.x = std::max(0, (areaWidth - fit.shown.width) / 2);
  fit.shown.y = std::max(0, (areaHeight - fit.shown.height) / 2);
  return fit;
}

void scaleSmooth(const Pixels32& from, const Pixels32& to, PixelRect part) {
  const int x0 = std::max(0, part.x), x1 = std::min(to.width, part.x + part.width);
  const int y0 = std::max(0, part.y), y1 = std::min(to.height, part.y + part.height);
  if (x0 >= x1 || y0 >= y1 || from.width <= 0 || from.height <= 0) return;
  const size_t width = static_cast<size_t>(x1 - x0);
  std::vector<Tap> columns(width);
  for (int x = x0; x < x1; ++x) columns[static_cast<size_t>(x - x0)] = tapFor(x, from.width, to.width);
  // Each source row scaled across once, and kept while the target's rows
  // below still mix it: two rows at a time.
  struct Across {
    int row = -1;
    std::vector<uint32_t> pixels;
  } kept[2];
  auto across = [&](int row) -> const uint32_t* {
    for (Across& a : kept)
      if (a.row == row) return a.pixels.data();
    Across& a = kept[0].row < kept[1].row ? kept[0] : kept[1];  // the one above goes
    a.row = row;
    a.pixels.resize(width);
    const uint32_t* in = from.row(row);
    for (size_t i = 0; i < width; ++i) {
      const Tap& c = columns[i];
      a.pixels[i] = c.weight == 0 ? in[c.first] : mix(in[c.first], in[c.second], c.weight);
    }
    return a.pixels.data();
  };
  for (int y = y0; y < y1; ++y) {
    const Tap rows = tapFor(y, from.height, to.height);
    uint32_t* out = to.row(y) + x0;
    const uint32_t* top = across(rows.first);
    if (rows.weight == 0) {
      std::copy(top, top + width, out);
      continue;
    }
    const uint32_t* bottom = across(rows.second);
    top = across(rows.first);  // still kept: the two rows are the two slots
    for (size_t i = 0; i < width; ++i) out[i] = mix(top[i], bottom[i], rows.weight);
  }
}

PixelRect smoothReach(PixelRect changed, int fromWidth, int fromHeight, int toWidth, int toHeight) {
  // A target pixel mixes the source pixels on either side of its centre:
  // one source pixel more on each side, and one target pixel more for the
  // rounding, reach every pixel that takes a share of `changed`.
  auto span = [](int first, int last, int from, int to, int& at, int& length) {
    const int64_t lo = (static_cast<int64_t>(first - 1) * to) / from - 1;
    const int64_t hi = (static_cast<int64_t>(last + 2) * to + from - 1) / from + 1;
    at = static_cast<int>(std::max<int64_t>(0, lo));
    length = static_cast<int>(std::min<int64_t>(to, hi)) - at;
  };
  PixelRect r;
  if (changed.empty()) return r;
  span(changed.x, changed.x + changed.width - 1, fromWidth, toWidth, r.x, r.width);
  span(changed.y, changed.y + changed.height - 1, fromHeight, toHeight, r.y, r.height);
  return r;
}

}  // namespace platform
