// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/x_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

// The few X library calls the questions need, looked up once.
struct XLibrary {
  // Handle from SDL's loader; the pointers below are valid only while it stays loaded.
  void* object = nullptr;
  // decltype takes each signature from the X headers without linking the library.
  decltype(&XQueryTree) queryTree = nullptr;
  decltype(&XGetGeometry) getGeometry = nullptr;
  decltype(&XTranslateCoordinates) translateCoordinates = nullptr;
  decltype(&XInternAtom) internAtom = nullptr;
  decltype(&XGetWindowProperty) getWindowProperty = nullptr;
  decltype(&XFree) free = nullptr;
  decltype(&XSendEvent) sendEvent = nullptr;
  decltype(&XFlush) flush = nullptr;
  decltype(&XSync) sync = nullptr;
  decltype(&XSetErrorHandler) setErrorHandler = nullptr;

  template <typename F>
  bool find(F& f, const char* name) {
    f = reinterpret_cast<F>(SDL_LoadFunction(object, name));
    return f != nullptr;
  }
  // Stops at the first name not found. `object` may be set even when this returns false, so the
  // caller must unload it.
  bool load() {
    object = SDL_LoadObject("libX11.so.6");
    return object != nullptr && find(queryTree, "XQueryTree") && find(getGeometry, "XGetGeometry") &&
           find(translateCoordinates, "XTranslateCoordinates") && find(internAtom, "XInternAtom") &&
           find(getWindowProperty, "XGetWindowProperty") && find(free, "XFree") && find(sendEvent, "XSendEvent") &&
           find(flush, "XFlush") && find(sync, "XSync") && find(setErrorHandler, "XSetErrorHandler");
  }
};

namespace {

// Global because an X error handler gets no pointer of the caller's. askQuietly clears it at its
// start, so one call must not run inside another.
bool gFailed = false;
int noteError(Display*, XErrorEvent*) {
  gFailed = true;
  return 0;
}

}  // namespace

// Where the window is not on X or the library lacks a call, x_ stays null, and the methods test
// that first.
XWindowState::XWindowState(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version from the struct to know which layout the caller was built with, so it
  // must be set before the query.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  auto* lib = new XLibrary;
  if (!lib->load()) {
    if (lib->object != nullptr) SDL_UnloadObject(lib->object);
    delete lib;
    return;
  }
  x_ = lib;
  // The connection belongs to SDL: it is borrowed here, not closed, and usable only while SDL
  // keeps it open.
  display_ = info.info.x11.display;
  window_ = info.info.x11.window;
}

XWindowState::~XWindowState() {
  if (x_ == nullptr) return;
  SDL_UnloadObject(x_->object);
  delete x_;
}

namespace {

// Runs `ask` with X errors noted instead of ending the program: a window
// of the window manager's may go away between two questions (a manager
// restarting), and that is no reason to stop the game.
template <typename Ask>
bool askQuietly(XLibrary* x, Display* d, Ask ask) {
  // Errors arrive late, so earlier requests are settled first, while the old handler is still in
  // place to receive theirs.
  x->sync(d, False);
  gFailed = false;
  auto previous = x->setErrorHandler(noteError);
  bool ok = ask();
  // Waits until the server has answered everything `ask` sent; an error coming later would reach
  // the restored handler and go unnoticed here.
  x->sync(d, False);
  x->setErrorHandler(previous);
  return ok && !gFailed;
}

}  // namespace

