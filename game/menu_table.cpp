// SPDX-License-Identifier: GPL-3.0-or-later
// The game's six menus, one row per item: its name, its label at the box's
// inner width, the Latin hotkey and the label's letter shown in white, its
// refusal test, the screen it opens and what the menu loop does with the main
// screen around it. A new screen is one file in its subsystem and one row
// here; the menu loop sizes the box to its rows.
#include "game/menu_table.h"

#include "game/files/history.h"
#include "game/files/load_game.h"
#include "game/files/rename.h"
#include "game/files/save_game.h"
#include "game/finance/accounts_page.h"
#include "game/finance/loans.h"
#include "game/finance/shares.h"
#include "game/finance/stadium.h"
#include "game/gambling/horse_race.h"
#include "game/gambling/pools_coupon.h"
#include "game/season/matchday.h"
#include "game/season/new_game.h"
#include "game/shell/main_screen.h"
#include "game/stats/best_worst.h"
#include "game/stats/fixtures.h"
#include "game/stats/season_results.h"
#include "game/stats/standings.h"
#include "game/stats/top_scorers.h"
#include "game/team/absences.h"
#include "game/team/opponent.h"
#include "game/team/squad_screen.h"
#include "game/team/transfer_market.h"

namespace zav {
namespace {

// These tests answer whether an item is refused, so true blocks it and the names read backwards in
// the rows: inGame on the rename rows means they work only while no game is running. never leaves
// an item open at all times.
bool never(const GameState&) { return false; }
bool inGame(const GameState& st) { return st.gameInProgress(); }
bool noGame(const GameState& st) { return !st.gameInProgress(); }
// A new game starts at matchday 1 and the number moves on only after a league matchday, so 1 means
// there are no results yet and 2 is the first value that lets the tables be shown.
bool noMatchdayPlayed(const GameState& st) { return st.matchday < 2; }

void exitItem(Game& g) { exitGame(g); }

using enum MenuItem;

// The number after the hotkey counts characters from 0 to the highlighted letter: 1 in "αΛλαγή" is
// the Λ that goes with 'L'. Labels are padded or cut to one width per menu, 17 characters here,
// and a hotkey must not repeat within its menu. The enumerators brought in above hide functions of
// the same name, which is why saveGame and loadGame are called with zav:: in front.
constexpr MenuRow kExitMenu[] = {
    {renamePlayers, "Αλλαγή ονόματος  ", 'A', 0, inGame, [](Game& g) { renameInBaseData(g, kRenamePlayers); },
     Around::none},
    {renameClubs, "αΛλαγή ομάδας    ", 'L', 1, inGame, [](Game& g) { renameInBaseData(g, kRenameClubs); },
     Around::none},
    separatorRow(),
    {saveGame, "Σώσιμο παιχνιδιού", 'S', 0, noGame, [](Game& g) { zav::saveGame(g); }, Around::none},
    {loadGame, "Φόρτωμα παιχνιδι.", 'F', 0, never, zav::loadGame, Around::none},
    {newGame, "Νέο   παιχνίδι   ", 'N', 0, never, startNewGame, Around::page2Before},
    separatorRow(),
    {exit, "Εξοδος           ", 'E', 0, never, exitItem, Around::none},
};

// Each game is open once a week: its flag at 1 refuses it until playLeagueMatchday clears the
// flags. A cup round does not clear them, so playing one in between opens nothing again.
constexpr MenuRow kGamblingMenu[] = {
    {pools, "Προ-Πο    ", 'P', 0, [](const GameState& st) { return noGame(st) || st.poolsPlayedThisWeek == 1; },
     fillPoolsCoupon, Around::page2},
    {horseRace, "Ιππόδρομος", 'I', 0, [](const GameState& st) { return noGame(st) || st.racePlayedThisWeek == 1; },
     [](Game& g) { runHorseRace(g); }, Around::page2},
    {bet, "πΟντάρισμα", 'O', 1, [](const GameState& st) { return noGame(st) || st.betPlacedThisWeek == 1; },
     [](Game& g) { showOpponent(g, OpponentView::bet); }, Around::none},
};

// History needs year 2 because a new game begins in year 1 with no finished season behind it. The
// last two rows ask only for a game in progress, so they open on matchday 1 already.
constexpr MenuRow kStatisticsMenu[] = {
    {standings, "Βαθμολογία  ", 'B', 0, noMatchdayPlayed, [](Game& g) { showStandings(g, StatsShownBy::menu); },
     Around::none},
    {topScorers, "Hiscorers   ", 'H', 0, noMatchdayPlayed, [](Game& g) { showTopScorers(g, StatsShownBy::menu); },
     Around::none},
    separatorRow(),
    {history, "Iστορία     ", 'I', 0, [](const GameState& st) { return noGame(st) || st.year < 2; }, showHistory,
     Around::none},
    separatorRow(),
    {seasonResults, "Αποτελέσματα", 'A', 0, noGame, showSeasonResults, Around::none},
    {bestAndWorst, "Καλύτεροι   ", 'K', 0, noGame, showBestAndWorst, Around::none},
};

// Only the rows marked clearBox carry the four extra numbers; the others leave them at their
// defaults.
constexpr MenuRow kInvestmentsMenu[] = {
    {shares, "Μετοχές      ", 'M', 0, noGame, showShares, Around::clearBox, {3, 10, 12, 43}},
    {stadium, "Γήπεδο       ", 'G', 0, noGame, showStadium, Around::clearBox, {4, 3, 19, 31}},
    {loans, "Δάνειο       ", 'D', 0, noGame, showLoans, Around::clearBox, {5, 2, 15, 30}},
    {buyPlayer, "Αγορά Παίκτη ", 'A', 0, transferMarketRefused, showTransferMarket, Around::page2},
    {accounts, "Εσοδα / Έξοδα", 'E', 0, lastStatementRefused, showLastStatement, Around::none},
};

// A row hands the same mode to its refusal test and to its screen. Change both together, or the
// menu judges one mode and opens another.
constexpr MenuRow kTeamMenu[] = {
    {lineUp, "Αλλαγή Παίκτη", 'A', 0,
     [](const GameState& st) { return squadScreenRefused(st, SquadScreenMode::lineUp); },
     [](Game& g) { showSquadScreen(g, SquadScreenMode::lineUp); }, Around::page2},
    {absences, "απΟύσιες     ", 'O', 2, noGame, showAbsences, Around::none},
    {contracts, "Συμβόλαια    ", 'S', 0,
     [](const GameState& st) { return squadScreenRefused(st, SquadScreenMode::renewContract); },
     [](Game& g) { showSquadScreen(g, SquadScreenMode::renewContract); }, Around::page2},
    separatorRow(),
    {sellPlayer, "Πώληση Παίκτη", 'P', 0,
     [](const GameState& st) { return squadScreenRefused(st, SquadScreenMode::sellPlayer); },
     [](Game& g) { showSquadScreen(g, SquadScreenMode::sellPlayer); }, Around::page2},
};

// The match row tests only for a game in progress. An absent starter is refused later, inside
// playMatchday, which explains itself in a message box.
constexpr MenuRow kMatchMenu[] = {
    {fixtures, "Αγωνιστική", 'A', 0, noGame, showFixtures, Around::none},
    {opponent, "αΝτίπαλος ", 'N', 1, noGame, [](Game& g) { showOpponent(g, OpponentView::opponent); }, Around::none},
    separatorRow(),
    {matchday, "αΓώνας    ", 'G', 1, noGame, playMatchday, Around::mainScreen},
};

// The order follows MenuItem, from left to right on the bar; separators have no item of their own.
constexpr Menu kMenus[] = {
    {" Εξοδος ", 2, 1, kExitMenu},
    {" Τζόγος ", 14, 12, kGamblingMenu},
    {" Στατιστικά ", 26, 25, kStatisticsMenu},
    {" Επενδύσεις ", 42, 41, kInvestmentsMenu},
    {" Ομάδα ", 58, 54, kTeamMenu},
    {" Αγώνας ", 69, 67, kMatchMenu},
};

}  // namespace

// The tables have static storage, so they outlive every caller of this function.
MenuTable gameMenu() { return kMenus; }

// The extra table argument selects the general overload from the menu shell, so this is no
// recursion; the two functions below work the same way.
bool itemRefused(const GameState& st, MenuItem item) { return itemRefused(gameMenu(), st, item); }

void dispatchMenuItem(Game& g, MenuItem item) { dispatchMenuItem(g, gameMenu(), item); }

// Declared noreturn, so the overload it calls must not come back either: the program ends from
// inside the menu loop.
void runMainMenu(Game& g) { runMainMenu(g, gameMenu()); }

}  // namespace zav
