#include "game/season/pools_settlement.h"

namespace zav {

// No coupon can be filled in yet, so there is nothing to settle. The coupon's
// check against `roundScores` rows 1-13 and its payout go here.
void settlePools(Game& g) {}

}  // namespace zav
