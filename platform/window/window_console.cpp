// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window_console.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "platform/host_clock.h"
#include "platform/program_end.h"
#include "platform/raster/font.h"
#include "platform/raster/png.h"
#include "platform/screen_text.h"
#include "platform/window/window.h"
#include "platform/window/window_files.h"
#include "platform/window/window_keys.h"

namespace platform {
namespace {

// A window on X or Wayland. Without either SDL falls back on one drawn
// nowhere, or on the Linux console's screen under the terminal; those count
// only when asked for by name (SDL_VIDEODRIVER).
bool onScreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string name = driver;
  if (name == "x11" || name == "wayland") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked != nullptr && name == asked;
}

// The window's video, or why there is none: the same words whether it is
// asked beforehand or met on opening the window.
std::string startVideo() {
  // Neither display named: nothing to look for (SDL would still try, and
  // the Wayland library would print its own complaint).
  auto named = [](const char* var) {
    const char* v = SDL_getenv(var);
    return v != nullptr && *v != '\0';
  };
  if (!named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("SDL_VIDEODRIVER"))
    return "no display for the window (neither X nor Wayland)";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no display for the window: ") + SDL_GetError();
  if (!onScreen()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return "no display for the window (neither X nor Wayland)";
  }
  return "";
}

}  // namespace

std::string displayProblem() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  std::string why = startVideo();
  if (why.empty()) {
    if (SDL_GetNumVideoDisplays() <= 0) why = "no display for the window: the display has no screen";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Quit();
  return why;
}

bool displayAvailable() { return displayProblem().empty(); }

namespace {

// How long the window's title says what a key did.
constexpr double kTitleSeconds = 4.0;

// The pixels of a 32-bit surface, `x`, `y` pixels in.
Pixels32 pixelsOf(SDL_Surface* s, int x, int y, int width, int height) {
  auto* at = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch) +
             static_cast<size_t>(x) * 4;
  return {reinterpret_cast<uint32_t*>(at), static_cast<size_t>(s->pitch), width, height};
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

WindowConsole::WindowConsole(const std::string& title, const WindowIcon* icon)
    : settings_(loadViewSettings()), title_(title) {
  // The program's own handlers end it on SIGINT and SIGTERM, as on the
  // terminal; SDL's would only queue a close for a later read.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A management game waiting at its menu keeps no screen awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The window's own pixels go straight to the display: no OpenGL is
  // loaded (SDL would otherwise start it only to ask how fast it is).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (std::string why = startVideo(); !why.empty()) throw std::runtime_error(why);
  speaker_.setMuted(settings_.mute);
  // The remembered size, as far as the screen's work area takes it; its
  // frame is known once the window manager has framed it (below).
  windowScale_ = settings_.scale;
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(0, &area) == 0)
    while (windowScale_ > 1 && (pictureSize(windowScale_, windowLook()).width > area.w ||
                                pictureSize(windowScale_, windowLook()).height > area.h))
      --windowScale_;
  const PixelRect size = pictureSize(windowScale_, windowLook()), smallest = pictureSize(1, windowLook());
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                             SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open the window: " + why);
  }
  SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
  x_.emplace(window_);
  if (icon != nullptr && icon->pixels != nullptr) {
    // SDL copies the picture into the window's property, so it is read
    // in place and let go at once.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon->pixels), icon->width, icon->height,
                                                        32, icon->width * 4, SDL_PIXELFORMAT_XRGB8888);
    if (s != nullptr) {
      SDL_SetWindowIcon(window_, s);
      SDL_FreeSurface(s);
    }
  }
  SDL_StartTextInput();
  fitToWindow();
  pumpEvents();
  // Framed now: the window with its frame as large as the work area takes.
  const int wanted = windowScale_;
  int fits = wanted;
  while (fits > 1 && !fitsTheScreen(fits)) --fits;
  if (fits != wanted) sizeWindow(fits);
  if (settings_.fullScreen) toggleFullScreen();
}

