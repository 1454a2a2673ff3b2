// SPDX-License-Identifier: GPL-3.0-or-later
// The window's guard against one harmless X error. SDL wakes its own wait
// for events by sending an event to the window over a second connection to
// the X server; the one sent as the window closes can reach the server after
// the window is gone. The server then answers BadWindow, which SDL reads
// only as it closes that connection, and the X library's default handler
// would end the program there (status 1, its message on standard error)
// instead of the clean end the close asked for.
#pragma once

namespace platform {

// Installed before SDL opens the display, so that SDL's own handler passes
// errors on to it and SDL puts it back as it closes its connections; taken
// away again once SDL is gone. Other errors go on to the handler that was
// in place (the default: the message and status 1). Does nothing where the
// X library is not there.
class SentToGoneWindows {
 public:
  SentToGoneWindows();
  ~SentToGoneWindows();
  SentToGoneWindows(const SentToGoneWindows&) = delete;
  SentToGoneWindows& operator=(const SentToGoneWindows&) = delete;

 private:
  void* library_ = nullptr;
};

}  // namespace platform
