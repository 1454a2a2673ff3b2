#include "game/season/expired_contracts.h"

namespace zav {

void reviewExpiredContracts(Game& g) {}

}  // namespace zav
