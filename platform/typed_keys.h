// SPDX-License-Identifier: GPL-3.0-or-later
// Characters typed on any keyboard as the game's keys: what the terminal and
// the window both receive as text (a Unicode code point) becomes one DOS key.
#pragma once

#include <optional>

#include "platform/keys.h"

namespace platform {

// The game's key for one typed character: Backspace (8 or 127) 8, a line end
// Enter, other ASCII as itself, anything else its code page 737 code (the
// polytonic forms of Greek letters taken as the monotonic ones, ΐ and ΰ as
// ϊ and ϋ); nothing for
// the zero character and for what the code page lacks.
std::optional<Key> characterKey(char32_t c);

}  // namespace platform
