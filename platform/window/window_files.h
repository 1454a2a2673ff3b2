// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own files outside the game folder: its remembered settings
// ($XDG_CONFIG_HOME/zavlakos/window.conf, by default ~/.config/zavlakos/)
// and the screenshots, written into the desktop's pictures folder. Each is
// written as the game writes its own files: under a temporary name, synced,
// then renamed into place, never through a link; a file of any bytes read
// back gives settings the window can start with.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "platform/raster/view_settings.h"

namespace platform {

// The folder of the window's settings: $XDG_CONFIG_HOME/zavlakos where that
// is an absolute path, else $HOME/.config/zavlakos; nothing without either.
std::optional<std::string> settingsFolder();
constexpr const char* kSettingsFile = "window.conf";

// The remembered settings, the defaults where there are none or the file
// cannot be read (missing, a folder, a FIFO: never waited on).
ViewSettings loadViewSettings();
// Writes them (the folder made where missing); false where that fails.
bool saveViewSettings(const ViewSettings& settings);

// The desktop's pictures folder: what `xdg-user-dir PICTURES` says where it
// is installed, else XDG_PICTURES_DIR of the user-dirs.dirs file in the
// settings' folder's parent ($XDG_CONFIG_HOME or ~/.config), read as that
// file is meant to be read ("$HOME/..." or an absolute path, nothing else);
// the game folder (".") where neither names an existing folder.
std::string picturesFolder();
// The value of XDG_PICTURES_DIR in the text of a user-dirs.dirs file, with
// $HOME as `home`; nothing where it is missing or not of the two forms.
std::optional<std::string> picturesDirIn(const std::string& userDirs, const std::string& home);

// zavlakos-YYYYMMDD-HHMMSS.png for the local time `when`.
std::string screenshotName(std::time_t when);

// Writes `bytes` as a new file `name` in `folder` (a name already taken
// there gets -2, -3, ... before .png); the name written, or nothing with
// `why` set where it could not be written.
std::optional<std::string> writePicture(const std::string& folder, const std::string& name, const std::string& bytes,
                                        std::string& why);

}  // namespace platform
