#include "game/stats/top_scorers.h"

namespace zav {

void showTopScorers(Game& g) {}

}  // namespace zav
