// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as text: what a screen reader reads, what the window puts on
// the clipboard for a bug report or a forum post, and what the tests compare.
#pragma once

#include <string>

#include "platform/console.h"

namespace platform {

// The 25 rows of `page` as Unicode text (UTF-8): each CP737 code read as the
// game's own letters, box lines and symbols (code 0 a space), each row's
// trailing spaces kept, the rows joined by line feeds.
std::string screenText(const Page& page);

}  // namespace platform
