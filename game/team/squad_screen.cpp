#include "game/team/squad_screen.h"

namespace zav {

void openSquadScreen(Game& g, SquadScreenMode mode) { showSquadScreen(g, mode); }

void showSquadScreen(Game& g, SquadScreenMode mode) {}

}  // namespace zav
