// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <thread>
#include <vector>

namespace zav::test {
namespace {

// A window that goes away under a request is no reason to end the tests.
int ignoreError(Display*, XErrorEvent*) { return 0; }

Display* dpy(void* d) { return static_cast<Display*>(d); }

// The 32-bit items of a window's property, none when it has none.
std::vector<unsigned long> cardinals(Display* d, Window w, const char* name) {
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> out;
  // The length is counted in 32-bit units, so up to 1 << 20 items are read. A property of another
  // format is left out, as its bytes would be misread as items.
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1 << 20, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && format == 32) {
    // Xlib hands out 32-bit items as an array of longs, 8 bytes each where long is 64 bits, so
    // reading them as uint32_t would split them.
    auto* items = reinterpret_cast<unsigned long*>(data);
    out.assign(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return out;
}

// A client message of `type` about `window`, its items `items`, sent to
// `to`: the window itself, or the root where the window manager listens.
void sendMessage(Display* d, Window window, Window to, const char* type, std::initializer_list<long> items) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, type, False);
  e.xclient.format = 32;
  int i = 0;
  // The message has room for five longs; callers must not pass more. Those not given stay 0.
  for (long item : items) e.xclient.data.l[i++] = item;
  // With no mask the event goes to the client that created the window. On the root, these masks
  // bring it to the window manager, which selects them.
  const long mask = to == window ? NoEventMask : SubstructureRedirectMask | SubstructureNotifyMask;
  XSendEvent(d, to, False, mask, &e);
  XSync(d, False);
}

}  // namespace

// The error handler belongs to the whole process, not to this connection; Xlib's default one would
// end the tests at the first failed request. An empty name means the display in DISPLAY, and
// display_ is null when none could be opened.
XClient::XClient(const std::string& display) : name_(display) {
  XSetErrorHandler(ignoreError);
  display_ = XOpenDisplay(display.empty() ? nullptr : display.c_str());
}

XClient::~XClient() {
  if (display_ != nullptr) XCloseDisplay(dpy(display_));
}

namespace {

// The shown window of `pid` among `w`'s children, or theirs down to `depth`
// levels (a window manager's frames), 0 when there is none.
Window shownWindowOf(Display* d, Window w, pid_t pid, int depth) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
  // Goes depth first and stops at the first match. A window of the right pid that is not viewable
  // is no match, but its children are still looked through.
  for (unsigned i = 0; i < count && found == 0; ++i) {
    XWindowAttributes a{};
    std::vector<unsigned long> owner = cardinals(d, children[i], "_NET_WM_PID");
    if (!owner.empty() && owner[0] == static_cast<unsigned long>(pid) && XGetWindowAttributes(d, children[i], &a) &&
        a.map_state == IsViewable)
      found = children[i];
    else if (depth > 0)
      found = shownWindowOf(d, children[i], pid, depth - 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

unsigned long XClient::windowOf(pid_t pid, double seconds) {
  Display* d = dpy(display_);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Looks at least once, even with 0 seconds, then every 20 ms until the time is up.
  do {
    // Depth 3 covers the root's children and three levels below them, enough to find a window
    // inside a manager's frames.
    if (Window found = shownWindowOf(d, DefaultRootWindow(d), pid, 3)) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return 0;
}

Placement XClient::placed(unsigned long window) {
  Display* d = dpy(display_);
  XWindowAttributes a{};
  Window child;
  Placement p;
  // The attributes give a place relative to the parent, which may be a frame, so the window's
  // corner is translated to the root. If either request fails, the size stays at its default.
  if (XGetWindowAttributes(d, window, &a) &&
      XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &p.x, &p.y, &child)) {
    p.width = a.width;
    p.height = a.height;
  }
  return p;
}

Placement XClient::framed(unsigned long window) {
  Display* d = dpy(display_);
  Window top = window;
  // Climbs from parent to parent until the next one is the root, which leaves the outermost frame,
  // or the window itself when it has none. The bound keeps the climb finite.
  for (int depth = 0; depth < 16; ++depth) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, top, &root, &parent, &children, &count)) break;
    if (children != nullptr) XFree(children);
    if (parent == root) break;
    top = parent;
  }
  XWindowAttributes a{};
  Placement p;
  // The size X reports leaves the border out, though the place is the border's outer corner: 640
  // wide with a border of 2 takes up 644.
  if (XGetWindowAttributes(d, top, &a)) p = {a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
  return p;
}

// The items are the action (1 adds the state, 0 removes it), the state, no second state, and who
// asks. This is only a request: nothing here waits for the change, and without a window manager
// nobody acts on it.
void XClient::askFullScreen(unsigned long window, bool on) {
  Display* d = dpy(display_);
  // Sent to the root, where the window manager listens; the last item says
  // a pager asks it, as for the player.
  sendMessage(d, window, DefaultRootWindow(d), "_NET_WM_STATE",
              {on ? 1 : 0, static_cast<long>(XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False)), 0, 2});
}

