#include "game/season/season_end.h"

namespace zav {

void runSeasonEnd(Game& g) {}

}  // namespace zav
