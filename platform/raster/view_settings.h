// SPDX-License-Identifier: GPL-3.0-or-later
// How the player last set up the picture, kept between games: the window in
// $XDG_CONFIG_HOME/zavlakos/window.conf, the page in the browser's storage.
// The text is plain `key = value` lines; a line that is damaged, unknown or
// out of range is ignored and its key keeps its default, so a file of any
// bytes gives settings the game can start with.
#pragma once

#include <string>
#include <string_view>

#include "platform/raster/picture_fit.h"

namespace platform {

struct ViewSettings {
  int scale = 1;          // the window's whole factor when not full screen
  bool fill = true;       // fill the area smoothly, else whole factors only
  bool aspect43 = false;  // the PC monitor's 4:3
  bool nineDot = false;   // 9-dot cells
  bool fullScreen = false;
  bool mute = false;  // the tones silenced

  PictureLook look() const { return {fill, aspect43, nineDot}; }
  bool operator==(const ViewSettings&) const = default;
};

// The largest scale kept: a window 16 times 720 x 540 is wider than any
// screen made.
constexpr int kMaxViewScale = 16;

// The settings in `text`: each line `key = value` (spaces around either
// are free; keys scale, fill, aspect43, ninedot, fullscreen, mute; a scale
// 1..16, the others yes or no); anything else is ignored, and a key given
// twice takes its last good value.
ViewSettings parseViewSettings(std::string_view text);
// The text parseViewSettings reads back as `settings`: every key, one a
// line.
std::string viewSettingsText(const ViewSettings& settings);

}  // namespace platform
