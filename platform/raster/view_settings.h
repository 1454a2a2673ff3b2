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

// The picture's mode is kept for each state it can be in: the window (the
// page's tab) shows whole factors only until the player asks it to fill,
// full screen fills until the player asks for whole factors.
struct ViewSettings {
  int scale = 1;                // the window's whole factor when not full screen
  bool fill = false;            // the window (the tab) filled smoothly, else whole factors only
  bool fullScreenFill = true;   // full screen filled smoothly, else whole factors only
  bool aspect43 = false;        // the PC monitor's 4:3
  bool nineDot = false;         // 9-dot cells
  bool fullScreen = false;
  bool mute = false;  // the tones silenced

  // The mode of the state the picture is in: full screen's, or the
  // window's (the tab's).
  bool& fillIn(bool inFullScreen) { return inFullScreen ? fullScreenFill : fill; }
  bool fillIn(bool inFullScreen) const { return inFullScreen ? fullScreenFill : fill; }
  bool operator==(const ViewSettings&) const = default;
};

// The look the picture is drawn with, as the player set it up, in full
// screen or not: the mode of that state, the 4:3, the cells. The window and
// the page both draw with it.
PictureLook pictureLook(const ViewSettings& settings, bool inFullScreen);

// The largest scale kept: a window 16 times 720 x 540 is wider than any
// screen made.
constexpr int kMaxViewScale = 16;

// The settings in `text`: each line `key = value` (spaces around either
// are free; keys scale, fill, fullscreenfill, aspect43, ninedot,
// fullscreen, mute; a scale 1..16, the others yes or no); anything else is
// ignored, and a key given twice takes its last good value. A text written
// before full screen kept a mode of its own has no fullscreenfill: its
// fill is the window's, and full screen fills.
ViewSettings parseViewSettings(std::string_view text);
// The text parseViewSettings reads back as `settings`: every key, one a
// line.
std::string viewSettingsText(const ViewSettings& settings);

}  // namespace platform
