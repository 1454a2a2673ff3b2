// SPDX-License-Identifier: GPL-3.0-or-later
// The world of one run in its parts, each with the folder that owns its
// rules: the clubs, the squads, the season, the cup, the club's books and
// ground, the gambling, the bet, the manager and his next match; and the
// records they are made of.
#pragma once

#include <optional>

#include "game/shell/array1.h"
#include "game/shell/text.h"

namespace zav {

constexpr int kClubs = 54;
constexpr int kDivisionSize = 18;
constexpr int kPlayerRecords = 1440;
constexpr int kClubPlayers = 1080;  // records 1081..1440 are never used
constexpr int kBlockSize = 20;
constexpr int kMatchdays = 34;
constexpr int kFixtureRows = 459;
constexpr int kRoundMatches = 27;
constexpr int kCupTies = 22;
constexpr int kTransferEntries = 20;
constexpr int kCouponLines = 13;
constexpr int kHorses = 10;
constexpr int kNameWidth = 15;    // club names
constexpr int kPlayerWidth = 14;  // player surnames
constexpr int kKeyWidth = 8;      // club keys
constexpr int kBestAbility = 10;  // a player's ability is 0..10
constexpr int kLowestBetOdds = 4;  // the odds on the user's match: 4 + a whole draw 0..9
constexpr int kBetOddsDrawn = 10;
constexpr int kFastestSpeed = 1;  // matchSpeed / 10 seconds per live match minute
constexpr int kSlowestSpeed = 50;

struct Player {
  Text name = Text(kPlayerWidth, ' ');  // all spaces = empty slot
  Text position = " ";                  // one letter, never compared
  int ability = 0;
  int stamina = 0;
  int goals = 0;
  int cards = 0;
  int experience = 0;
  int contract = 0;
  int absence = 0;
  int abilityProgress = 0;

  bool empty() const { return name.find_first_not_of(' ') == Text::npos; }
  // Attributes 1..8 in stored order (ability .. abilityProgress).
  int& attribute(int i);
  int attribute(int i) const { return const_cast<Player*>(this)->attribute(i); }
  bool operator==(const Player&) const = default;
};

struct Club {
  Text name = Text(kNameWidth, ' ');
  int homeWins = 0, homeDraws = 0, homeLosses = 0;
  int awayWins = 0, awayDraws = 0, awayLosses = 0;
  int goalsFor = 0, goalsAgainst = 0, points = 0;

