#include "game/season/matchday.h"

namespace zav {

void playMatchday(Game& g) {}
void playLeagueMatchday(Game& g) {}

}  // namespace zav