WindowConsole::~WindowConsole() {
  if (window_ != nullptr) saveSettings();  // the next start opens as this one ends
  speaker_.close();  // before SDL itself goes
  x_.reset();
  if (picture_ != nullptr) SDL_FreeSurface(picture_);
  if (scaled_ != nullptr) SDL_FreeSurface(scaled_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

WindowSize WindowConsole::grantedSize() const {
  if (x_)
    if (auto size = x_->size()) return *size;
  WindowSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

FrameExtents WindowConsole::frameExtents() const {
  FrameExtents f;
  if (SDL_GetWindowBordersSize(window_, &f.top, &f.left, &f.bottom, &f.right) == 0 &&
      (f.top | f.left | f.bottom | f.right) != 0)
    return f;
  if (x_)
    if (auto drawn = x_->frame()) return *drawn;
  return {};
}

bool WindowConsole::fullScreen() const {
  // The window manager's word where it keeps one: it may have entered or
  // left full screen by itself, and SDL hears of neither.
  if (x_)
    if (auto held = x_->heldFullScreen()) return *held;
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowConsole::toggleFullScreen() {
  const bool asked = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (fullScreen()) {
    if (asked) SDL_SetWindowFullscreen(window_, 0);
    else x_->leaveFullScreen();  // entered by the window manager, which alone can leave it
  } else {
    if (asked) SDL_SetWindowFullscreen(window_, 0);  // left by the window manager: SDL's record first
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  // A window manager that keeps the size as it was sends no resize: the
  // picture is fitted to the size the window has.
  fitToWindow();
}

PictureLook WindowConsole::windowLook() const { return pictureLook(settings_, false); }

bool WindowConsole::coversTheScreen(const WindowSize& granted) const {
  SDL_Rect screen{};
  return SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0 && granted.width >= screen.w &&
         granted.height >= screen.h;
}

bool WindowConsole::pictureInFullScreen() const { return fullScreen() && coversTheScreen(grantedSize()); }

void WindowConsole::fitToWindow() {
  const WindowSize granted = grantedSize();
  const bool full = fullScreen();
  // The mode of the state the picture is in: a full screen the window
  // manager refused (twm) leaves it in the window, in the window's mode.
  const PictureFit fit = fitPicture(granted.width, granted.height, pictureLook(settings_, full && coversTheScreen(granted)));
  if (!full) {
    if (resizeAfterFullScreen_ && !coversTheScreen(granted)) {
      // Out of full screen, at the size the window had before it: the
      // look changed meanwhile, so the window takes the size of its
      // factor in the new look.
      resizeAfterFullScreen_ = false;
      int scale = windowScale_;
      while (scale > 1 && !fitsTheScreen(scale)) --scale;
      sizeWindow(scale);
    } else if (!resizeAfterFullScreen_) {
      windowScale_ = fitPicture(granted.width, granted.height,
                                {.fill = false, .aspect43 = settings_.aspect43, .nineDot = settings_.nineDot})
                         .factor;
    }
  }
  if (picture_ == nullptr || fit.factor != fit_.factor || fit.look.nineDot != fit_.look.nineDot) {
    SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, pictureWidth(fit.look.nineDot) * fit.factor,
                                                    kPictureHeight * fit.factor, 32, SDL_PIXELFORMAT_XRGB8888);
    if (p == nullptr) {
      if (picture_ != nullptr) return;  // no memory for the larger picture: the old one stays
      throw std::runtime_error(std::string("cannot draw the window: ") + SDL_GetError());
    }
    if (picture_ != nullptr) SDL_FreeSurface(picture_);
    picture_ = p;
    for (int c = 0; c < 16; ++c)
      colors_[c] = SDL_MapRGB(picture_->format, static_cast<Uint8>(kPcPalette[c] >> 16),
                              static_cast<Uint8>(kPcPalette[c] >> 8), static_cast<Uint8>(kPcPalette[c]));
    frame_.invalidate();
  }
  fit_ = fit;
  if (scaled_ != nullptr) {
    SDL_FreeSurface(scaled_);
    scaled_ = nullptr;
  }
  showAll_ = true;
}

bool WindowConsole::fitsTheScreen(int scale) const {
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &area) != 0) return true;
  const PixelRect want = pictureSize(scale, windowLook());
  const FrameExtents f = frameExtents();
  return want.width + f.left + f.right <= area.w && want.height + f.top + f.bottom <= area.h;
}

void WindowConsole::sizeWindow(int scale) {
  const PixelRect size = pictureSize(scale, windowLook());
  const WindowSize want{size.width, size.height};
  // SDL asks nothing of the X server for the size it takes the window to
  // have already; after a full screen the window manager refused, that is
  // the screen's size while the window kept its own. SDL is told the size
  // the window has first, so the request goes out.
  int sdlW = 0, sdlH = 0;
  SDL_GetWindowSize(window_, &sdlW, &sdlH);
  const WindowSize granted = grantedSize();
  if (sdlW == want.width && sdlH == want.height && (granted.width != sdlW || granted.height != sdlH))
    SDL_SetWindowSize(window_, granted.width, granted.height);
  SDL_SetWindowSize(window_, want.width, want.height);
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &area) == 0) {
    const FrameExtents f = frameExtents();
    keepInside(area, {want.width + f.left + f.right, want.height + f.top + f.bottom}, f);
  }
}

