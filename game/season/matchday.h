// One week of the game from the "αΓώνας" item: in a cup week the first press
// plays the cup round, the next one the league matchday; a league matchday
// plays the user's match live, settles and shows the rest of the round, books
// the week's money, examines the squad, tests the manager's survival and moves
// the calendar on.
#pragma once

#include "game/shell/game.h"

namespace zav {

// The menu item: refusals first (no game: tone; an absent starter: a message
// box), then the cup round or the league matchday of this week.
void playMatchday(Game& g);

// The league matchday, every step in its fixed order; ends on the main screen.
void playLeagueMatchday(Game& g);

}  // namespace zav