std::optional<WindowSize> XWindowState::size() const {
  if (x_ == nullptr) return std::nullopt;
  auto* d = static_cast<Display*>(display_);
  Window root;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  if (!askQuietly(x_, d, [&] { return x_->getGeometry(d, window_, &root, &x, &y, &w, &h, &border, &depth) != 0; }))
    return std::nullopt;
  return WindowSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<FrameExtents> XWindowState::frame() const {
  if (x_ == nullptr) return std::nullopt;
  auto* d = static_cast<Display*>(display_);
  FrameExtents f;
  bool ok = askQuietly(x_, d, [&] {
    // The outermost window around ours: the one whose parent is the root.
    Window top = window_, root = 0;
    // Climbs parent by parent, at most 16 levels, until the parent is the root.
    for (int depth = 0; depth < 16; ++depth) {
      Window parent = 0, *children = nullptr;
      unsigned count = 0;
      if (x_->queryTree(d, top, &root, &parent, &children, &count) == 0) return false;
      // The list of children is not used, but Xlib allocated it and the caller must free it.
      if (children != nullptr) x_->free(children);
      if (parent == root || parent == 0) break;
      top = parent;
    }
    Window ignored;
    int fx = 0, fy = 0, cx = 0, cy = 0;
    unsigned fw = 0, fh = 0, fb = 0, cw = 0, ch = 0, cb = 0, depth = 0;
    if (x_->getGeometry(d, top, &ignored, &fx, &fy, &fw, &fh, &fb, &depth) == 0) return false;
    if (x_->getGeometry(d, window_, &ignored, &cx, &cy, &cw, &ch, &cb, &depth) == 0) return false;
    // getGeometry gave cx and cy relative to the window's parent; this replaces them with root
    // coordinates, which fx and fy already are.
    if (!x_->translateCoordinates(d, window_, root, 0, 0, &cx, &cy, &ignored)) return false;
    // The frame's outer edge includes its own X border.
    const int outerW = static_cast<int>(fw + 2 * fb), outerH = static_cast<int>(fh + 2 * fb);
    // Example: a frame at 100,50 of 648 x 428 with a border of 1 is 650 x 430 outside. A 640 x 400
    // window at 105,75 then gives left 5, top 25, right 750 - 745 = 5 and bottom 480 - 475 = 5.
    f.left = cx - fx;
    f.top = cy - fy;
    f.right = fx + outerW - (cx + static_cast<int>(cw));
    f.bottom = fy + outerH - (cy + static_cast<int>(ch));
    return true;
  });
  if (!ok) return std::nullopt;
  return f;
}

namespace {

// Whether the 32-bit atom list `name` of `w` holds `atom`; nothing when
// `w` has no such property.
std::optional<bool> listHolds(XLibrary* x, Display* d, Window w, const char* name, Atom atom) {
  std::optional<bool> holds;
  askQuietly(x, d, [&] {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so up to 1024 atoms are read. A missing property also
    // returns Success, but with format 0, which leaves `holds` empty.
    if (x->getWindowProperty(d, w, x->internAtom(d, name, False), 0, 1024, False, XA_ATOM, &type, &format, &count,
                             &after, &data) == Success &&
        data != nullptr && format == 32) {
      // Xlib hands over format 32 data as an array of longs, whatever their size, which matches
      // Atom.
      const auto* atoms = reinterpret_cast<const Atom*>(data);
      holds = false;
      for (unsigned long i = 0; i < count; ++i)
        if (atoms[i] == atom) holds = true;
    }
    if (data != nullptr) x->free(data);
    return true;
  });
  return holds;
}

}  // namespace

std::optional<bool> XWindowState::heldFullScreen() const {
  if (x_ == nullptr) return std::nullopt;
  auto* d = static_cast<Display*>(display_);
  const Atom fullScreen = x_->internAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
  // Both an absent list and one without the atom differ from true, so the answer is nothing where
  // the manager does not announce full screen. Past this point a window without a state property
  // is simply not full screen.
  if (listHolds(x_, d, DefaultRootWindow(d), "_NET_SUPPORTED", fullScreen) != true) return std::nullopt;
  return listHolds(x_, d, window_, "_NET_WM_STATE", fullScreen).value_or(false);
}

void XWindowState::leaveFullScreen() const {
  if (x_ == nullptr) return;
  auto* d = static_cast<Display*>(display_);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window_;
  e.xclient.message_type = x_->internAtom(d, "_NET_WM_STATE", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 0;  // remove
  e.xclient.data.l[1] = static_cast<long>(x_->internAtom(d, "_NET_WM_STATE_FULLSCREEN", False));
  e.xclient.data.l[3] = 1;  // asked by the program itself
  // Sent to the root window, where the window manager listens with these masks; the window itself
  // is named in the message.
  x_->sendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  // Pushes the request out without waiting, so the window may still be full screen when this
  // returns.
  x_->flush(d);
}

}  // namespace platform
