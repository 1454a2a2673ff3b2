// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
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
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1 << 20, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && format == 32) {
    auto* items = reinterpret_cast<unsigned long*>(data);
    out.assign(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return out;
}

}  // namespace

XClient::XClient() {
  XSetErrorHandler(ignoreError);
  display_ = XOpenDisplay(nullptr);
}

XClient::~XClient() {
  if (display_ != nullptr) XCloseDisplay(dpy(display_));
}

unsigned long XClient::windowOf(pid_t pid, double seconds) {
  Display* d = dpy(display_);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  do {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes a{};
        std::vector<unsigned long> owner = cardinals(d, children[i], "_NET_WM_PID");
        if (!owner.empty() && owner[0] == static_cast<unsigned long>(pid) && XGetWindowAttributes(d, children[i], &a) &&
            a.map_state == IsViewable)
          found = children[i];
      }
      if (children != nullptr) XFree(children);
    }
    if (found != 0) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return 0;
}

int XClient::shownWindows() {
  Display* d = dpy(display_);
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  int shown = 0;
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
  if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success &&
      data != nullptr)
    out.assign(reinterpret_cast<char*>(data), count);
  if (data != nullptr) XFree(data);
  return out;
}

bool XClient::hasIcon(unsigned long window, int size) {
  std::vector<unsigned long> icon = cardinals(dpy(display_), window, "_NET_WM_ICON");
  return icon.size() >= 2 + static_cast<size_t>(size * size) && icon[0] == static_cast<unsigned long>(size) &&
         icon[1] == static_cast<unsigned long>(size);
}

Picture XClient::capture(unsigned long window) { return captureXWindow(display_, window); }

void XClient::close(unsigned long window) {
  Display* d = dpy(display_);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window, False, NoEventMask, &e);
  XSync(d, False);
}

bool XClient::press(unsigned long window, const std::string& keys) {
  const std::string id = std::to_string(window);
  return std::system(("xdotool windowfocus --sync " + id + " key --delay 20 " + keys + " >/dev/null 2>&1").c_str()) ==
         0;
}

std::string missingKeyboardTools() {
  std::string missing;
  for (const char* tool : {"xdotool", "setxkbmap"})
    if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0)
      missing += (missing.empty() ? "" : ", ") + std::string(tool);
  return missing;
}

}  // namespace zav::test
