// SPDX-License-Identifier: GPL-3.0-or-later
// After each matchday: players whose contract has run out are kept on a new
// contract or released onto the transfer list.
#pragma once

#include "game/shell/game.h"

namespace zav {

void reviewExpiredContracts(Game& g);

}  // namespace zav
