// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/raster/png.h"

// The encoder is compiled here, its functions private to this file, so
// nothing else the program links can clash with them.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace platform {
namespace {

void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::string encodePng(int width, int height, const std::vector<uint8_t>& rgba) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (width <= 0 || height <= 0 || rgba.size() < count * 4) return {};
  std::vector<uint8_t> rgb(count * 3);
  for (size_t i = 0; i < count; ++i)
    for (size_t c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];
  std::string out;
  if (stbi_write_png_to_func(append, &out, width, height, 3, rgb.data(), width * 3) == 0) return {};
  return out;
}

}  // namespace platform