bool WindowConsole::resizeBy(int step) {
  if (fullScreen()) return false;
  const int s = windowScale_ + step;
  if (s < 1) return false;
  if (step > 0 && !fitsTheScreen(s)) return false;
  sizeWindow(s);
  return true;
}

void WindowConsole::keepInside(const SDL_Rect& area, WindowSize outer, const FrameExtents& frame) {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  const int left = x - frame.left, top = y - frame.top;
  const int toLeft = std::max(area.x, std::min(left, area.x + area.w - outer.width));
  const int toTop = std::max(area.y, std::min(top, area.y + area.h - outer.height));
  if (toLeft == left && toTop == top) return;
  // SDL places the window by the frame it knows of: where it knows none,
  // the window manager takes the position for its frame's.
  FrameExtents known;
  if (SDL_GetWindowBordersSize(window_, &known.top, &known.left, &known.bottom, &known.right) != 0) known = {};
  SDL_SetWindowPosition(window_, toLeft + known.left, toTop + known.top);
}

void WindowConsole::refuse() {
  speaker_.play(kRefusalHz, kRefusalTicks / 18.2, steadySeconds());
}

void WindowConsole::lookChanged() {
  const PixelRect smallest = pictureSize(1, windowLook());
  SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
  if (!fullScreen()) {
    int scale = windowScale_;
    while (scale > 1 && !fitsTheScreen(scale)) --scale;
    sizeWindow(scale);
  } else {
    resizeAfterFullScreen_ = true;
  }
  fitToWindow();
}

void WindowConsole::saveSettings() {
  ViewSettings now = settings_;
  now.scale = windowScale_;
  now.fullScreen = fullScreen();
  settings_ = now;
  (void)saveViewSettings(now);  // a settings folder that cannot be written keeps no settings, and nothing else fails
}

void WindowConsole::showInTitle(const std::string& text) {
  SDL_SetWindowTitle(window_, (title_ + " - " + text).c_str());
  titleUntil_ = steadySeconds() + kTitleSeconds;
}

void WindowConsole::takeScreenshot() {
  const std::string png =
      encodePng(pictureWidth(settings_.nineDot), kPictureHeight, pictureRgba(*this, steadySeconds(), settings_.nineDot));
  const std::string folder = picturesFolder();
  std::string why = "no memory for the picture";
  std::optional<std::string> name;
  if (!png.empty()) name = writePicture(folder, screenshotName(std::time(nullptr)), png, why);
  if (name) {
    showInTitle(*name);
  } else {
    refuse();
    showInTitle("η εικόνα δεν γράφτηκε στο " + folder + " (" + why + ")");
  }
}

