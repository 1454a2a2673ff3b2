#include "game/match/cup.h"

namespace zav {

void playCupRound(Game& g, const Text& round, int ties, int nextTies) {}

}  // namespace zav