  // Counters 1..9 in stored order (homeWins .. points), also the columns of
  // the standings.
  int& counter(int i);
  int counter(int i) const { return const_cast<Club*>(this)->counter(i); }
  bool operator==(const Club&) const = default;
};
constexpr int kCounterGoalsFor = 7;
constexpr int kCounterPoints = 9;

// Which side of the user's current match his club is on; none before the
// first match (or opponent view) of a run set one up.
enum class Venue { none, home, away };

struct TransferEntry {
  Text surname;   // the empty text for an empty entry
  Text position;  // one letter
  bool operator==(const TransferEntry&) const = default;
};

// The columns of `GameState::seasonRecord`, one row per matchday of the
// user's club.
constexpr int kRecordHost = 1;     // the home club's slot where the user plays away, else 0
constexpr int kRecordVisitor = 2;  // the away club's slot where the user plays at home, else 0
constexpr int kRecordHomeGoals = 3;
constexpr int kRecordAwayGoals = 4;
constexpr int kRecordCrowd = 5;  // the attendance of the match played

// The columns of `GameState::cupTies`, one row per tie of the round.
constexpr int kTieHome = 1;  // the clubs by number
constexpr int kTieAway = 2;
constexpr int kTieHomeGoals = 3;
constexpr int kTieAwayGoals = 4;
constexpr int kTieBye = 5;  // a list of its own: row m holds the first round's m-th club with a bye

// The items of the week's statement, `GameState::accounts`, in the order of
// the income and expenses page: the income first, then the expenses.
enum StatementItem : int {
  kInPlayerSale = 1,
  kInShareSale,
  kInLoan,
  kInPools,  // the coupon's prize
  kInRace,   // the horse race's winnings
  kInBet,    // the match bet's winnings
  kInGate,
  kOutPlayerPurchase,
  kOutSharePurchase,
  kOutLoanInstalment,
  kOutPoolsCoupon,
  kOutRaceStake,
  kOutBetStake,
  kOutStadium,  // the stadium's works
  kOutContracts,
  kOutWages,
};
constexpr int kFirstExpense = kOutPlayerPurchase;
constexpr int kStatementItems = kOutWages;

// The world: what a game keeps from one matchday to the next, the save holds
// and a recorded game checks (game/files/saved_world.h describes each value
// once). It comes in parts, each a type that names its owner: the folder whose
// rules change it. Every other folder reads a part, and changes it only
// through its owner's rules, except where the part says so. A whole world
// comes in through two doors that set every part: the new game
// (game/season/new_game) and the load (game/files/load_game).

// The 54 clubs and the three divisions. Owner: game/season/ (the new game
// places the clubs, the season set-up clears their counters and keys, the
// season end moves them between the divisions); the results of a round are
// booked into the counters by the rule that plays the round
// (game/match/background_results, run by the matchday).
struct Clubs {
  Clubs();
  Array1<Club, kClubs> clubs;
  Table1<Text, kDivisionSize, 3> slotNames;  // (slot, division), 15 chars: the division view of `clubs`
  Table1<Text, kDivisionSize, 3> slotKeys;   // (slot, division), 8 chars
  Array1<Text, kClubs> clubKeys;             // 8 chars each
  bool operator==(const Clubs&) const = default;

