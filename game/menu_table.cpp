// The table of what each menu item runs: its refusal test, the screen it
// opens and what the menu loop does with the main screen around it. A new
// screen is one file in its subsystem and one row here.
#include "game/menu_table.h"

#include "game/files/history.h"
#include "game/files/load_game.h"
#include "game/season/new_game.h"
#include "game/files/rename.h"
#include "game/files/save_game.h"
#include "game/finance/accounts_page.h"
#include "game/finance/loans.h"
#include "game/finance/shares.h"
#include "game/finance/stadium.h"
#include "game/gambling/horse_race.h"
#include "game/gambling/pools_coupon.h"
#include "game/season/matchday.h"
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

bool never(const GameState&) { return false; }
bool inGame(const GameState& st) { return st.gameInProgress(); }
bool noGame(const GameState& st) { return !st.gameInProgress(); }

void exitItem(Game& g) { exitGame(g); }

const DispatchEntry kDispatch[] = {
    {1, inGame, [](Game& g) { renameInBaseData(g, kRenamePlayers); }, Around::none},
    {2, inGame, [](Game& g) { renameInBaseData(g, kRenameClubs); }, Around::none},
    {4, noGame, [](Game& g) { saveGame(g, 0); }, Around::none},
    {5, never, loadGame, Around::none},
    {6, never, startNewGame, Around::page2Before},
    {8, never, exitItem, Around::none},
    {9, [](const GameState& st) { return noGame(st) || st.poolsPlayedThisWeek == 1; }, fillPoolsCoupon, Around::page2},
    {10, [](const GameState& st) { return noGame(st) || st.racePlayedThisWeek == 1; }, runHorseRace, Around::page2},
    {11, [](const GameState& st) { return noGame(st) || st.betPlacedThisWeek == 1; },
     [](Game& g) { showOpponent(g, kBetItem); }, Around::none},
    {12, [](const GameState& st) { return st.matchday < 2; }, showStandings, Around::none},
    {13, [](const GameState& st) { return st.matchday < 2; }, showTopScorers, Around::none},
    {15, [](const GameState& st) { return noGame(st) || st.year < 2; }, showHistory, Around::none},
    {17, noGame, showSeasonResults, Around::none},
    {18, noGame, showBestAndWorst, Around::none},
    {19, noGame, showShares, Around::clearBox, 3, 10, 12, 43},
    {20, noGame, showStadium, Around::clearBox, 4, 3, 19, 31},
    {21, noGame, showLoans, Around::clearBox, 5, 2, 15, 30},
    {22, transferMarketRefused, openTransferMarket, Around::none},
    {23, lastStatementRefused, showLastStatement, Around::none},
    {24, [](const GameState& st) { return squadScreenRefused(st, SquadScreenMode::lineUp); },
     [](Game& g) { openSquadScreen(g, SquadScreenMode::lineUp); }, Around::none},
    {25, noGame, showAbsences, Around::none},
    {26, [](const GameState& st) { return squadScreenRefused(st, SquadScreenMode::renewContract); },
     [](Game& g) { openSquadScreen(g, SquadScreenMode::renewContract); }, Around::none},
    {28, [](const GameState& st) { return squadScreenRefused(st, SquadScreenMode::sellPlayer); },
     [](Game& g) { openSquadScreen(g, SquadScreenMode::sellPlayer); }, Around::none},
    {29, noGame, showFixtures, Around::none},
    {30, noGame, [](Game& g) { showOpponent(g, kOpponentItem); }, Around::none},
    {32, noGame, playMatchday, Around::mainScreen},
};

}  // namespace

MenuTable gameMenu() { return kDispatch; }

bool itemRefused(const GameState& st, int item) { return itemRefused(gameMenu(), st, item); }

void dispatchMenuItem(Game& g, int item) { dispatchMenuItem(g, gameMenu(), item); }

void runMainMenu(Game& g) { runMainMenu(g, gameMenu()); }

}  // namespace zav