void WindowConsole::command(WindowCommand what, bool repeated) {
  // A key held down acts once, but for the size's keys, which go on.
  if (repeated && what != WindowCommand::larger && what != WindowCommand::smaller) return;
  switch (what) {
    case WindowCommand::toggleFullScreen: toggleFullScreen(); break;
    case WindowCommand::larger: case WindowCommand::smaller:
      if (!resizeBy(what == WindowCommand::larger ? 1 : -1)) refuse();
      break;
    case WindowCommand::toggleFill: {
      bool& fill = settings_.fillIn(pictureInFullScreen());
      fill = !fill;
      fitToWindow();
      break;
    }
    case WindowCommand::toggleAspect:
      settings_.aspect43 = !settings_.aspect43;
      lookChanged();
      break;
    case WindowCommand::toggleNineDot:
      settings_.nineDot = !settings_.nineDot;
      lookChanged();
      break;
    case WindowCommand::toggleMute:
      settings_.mute = !settings_.mute;
      speaker_.setMuted(settings_.mute);
      break;
    case WindowCommand::screenshot: takeScreenshot(); return;
    case WindowCommand::copyText:
      if (SDL_SetClipboardText(screenText(page(0)).c_str()) != 0) refuse();
      return;
    case WindowCommand::interrupt: closed_ = true; return;
    case WindowCommand::none: return;
  }
  saveSettings();
}

SDL_Rect WindowConsole::showPart(SDL_Surface* screen, const PixelRect& part) {
  const PixelRect& at = fit_.shown;
  if (!fit_.smooth()) {
    SDL_Rect from{part.x, part.y, part.width, part.height}, to{part.x + at.x, part.y + at.y, part.width, part.height};
    SDL_BlitSurface(picture_, &from, screen, &to);
    return {part.x + at.x, part.y + at.y, part.width, part.height};
  }
  // The target pixels the part reaches, as far as the window shows them.
  PixelRect reach = smoothReach(part, picture_->w, picture_->h, at.width, at.height);
  reach = intersection(reach, {-at.x, -at.y, screen->w, screen->h});
  if (reach.empty()) return {0, 0, 0, 0};
  const Pixels32 from = pixelsOf(picture_, 0, 0, picture_->w, picture_->h);
  if (screen->format->format == picture_->format->format && !SDL_MUSTLOCK(screen) && at.x >= 0 && at.y >= 0) {
    // Straight into the window's own pixels.
    scaleSmooth(from, pixelsOf(screen, at.x, at.y, at.width, at.height), reach);
  } else {
    if (scaled_ == nullptr)
      scaled_ = SDL_CreateRGBSurfaceWithFormat(0, at.width, at.height, 32, picture_->format->format);
    if (scaled_ == nullptr) return {0, 0, 0, 0};
    scaleSmooth(from, pixelsOf(scaled_, 0, 0, at.width, at.height), reach);
    SDL_Rect src{reach.x, reach.y, reach.width, reach.height}, to{reach.x + at.x, reach.y + at.y, reach.width, reach.height};
    SDL_BlitSurface(scaled_, &src, screen, &to);
  }
  return {reach.x + at.x, reach.y + at.y, reach.width, reach.height};
}

void WindowConsole::present() {
  if (window_ == nullptr) return;
  if (titleUntil_ && steadySeconds() >= *titleUntil_) {  // the title alone again
    SDL_SetWindowTitle(window_, title_.c_str());
    titleUntil_.reset();
  }
  const PixelTarget target{static_cast<uint8_t*>(picture_->pixels), static_cast<size_t>(picture_->pitch), fit_.factor,
                           colors_, fit_.look.nineDot};
  const DrawnRows drawn = frame_.draw(*this, steadySeconds(), target);

  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (screen == nullptr) {  // the window is being resized: its surface comes back with the event
    showAll_ = true;
    return;
  }
  if (showAll_) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    showPart(screen, {0, 0, picture_->w, picture_->h});
    SDL_UpdateWindowSurface(window_);
    showAll_ = false;
    return;
  }
  SDL_Rect rects[kRows];
  int n = 0;
  const int cw = cellWidth(fit_.look.nineDot) * fit_.factor, ch = kGlyphHeight * fit_.factor;
  for (int r = 0; r < kRows; ++r) {
    const RowSpan& span = drawn[static_cast<size_t>(r)];
    if (!span.any()) continue;
    const SDL_Rect shown = showPart(screen, {span.from * cw, r * ch, (span.to - span.from + 1) * cw, ch});
    if (shown.w > 0 && shown.h > 0) rects[n++] = shown;
  }
  if (n > 0) SDL_UpdateWindowSurfaceRects(window_, rects, n);
}

