// SPDX-License-Identifier: GPL-3.0-or-later
// The page's key events enter here (page_glue.js calls it for every key
// down): the answer packs the game's key (bits 0-9, 0 for none), Ctrl+C
// (bit 10) and whether the browser is kept from the key (bit 11).
#include <emscripten.h>

#include "platform/web/page_keys.h"

extern "C" EMSCRIPTEN_KEEPALIVE int zav_page_key(const char* key, int mods) {
  platform::PageModifiers m;
  m.shift = (mods & 1) != 0;
  m.ctrl = (mods & 2) != 0;
  m.alt = (mods & 4) != 0;
  m.meta = (mods & 8) != 0;
  m.altGraph = (mods & 16) != 0;
  const platform::PageKeyPress press = platform::pageKeyPress(key, m);
  return (press.key ? *press.key : 0) | (press.interrupt ? 0x400 : 0) | (press.keptFromBrowser ? 0x800 : 0);
}