int XClient::shownWindows() {
  Display* d = dpy(display_);
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  int shown = 0;
  // Only the root's direct children are counted, so a framed window counts once, through its
  // frame.
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable) ++shown;
    }
  if (children != nullptr) XFree(children);
  return shown;
}

std::string XClient::title(unsigned long window) {
  Display* d = dpy(display_);
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string out;
  // 1024 units of four bytes allow a title of 4096 bytes. A name stored under a type other than
  // UTF8_STRING comes back with no items, so the title is empty.
  if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success &&
      data != nullptr)
    out.assign(reinterpret_cast<char*>(data), count);
  if (data != nullptr) XFree(data);
  return out;
}

bool XClient::hasIcon(unsigned long window, int size) {
  std::vector<unsigned long> icon = cardinals(dpy(display_), window, "_NET_WM_ICON");
  // The property holds width, height and then one item for each pixel, so size 32 needs 2 + 1024 =
  // 1026 items. Further icons may follow; only the first is checked. The length test comes first,
  // so that items 0 and 1 exist when they are read.
  return icon.size() >= 2 + static_cast<size_t>(size * size) && icon[0] == static_cast<unsigned long>(size) &&
         icon[1] == static_cast<unsigned long>(size);
}

Picture XClient::capture(unsigned long window) { return captureXWindow(display_, window); }

void XClient::close(unsigned long window) {
  Display* d = dpy(display_);
  // Asks the program to close its window, as a title bar's button does; the connection is not cut,
  // so the program can end in its own way.
  sendMessage(d, window, window, "WM_PROTOCOLS", {static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False)), CurrentTime});
}

// The focus is waited for before the keys are sent, or they could reach another window. The keys
// go into the command unquoted, so "Up Return" is two keys pressed one after the other.
bool XClient::press(unsigned long window, const std::string& keys) {
  return run("xdotool windowfocus --sync " + std::to_string(window) + " key --delay 20 " + keys);
}

bool XClient::pointerShown() {
  Display* d = static_cast<Display*>(display_);
  XFixesCursorImage* image = XFixesGetCursorImage(d);
  // When the server gives no image, the pointer counts as shown, so a failed query cannot pass for
  // a hidden pointer.
  if (image == nullptr) return true;
  bool shown = false;
  // The top byte of each 32-bit pixel is its opacity; a single pixel that is not fully transparent
  // is enough.
  for (int i = 0; i < image->width * image->height && !shown; ++i) shown = (image->pixels[i] >> 24) != 0;
  XFree(image);
  return shown;
}

bool XClient::run(const std::string& command) {
  // The variable is set for this one command and the process's own DISPLAY stays as it was.
  // Without a name the command inherits it.
  const std::string on = name_.empty() ? "" : "DISPLAY='" + name_ + "' ";
  return std::system((on + command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string missingKeyboardTools() {
  std::string missing;
  // The result is empty when both are found and "xdotool, setxkbmap" when neither is, ready for a
  // message.
  for (const char* tool : {"xdotool", "setxkbmap"})
    if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0)
      missing += (missing.empty() ? "" : ", ") + std::string(tool);
  return missing;
}

}  // namespace zav::test
