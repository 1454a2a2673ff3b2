// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/x_errors.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

SetErrorHandler gSetHandler = nullptr;
ErrorHandler gPrevious = nullptr;

// An event sent to a window that no longer exists reaches nobody, and that
// is all: nothing is lost and nothing is left half done.
int onXError(Display* d, XErrorEvent* e) {
  if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
  return gPrevious != nullptr ? gPrevious(d, e) : 0;
}

}  // namespace

SentToGoneWindows::SentToGoneWindows() {
  // The X library SDL's X11 driver uses, reached through SDL's loader: the
  // game itself is not linked with it, and under Wayland it may be absent.
  library_ = SDL_LoadObject("libX11.so.6");
  if (library_ == nullptr) return;
  gSetHandler = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(library_, "XSetErrorHandler"));
  if (gSetHandler == nullptr) {
    SDL_UnloadObject(library_);
    library_ = nullptr;
    return;
  }
  gPrevious = gSetHandler(onXError);
}

SentToGoneWindows::~SentToGoneWindows() {
  if (library_ == nullptr) return;
  gSetHandler(gPrevious);
  gPrevious = nullptr;
  gSetHandler = nullptr;
  SDL_UnloadObject(library_);
}

}  // namespace platform
