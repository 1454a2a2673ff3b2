#include "game/stats/fixtures.h"

namespace zav {

void showFixtures(Game& g) {}

}  // namespace zav
