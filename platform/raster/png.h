// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures as PNG files (stb_image_write, Debian's libstb-dev): the
// window's screenshots, the game's icons and the catalogue's screenshot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// `width` x `height` pixels given as bytes R, G, B, A row by row, as a PNG
// file's bytes (8-bit RGB: every pixel the game draws is opaque); empty
// where the encoder fails (no memory).
std::string encodePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace platform
