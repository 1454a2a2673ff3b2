#include "game/season/manager_fate.h"

namespace zav {

void reviewManagerContract(Game& g) {}

void showGameOver(Game& g, GameOverKind kind) { throw ProgramEnd{0, ""}; }

}  // namespace zav
