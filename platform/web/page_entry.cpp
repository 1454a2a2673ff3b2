// SPDX-License-Identifier: GPL-3.0-or-later
// The page's key events enter here (page_glue.js calls it for every key
// down): the answer packs the game's key (bits 0-9, 0 for none), Ctrl+C
// (bit 10), whether the browser is kept from the key (bit 11) and the page's
// own command (bits 12-15, PageCommand).
#include <emscripten.h>

#include <string>

#include "platform/web/page_keys.h"
#include "platform/raster/view_settings.h"

extern "C" EMSCRIPTEN_KEEPALIVE int zav_page_key(const char* key, const char* code, int mods) {
  platform::PageModifiers m;
  m.shift = (mods & 1) != 0;
  m.ctrl = (mods & 2) != 0;
  m.alt = (mods & 4) != 0;
  m.meta = (mods & 8) != 0;
  m.altGraph = (mods & 16) != 0;
  const platform::PageKeyPress press = platform::pageKeyPress(key, code, m);
  return (press.key ? *press.key : 0) | (press.interrupt ? 0x400 : 0) | (press.keptFromBrowser ? 0x800 : 0) |
         (static_cast<int>(press.command) << 12);
}

namespace {

// The settings as the page holds them (Module.zav.view).
platform::ViewSettings pageView(int scale, int fill, int fullScreenFill, int aspect43, int nineDot, int fullScreen,
                                int mute) {
  platform::ViewSettings view;
  view.scale = scale;
  view.fill = fill != 0;
  view.fullScreenFill = fullScreenFill != 0;
  view.aspect43 = aspect43 != 0;
  view.nineDot = nineDot != 0;
  view.fullScreen = fullScreen != 0;
  view.mute = mute != 0;
  return view;
}

}  // namespace

// Where the picture stands in an area of the device's pixels, as the window
// fits it, in the mode of the tab or of full screen (`inFullScreen`, the
// page shown full screen now): the whole factor, then the rectangle (x, y,
// width, height).
extern "C" EMSCRIPTEN_KEEPALIVE const int* zav_fit(int width, int height, int fill, int fullScreenFill, int aspect43,
                                                   int nineDot, int inFullScreen) {
  static int answer[5];
  const platform::ViewSettings view = pageView(1, fill, fullScreenFill, aspect43, nineDot, 0, 0);
  const platform::PictureFit fit = platform::fitPicture(width, height, platform::pictureLook(view, inFullScreen != 0));
  answer[0] = fit.factor;
  answer[1] = fit.shown.x;
  answer[2] = fit.shown.y;
  answer[3] = fit.shown.width;
  answer[4] = fit.shown.height;
  return answer;
}

// The settings as the browser keeps them: the same text as the window's file.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zav_view_text(int scale, int fill, int fullScreenFill, int aspect43,
                                                          int nineDot, int fullScreen, int mute) {
  static std::string text;
  text = platform::viewSettingsText(pageView(scale, fill, fullScreenFill, aspect43, nineDot, fullScreen, mute));
  return text.c_str();
}
