#include "game/stats/season_results.h"

namespace zav {

void showSeasonResults(Game& g) {}

}  // namespace zav
