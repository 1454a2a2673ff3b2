// SPDX-License-Identifier: GPL-3.0-or-later
// Selling a player of the user's squad to a club drawn at random.
#pragma once

#include "game/shell/game.h"

namespace zav {

// Offers squad position `position` to a random club; true when the sale was
// made (the squad screen then ends). With no free row on the transfer list
// for the buyer's thirteenth player, the refusal tone and nothing drawn.
bool offerPlayerForSale(Game& g, int position);

// What a club offers (or asks) for a player, in millions: ability × 30 plus a
// whole draw 1..9.
int playerPrice(int ability, Random& rng);

}  // namespace zav
