// SPDX-License-Identifier: GPL-3.0-or-later
// The whole world of one run: clubs, players, fixtures, cup, money, gambling,
// the statistics work tables and the scalars of the current game. Every
// screen reads and writes it directly.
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

struct GameState {
  GameState();

  // Clubs and players.
  Array1<Club, kClubs> clubs;
  Table1<Text, kDivisionSize, 3> slotNames;  // (slot, division), 15 chars
  Table1<Text, kDivisionSize, 3> slotKeys;   // (slot, division), 8 chars
  Array1<Text, kClubs> clubKeys;             // 8 chars each
  Array1<Player, kPlayerRecords> players;
  Array1<TransferEntry, kTransferEntries> transferList;

  // Fixtures and results.
  Table1<int, kFixtureRows, 2> fixtures;      // (row, 1 home slot / 2 away slot)
  Table1<int, kRoundMatches, 2> roundScores;  // goals of the matchday just played
  Array1<int, 2> liveScore{};
  Table1<double, kMatchdays, 5> seasonRecord;  // (matchday, kRecord… column) of the user's club
  Array1<Text, kMatchdays> seasonRecordLines;

  // Cup.
  Table1<int, kCupTies, 5> cupTies;  // (tie, kTie… column)
  Array1<int, kClubs> cupDrawn{};
  Array1<int, 7> cupRoundTies{};
  Text cupHolder;

  // Money and investments.
  double cash = 0;
  Array1<double, kStatementItems> accounts{};  // by StatementItem
  double loanInstalment = 0;
  int instalmentsLeft = 0;
  int instalmentPaidThisWeek = 0;
  double sharePrice = 0;
  double sharesHeld = 0;
  int ticketPrice = 0;
  double attendance = 0;
  Array1<Text, 9> stadiumCells;  // 11 chars each; entry 5 is held in groundPlaces
  long long groundPlaces = 0;    // the ground's capacity

  // Gambling.
  Array1<Text, kCouponLines> poolsCoupon;   // 3 chars each
  Array1<Text, kCouponLines> poolsResults;  // 1 char each
  int betOdds = 0;
  Array1<Text, kHorses> horseNames;      // 12 chars each

  // Screen work tables.
  Array1<Text, kBlockSize> absenceTexts;
  Table1<int, kPlayerRecords, 2> sortStack;

  // Scalars of the current game.
  Text saveSlot;  // "0".."9"; empty while no game is in progress
  Text teamName = Text(kNameWidth, ' ');
  int division = 0;
  int year = 0;
  int matchday = 0;
  int roundRow = 0;
  int userSlot = 0;
  int userFirstPlayer = 0;
  int squadSize = 0;
  int managerContractYears = 0;
  int matchSpeed = 0;
  int cupPlayedThisWeek = 0;
  int boughtThisWeek = 0;
  int poolsPlayedThisWeek = 0;
  int racePlayedThisWeek = 0;
  int betPlacedThisWeek = 0;
  int userPoints = 0;
  int accountPageStale = 0;
  int lastError = 0;
  int opponentFirstPlayer = 0;
  Text opponentName;
  Venue venue = Venue::none;

  bool operator==(const GameState&) const = default;

  bool gameInProgress() const { return !saveSlot.empty(); }
  // Position (1..54) of a division slot.
  static int positionOf(int slot, int division) { return slot + kDivisionSize * (division - 1); }
  // First player record of a club position.
  static int firstPlayerOfPosition(int position) { return kBlockSize * position - 19; }
  int userPosition() const { return positionOf(userSlot, division); }
  // Rebuilds slotNames from clubs (the division view always agrees).
  void syncSlotNamesFromClubs();
  // Rebuilds clubs[].name from slotNames.
  void syncClubsFromSlotNames();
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
