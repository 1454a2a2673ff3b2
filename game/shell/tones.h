// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's short answers the screens give.
#pragma once

#include "game/shell/game.h"

namespace zav {

// 100 Hz for one clock tick: the answer of every item or key that cannot run
// now.
inline void refuseBeep(Game& g) { g.con.tone(platform::Console::kRefusalHz, platform::Console::kRefusalTicks); }

}  // namespace zav
