#include "game/stats/best_worst.h"

namespace zav {

void showBestAndWorst(Game& g) {}

}  // namespace zav