void WindowConsole::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
        // SDL sends no resize for a size it had already taken the window
        // to have (a full screen it asked for): the window's new contents
        // to draw tell as well that it may have its size now.
        case SDL_WINDOWEVENT_SIZE_CHANGED: case SDL_WINDOWEVENT_RESIZED: case SDL_WINDOWEVENT_EXPOSED:
          fitToWindow();
          break;
        case SDL_WINDOWEVENT_SHOWN: case SDL_WINDOWEVENT_RESTORED:
          showAll_ = true;
          break;
        default: break;
      }
      break;
    case SDL_KEYDOWN: {
      // Typing hides the mouse pointer over the picture; moving the mouse
      // brings it back.
      if (!pointerHidden_) {
        SDL_ShowCursor(SDL_DISABLE);
        pointerHidden_ = true;
      }
      KeyPress press = keyPress(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod);
      dropText_ = press.dropsText;
      command(press.command, e.key.repeat != 0);
      if (press.key) keys_.push_back(*press.key);
      break;
    }
    case SDL_MOUSEMOTION:
      if (pointerHidden_) {
        SDL_ShowCursor(SDL_ENABLE);
        pointerHidden_ = false;
      }
      break;
    case SDL_TEXTINPUT:
      if (!dropText_)
        for (Key k : textKeys(e.text.text)) keys_.push_back(k);
      break;
    default:
      break;
  }
}

void WindowConsole::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void WindowConsole::waitEvents(std::optional<double> deadline) {
  double now = steadySeconds();
  std::optional<double> wake = deadline;
  auto earliest = [&](double t) { wake = wake ? std::min(*wake, t) : t; };
  if (auto t = ScreenFrame::nextTurn(*this, now)) earliest(*t);
  if (auto t = speaker_.closeTime()) earliest(*t);
  if (titleUntil_) earliest(*titleUntil_);
  SDL_Event e;
  int got;
  if (!wake) {
    got = SDL_WaitEvent(&e);
  } else {
    // Rounded up, so a wait never ends before its deadline.
    double ms = std::ceil((*wake - now) * 1000.0);
    got = SDL_WaitEventTimeout(&e, static_cast<int>(std::clamp(ms, 0.0, 3600.0 * 1000.0)));
  }
  if (got) {
    handle(e);
    pumpEvents();
  }
  speaker_.closeIfIdle(steadySeconds());
}

void WindowConsole::endIfClosed() {
  if (closed_) throw ProgramEnd{128 + SIGINT, ""};
}

std::optional<Key> WindowConsole::takeKey() {
  if (keys_.empty()) return std::nullopt;
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

std::optional<Key> WindowConsole::pollKey() {
  present();
  pumpEvents();
  endIfClosed();
  return takeKey();
}

Key WindowConsole::waitKey() {
  for (;;) {
    present();
    endIfClosed();
    if (auto k = takeKey()) return *k;
    waitEvents(std::nullopt);
  }
}

std::optional<Key> WindowConsole::waitKeyUntil(double deadline) {
  for (;;) {
    present();
    endIfClosed();
    if (auto k = takeKey()) return k;
    if (steadySeconds() >= deadline) return std::nullopt;
    waitEvents(deadline);
  }
}

void WindowConsole::flushKeys() {
  pumpEvents();
  keys_.clear();
}

void WindowConsole::tone(int hz, double ticks) {
  if (!(ticks > 0)) return;
  const double seconds = std::min(ticks / 18.2, 60.0);
  const double until = steadySeconds() + seconds;
  speaker_.play(hz, seconds, steadySeconds());
  for (;;) {
    present();
    if (steadySeconds() >= until) return;
    waitEvents(until);
  }
}

double WindowConsole::monotonicSeconds() { return steadySeconds(); }
double WindowConsole::timeOfDay() { return localTimeOfDay(); }
Date WindowConsole::today() { return localDate(); }

}  // namespace platform