  // Rebuilds slotNames from clubs (the division view always agrees).
  void syncSlotNamesFromClubs();
  // Rebuilds clubs[].name from slotNames.
  void syncClubsFromSlotNames();
};

// The players of the 54 clubs' blocks, the transfer list and the user's
// squad. Owner: game/team/ (the line-up, the sales, the purchases, the
// contracts the squad screen renews); the week's play changes the players'
// form and counts (game/match/: the live match, the weekly development, the
// squad check), the season moves whole blocks and closes up a squad
// (game/season/: the season end, expired contracts, a new job).
struct Squads {
  Array1<Player, kPlayerRecords> players;
  Array1<TransferEntry, kTransferEntries> transferList;
  int squadSize = 0;       // players in the user's block, 0..20
  int boughtThisWeek = 0;  // a player was bought this week (cleared by the league matchday)
  bool operator==(const Squads&) const = default;
};

// The season: its fixture list and where it stands, and the user's record of
// it. Owner: game/season/ (the set-up reads the fixtures through
// game/files/base_data, the matchday moves the calendar and fills the record).
struct Season {
  Table1<int, kFixtureRows, 2> fixtures;       // (row, 1 home slot / 2 away slot)
  Table1<double, kMatchdays, 5> seasonRecord;  // (matchday, kRecord… column) of the user's club
  int year = 0;
  int matchday = 0;  // the next to play, 1..34
  int roundRow = 0;  // the first fixture row of the current round
  bool operator==(const Season&) const = default;
};

// The cup. Owner: game/match/ (the first round's draw at the season set-up,
// the rounds); the league matchday clears its week's flag.
struct Cup {
  Table1<int, kCupTies, 5> cupTies;  // (tie, kTie… column)
  Text cupHolder;                    // this season's winner; empty until the final
  int cupPlayedThisWeek = 0;
  bool operator==(const Cup&) const = default;
};

// The club's accounts: the cash, the week's statement, the loan and the
// shares. The cash and the statement change only through the club's books
// (game/shell/books.h), one function for each kind of booking, whichever
// folder's rule books the money; the loan and the shares are game/finance/'s.
struct Books {
  double cash = 0;
  Array1<double, kStatementItems> accounts{};  // the week's statement, by StatementItem
  double loanInstalment = 0;
  int instalmentsLeft = 0;
  int instalmentPaidThisWeek = 0;
  double sharePrice = 0;
  double sharesHeld = 0;
  int accountPageStale = 0;  // a game was loaded since the last matchday: no statement to show
  bool operator==(const Books&) const = default;
};

// The club's ground. Owner: game/finance/ (the stadium screen, a bare ground
// for a new club); the season's mid-season check reads it. The stadium's
// nine entries are made from it where they are drawn or saved
// (game/finance/stadium.h).
struct Ground {
  Ground();
  Text surface;                // the fittings by their names as the stadium shows them, 11 chars
  Text scoreboard;             // all blanks: none
  int floodlights = 0;         // 0..4
  long long groundPlaces = 0;  // the capacity
  long long seats = 0;         // places with a seat
  long long coveredPlaces = 0; // places under the roof
  int ticketLine = 0;          // the stadium's ticket entry: the price last typed there
  int ticketPrice = 0;         // what a ticket costs at the gate
  bool operator==(const Ground&) const = default;
};

// The pools coupon and the horses. Owner: game/gambling/; the league
// matchday settles the coupon (game/season/pools_settlement) and clears the
// week's flags.
struct Gambling {
  Gambling();
  Array1<Text, kCouponLines> poolsCoupon;  // 3 chars each
  int poolsPlayedThisWeek = 0;
  Array1<Text, kHorses> horseNames;  // 12 chars each
  int racePlayedThisWeek = 0;
  bool operator==(const Gambling&) const = default;
};

// The bet on the user's next match. Owner: game/team/ (the opponent view
// takes the stake, the odds are drawn by its rule); the week's rules pay it
// (game/season/weekly_finances) and clear its flag.
struct MatchBet {
  int betOdds = 0;
  int betPlacedThisWeek = 0;
  bool operator==(const MatchBet&) const = default;
};

// The manager, his club and his game. Owner: game/season/ (the new game, the
// season end's moves, the review of his contract, the points refreshed after
// every matchday). His club is known by its number: whatever moves it sets
// his division, slot and block together.
struct Manager {
  Manager();
  Text saveSlot;  // "0".."9"; empty while no game is in progress
  Text teamName;  // 15 chars
  int division = 0;
  int userSlot = 0;
  int userFirstPlayer = 0;
  int managerContractYears = 0;
  int userPoints = 0;
  bool operator==(const Manager&) const = default;

  bool gameInProgress() const { return !saveSlot.empty(); }
};

// The user's next (or last) match and how fast it is shown. Owner:
// game/match/ (the cup round sets the match up, the match screen's keys the
// speed); the league matchday and the opponent view set up the league's.
struct NextMatch {
  Venue venue = Venue::none;
  Text opponentName;
  int opponentFirstPlayer = 0;
  int matchSpeed = 0;  // kFastestSpeed..kSlowestSpeed
  bool operator==(const NextMatch&) const = default;
};

// The game's whole state: the world's parts.
struct GameState : Clubs, Squads, Season, Cup, Books, Ground, Gambling, MatchBet, Manager, NextMatch {
  bool operator==(const GameState&) const = default;

  // Position (1..54) of a division slot.
  static int positionOf(int slot, int division) { return slot + kDivisionSize * (division - 1); }
  // First player record of a club position.
  static int firstPlayerOfPosition(int position) { return kBlockSize * position - 19; }
  int userPosition() const { return positionOf(userSlot, division); }
};

// The user's match in his division's nine rows of the current round: the
// home and away slots, and whether the user is the home side; none when no
// row holds his club (the tables disagree).
struct UserFixture {
  int home = 0, away = 0;
  bool atHome = true;
};
std::optional<UserFixture> userFixture(const GameState& st);

// Numeric value of a club key text (leading and trailing spaces ignored).
int firstPlayerOf(std::string_view clubKey);
// The key text of a club position: sign blank, digits of 20k - 19, blanks to 8.
Text clubKeyOf(int position);

}  // namespace zav
