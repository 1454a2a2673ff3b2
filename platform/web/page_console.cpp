// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/page_console.h"

#include <emscripten.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/host_clock.h"
#include "platform/program_end.h"
#include "platform/raster/png.h"
#include "platform/raster/view_settings.h"
#include "platform/screen_text.h"

// The page's side (platform/web/page_glue.js, Module.zav).
EM_JS(void, zav_draw_rows, (const uint32_t* pixels, int width, const int* spans),
      { Module.zav.drawRows(pixels, width, spans); });
EM_JS(char*, zav_stored_view, (), {
  var text = Module.zav.storedView();
  var size = lengthBytesUTF8(text) + 1;
  var at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
});
EM_JS(void, zav_set_view, (int scale, int fill, int fullScreenFill, int aspect43, int nineDot, int fullScreen, int mute), {
  Module.zav.setView({scale: scale, fill: fill != 0, fullScreenFill: fullScreenFill != 0, aspect43: aspect43 != 0,
                      nineDot: nineDot != 0, fullScreen: fullScreen != 0, mute: mute != 0});
});
EM_JS(int, zav_nine_dot, (), { return Module.zav.view.nineDot ? 1 : 0; });
EM_JS(void, zav_show_text, (const char* text, const void* cells), { Module.zav.showText(UTF8ToString(text), cells); });
EM_JS(void, zav_set_waiting, (int waiting, int timed, int settled),
      { Module.zav.setWaiting(waiting != 0, timed != 0, settled != 0); });
EM_JS(int, zav_take_key, (), { return Module.zav.takeKey(); });
EM_JS(void, zav_drop_keys, (), { Module.zav.dropKeys(); });
EM_JS(int, zav_interrupted, (), { return Module.zav.interrupted ? 1 : 0; });
EM_JS(void, zav_tone, (int hz, double seconds), { Module.zav.tone(hz, seconds); });
EM_ASYNC_JS(void, zav_wait, (double ms), { await Module.zav.wait(ms); });

namespace platform {
namespace {

// The shortest timed wait whose screen screen readers are given.
constexpr double kSettledWait = 0.9;

}  // namespace

PageConsole::PageConsole() {
  // The picture as the player last set it up, from the browser's storage
  // (a damaged text gives the defaults).
  char* stored = zav_stored_view();
  const ViewSettings view = parseViewSettings(stored);
  free(stored);
  zav_set_view(view.scale, view.fill, view.fullScreenFill, view.aspect43, view.nineDot, view.fullScreen, view.mute);
  nineDot_ = view.nineDot;
  pixels_.assign(static_cast<size_t>(pictureWidth(nineDot_)) * kPictureHeight, 0);
  // The canvas's pixels are bytes R, G, B, A: as 32-bit words on this
  // little-endian machine, 0xAABBGGRR.
  for (int c = 0; c < 16; ++c) {
    const uint32_t rgb = kPcPalette[c];
    colours_[c] = 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
  }
}

void PageConsole::present() {
  // Alt+9 on the page: the picture again, in cells of the other width.
  if (const bool nine = zav_nine_dot() != 0; nine != nineDot_) {
    nineDot_ = nine;
    pixels_.assign(static_cast<size_t>(pictureWidth(nineDot_)) * kPictureHeight, 0);
    frame_.invalidate();
  }
  const int width = pictureWidth(nineDot_);
  const PixelTarget target{reinterpret_cast<uint8_t*>(pixels_.data()), static_cast<size_t>(width) * 4, 1, colours_,
                           nineDot_};
  const DrawnRows drawn = frame_.draw(*this, steadySeconds(), target);
  int spans[kRows * 2];
  bool any = false;
  for (int r = 0; r < kRows; ++r) {
    spans[2 * r] = drawn[static_cast<size_t>(r)].from;
    spans[2 * r + 1] = drawn[static_cast<size_t>(r)].to;
    any = any || drawn[static_cast<size_t>(r)].any();
  }
  if (!any) return;
  zav_draw_rows(pixels_.data(), width, spans);
  text_ = screenText(page(0));
  zav_show_text(text_.c_str(), page(0).data());
}

std::string PageConsole::screenshotPng() {
  return encodePng(pictureWidth(nineDot_), kPictureHeight, pictureRgba(*this, steadySeconds(), nineDot_));
}

void PageConsole::endIfInterrupted() {
  if (zav_interrupted()) throw ProgramEnd{128 + SIGINT, ""};
}

void PageConsole::wait(std::optional<double> deadline) {
  const double now = steadySeconds();
  std::optional<double> wake = deadline;
  if (auto t = ScreenFrame::nextTurn(*this, now)) wake = wake ? std::min(*wake, *t) : *t;
  // Rounded up, so a wait never ends before its deadline; none: until the
  // page wakes it.
  zav_wait(wake ? std::max(0.0, std::ceil((*wake - now) * 1000.0)) : -1.0);
  if (serve_) serve_();
}

std::optional<Key> PageConsole::pollKey() {
  present();
  endIfInterrupted();
  if (serve_) serve_();
  const int k = zav_take_key();
  return k < 0 ? std::nullopt : std::optional<Key>(k);
}

Key PageConsole::waitKey() {
  for (;;) {
    present();
    endIfInterrupted();
    if (const int k = zav_take_key(); k >= 0) return k;
    // The screen has settled: the page tells screen readers, and its tests,
    // that the game waits for a key.
    zav_set_waiting(1, 0, 1);
    wait(std::nullopt);
    zav_set_waiting(0, 0, 0);
  }
}

std::optional<Key> PageConsole::waitKeyUntil(double deadline) {
  for (;;) {
    present();
    endIfInterrupted();
    if (const int k = zav_take_key(); k >= 0) return k;
    const double now = steadySeconds();
    if (now >= deadline) return std::nullopt;
    // A wait for a key with a deadline: the live match's minute, or the help
    // viewer's clock. A wait of a second or more is a screen settled for
    // screen readers; the match's minutes are not.
    zav_set_waiting(1, 1, deadline - now >= kSettledWait ? 1 : 0);
    wait(deadline);
    zav_set_waiting(0, 0, 0);
  }
}

void PageConsole::flushKeys() { zav_drop_keys(); }

void PageConsole::tone(int hz, double ticks) {
  if (!(ticks > 0)) return;
  const double seconds = std::min(ticks / 18.2, 60.0);
  const double until = steadySeconds() + seconds;
  zav_tone(hz, seconds);
  for (;;) {
    present();
    if (steadySeconds() >= until) return;
    wait(until);
  }
}

double PageConsole::monotonicSeconds() { return steadySeconds(); }
double PageConsole::timeOfDay() { return localTimeOfDay(); }
Date PageConsole::today() { return localDate(); }

}  // namespace platform
