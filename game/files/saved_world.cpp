// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/files/saved_world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "game/finance/loans.h"
#include "game/finance/shares.h"
#include "game/finance/stadium.h"
#include "game/shell/money.h"

namespace zav::saved {

bool Check::takes(double v) const {
  if (!(v >= low && v <= high)) return false;  // not a number is in no range
  return step == 0 || std::fmod(v - low, step) == 0;
}

namespace {

template <typename T>
constexpr Ref::Type typeOf() {
  if constexpr (std::is_same_v<T, int>) return Ref::Type::integer;
  if constexpr (std::is_same_v<T, long long>) return Ref::Type::count;
  if constexpr (std::is_same_v<T, double>) return Ref::Type::real;
  if constexpr (std::is_same_v<T, Text>) return Ref::Type::text;
  if constexpr (std::is_same_v<T, Venue>) return Ref::Type::venue;
}

template <typename F>
Ref refTo(F at) {
  using T = std::remove_reference_t<decltype(at(std::declval<GameState&>(), 1, 1))>;
  return {typeOf<T>(), [](GameState& w, int row, int column) -> void* { return &F{}(w, row, column); }};
}

// A value of the world, one of a table's by its row, or by its column, or a
// cell of a table.
template <auto M>
Ref value() {
  return refTo([](GameState& w, int, int) -> auto& { return w.*M; });
}
template <auto M>
Ref byRow() {
  return refTo([](GameState& w, int row, int) -> auto& { return (w.*M)[row]; });
}
template <auto M>
Ref byColumn() {
  return refTo([](GameState& w, int, int column) -> auto& { return (w.*M)[column]; });
}
template <auto M>
Ref cell() {
  return refTo([](GameState& w, int row, int column) -> auto& { return (w.*M)(row, column); });
}

// Where the files hold a value.
constexpr Place nowhere{};
// Record `record` + perRow × (row − 1) of a record file, at byte `at`
// (+ atPerColumn × (column − 1)).
constexpr Place record(int file, int record, int perRow, int at, int atPerColumn = 2) {
  return {file, record, perRow, 0, at, atPerColumn};
}
// metsav2's first line, item `item`.
constexpr Place item(int item) { return {kTextsFile, 1, 0, 0, item, 0}; }
// metsav2's line `line` + perRow × (row − 1) + perColumn × (column − 1), a
// line of one item.
constexpr Place line(int line, int perRow = 0, int perColumn = 0) { return {kTextsFile, line, perRow, perColumn, 1, 0}; }

// What a load takes.
constexpr Check any{};
constexpr Check between(double low, double high, int step = 0) { return {low, high, step, false}; }
constexpr Check flag = between(0, 1, 1);
constexpr Check money = between(kLeastMoney, kMostMoney);
constexpr Check nameText{.noLineEnd = true};
constexpr double kMostGoals = 32767;  // a 16-bit count, as the clubs' goal counters

const std::vector<Entry> kWorld = {
    // ---- The clubs (OMSAV): each club's name and nine counters, by position.
    {.name = "club",
     .rows = kClubs,
     .named = Rows::numbered,
     .fields = {{.ref = refTo([](GameState& w, int k, int) -> Text& { return w.clubs[k].name; }),
                 .form = Form::text, .place = record(kClubsFile, 1, 1, 0), .check = nameText, .width = kNameWidth},
                {.ref = refTo([](GameState& w, int k, int c) -> int& { return w.clubs[k].counter(c); }),
                 .form = Form::int16, .place = record(kClubsFile, 1, 1, kNameWidth), .columns = 9}}},
    // The club keys and the division view: not saved, made at the season set-up.
    {.name = "clubKey", .rows = kClubs, .named = Rows::numbered, .fields = {{.ref = byRow<&GameState::clubKeys>(), .shown = Shown::key}}},
    {.name = "slot",
     .rows = 3 * kDivisionSize,
     .named = Rows::divisionSlot,
     .fields = {{.ref = refTo([](GameState& w, int r, int) -> Text& {
                   return w.slotNames((r - 1) % kDivisionSize + 1, (r - 1) / kDivisionSize + 1);
                 })},
                {.ref = refTo([](GameState& w, int r, int) -> Text& {
                   return w.slotKeys((r - 1) % kDivisionSize + 1, (r - 1) / kDivisionSize + 1);
                 }),
                 .shown = Shown::key}}},

    // ---- The players (ONSAV): records 1..1080, then the transfer list.
    {.name = "player",
     .rows = kClubPlayers,
     .named = Rows::numbered,
     .fields = {{.ref = refTo([](GameState& w, int p, int) -> Text& { return w.players[p].name; }),
                 .form = Form::text, .place = record(kPlayersFile, 1, 1, 0), .check = nameText, .width = kPlayerWidth},
                {.ref = refTo([](GameState& w, int p, int) -> Text& { return w.players[p].position; }),
                 .form = Form::text, .place = record(kPlayersFile, 1, 1, kPlayerWidth), .width = 1},
                // The ability sets the prices clubs ask and offer (ability × 30
                // + 1..9 millions, in the price's three columns).
                {.ref = refTo([](GameState& w, int p, int c) -> int& { return w.players[p].attribute(c); }),
                 .form = Form::int16, .place = record(kPlayersFile, 1, 1, 15), .check = between(0, kBestAbility)},
                {.ref = refTo([](GameState& w, int p, int c) -> int& { return w.players[p].attribute(c); }),
                 .form = Form::int16, .place = record(kPlayersFile, 1, 1, 15), .column = 2, .columns = 7}}},
    {.name = "transfer",
     .rows = kTransferEntries,
     .named = Rows::numbered,
     .fields = {{.ref = refTo([](GameState& w, int e, int) -> Text& { return w.transferList[e].surname; }),
                 .form = Form::text, .place = record(kPlayersFile, kClubPlayers + 1, 1, 0), .check = nameText,
                 .shown = Shown::trimmed, .width = kPlayerWidth, .heldTrimmed = true},
                {.ref = refTo([](GameState& w, int e, int) -> Text& { return w.transferList[e].position; }),
                 .form = Form::text, .place = record(kPlayersFile, kClubPlayers + 1, 1, kPlayerWidth), .width = 1},
                // The attribute bytes of the record before (the last player's),
                // as the file has always held them.
                {.form = Form::recordBefore, .place = record(kPlayersFile, kClubPlayers + 1, 1, 15),
                 .shown = Shown::notShown, .width = 16}},
     .emptyWhenBlank = true},

    // ---- The season: the fixtures (kypsav after the cup), the user's record
    // (metsav2 lines 40..209, five a matchday).
    {.name = "fixture",
     .rows = kFixtureRows,
     .named = Rows::numbered,
     .fields = {{.ref = cell<&GameState::fixtures>(), .form = Form::int16, .place = record(kCupFile, 2 * kCupTies + 1, 1, 0),
                 .check = between(1, kDivisionSize), .columns = 2}}},
    {.name = "seasonRecord",
     .rows = kMatchdays,
     .named = Rows::numbered,
     .fields = {// The opponent's slot, on the side he plays; 0 on the user's own.
                {.ref = cell<&GameState::seasonRecord>(), .form = Form::real, .place = line(40, 5, 1),
                 .check = between(0, kDivisionSize, 1), .columns = 2},
                // Goals are added to the clubs' 16-bit counters.
                {.ref = cell<&GameState::seasonRecord>(), .form = Form::real, .place = line(40, 5, 1),
                 .check = between(0, kMostGoals), .column = kRecordHomeGoals, .columns = 2},
                // A home crowd is at most the places.
                {.ref = cell<&GameState::seasonRecord>(), .form = Form::real, .place = line(40, 5, 1),
                 .check = between(0, kMaxPlaces), .column = kRecordCrowd}}},

    // ---- The cup (kypsav): the ties' clubs, then their away goals and the
    // first round's byes; the home goals are not saved.
    {.name = "cupTie",
     .rows = kCupTies,
     .named = Rows::numbered,
     .fields = {{.ref = cell<&GameState::cupTies>(), .form = Form::int16, .place = record(kCupFile, 1, 1, 0, 0),
                 .check = between(1, kClubs), .column = kTieHome},
                {.ref = cell<&GameState::cupTies>(), .form = Form::int16, .place = record(kCupFile, 1, 1, 2, 0),
                 .check = between(1, kClubs), .column = kTieAway},
                {.ref = cell<&GameState::cupTies>(), .column = kTieHomeGoals},
                {.ref = cell<&GameState::cupTies>(), .form = Form::int16, .place = record(kCupFile, kCupTies + 1, 1, 0, 0),
                 .column = kTieAwayGoals},
                {.ref = cell<&GameState::cupTies>(), .form = Form::int16, .place = record(kCupFile, kCupTies + 1, 1, 2, 0),
                 .check = between(0, kClubs), .column = kTieBye}}},
    {.name = "cupHolder", .fields = {{.ref = value<&GameState::cupHolder>(), .form = Form::quoted, .place = item(13)}}},

    // ---- The books (metsav2's first line and lines 15..30, the
    // instalments left in metsav).
    {.name = "cash",
     .fields = {{.ref = value<&GameState::cash>(), .form = Form::drachmas, .place = item(2), .check = money}}},
    {.name = "accounts",
     .fields = {{.ref = byColumn<&GameState::accounts>(), .form = Form::real, .place = line(15, 0, 1), .check = money,
                 .columns = kStatementItems}}},
    // A new loan's instalment is at most 20 million; it grows 5 % a week
    // unpaid, and past 800 million the game ends bankrupt.
    {.name = "loanInstalment",
     .fields = {{.ref = value<&GameState::loanInstalment>(), .form = Form::cutReal, .place = item(3),
                 .check = between(0, kBankruptInstalment)}}},
    {.name = "instalmentsLeft",
     .fields = {{.ref = value<&GameState::instalmentsLeft>(), .form = Form::int16, .place = record(kScalarsFile, 7, 0, 0),
                 .check = between(0, 10)}}},
    {.name = "instalmentPaidThisWeek",
     .fields = {{.ref = value<&GameState::instalmentPaidThisWeek>(), .form = Form::whole, .place = item(7), .check = flag}}},
    {.name = "sharePrice",
     .fields = {{.ref = value<&GameState::sharePrice>(), .form = Form::real, .place = item(5),
                 .check = between(kLeastSharePrice, kMostSharePrice)}}},
    {.name = "sharesHeld",
     .fields = {{.ref = value<&GameState::sharesHeld>(), .form = Form::real, .place = item(6),
                 .check = between(0, kTotalShares)}}},

    // ---- The ground: the ticket price (metsav2's first line) and the
    // stadium's nine entries (lines 31..39).
    {.name = "ticketPrice",
     .fields = {{.ref = value<&GameState::ticketPrice>(), .form = Form::whole, .place = item(15),
                 .check = between(0, kMostTicketPrice, 1)}}},
    {.name = "stadium.surface",
     .fields = {{.ref = value<&GameState::surface>(), .form = Form::quoted, .place = line(30 + kCellSurface),
                 .shown = Shown::trimmed, .width = kCellWidth}}},
    {.name = "stadium.scoreboard",
     .fields = {{.ref = value<&GameState::scoreboard>(), .form = Form::quoted, .place = line(30 + kCellScoreboard),
                 .shown = Shown::trimmed, .width = kCellWidth}}},
    {.name = "stadium.floodlights",
     .fields = {{.ref = value<&GameState::floodlights>(), .form = Form::groundNumber, .place = line(30 + kCellFloodlights),
                 .check = between(0, kMaxFloodlights)}}},
    {.fields = {{.form = Form::divider, .place = line(30 + kCellFirstDivider), .shown = Shown::notShown}}},
    {.name = "stadium.places",
     .fields = {{.ref = value<&GameState::groundPlaces>(), .form = Form::groundNumber, .place = line(30 + kCellPlaces),
                 .check = between(0, kMaxPlaces)}}},
    {.name = "stadium.seats",
     .fields = {{.ref = value<&GameState::seats>(), .form = Form::groundNumber, .place = line(30 + kCellSeats),
                 .check = between(0, kMaxPlaces)}}},
    {.name = "stadium.covered",
     .fields = {{.ref = value<&GameState::coveredPlaces>(), .form = Form::groundNumber, .place = line(30 + kCellCovered),
                 .check = between(0, kMaxPlaces)}}},
    {.fields = {{.form = Form::divider, .place = line(30 + kCellSecondDivider), .shown = Shown::notShown}}},
    {.name = "stadium.ticketLine",
     .fields = {{.ref = value<&GameState::ticketLine>(), .form = Form::groundNumber, .place = line(30 + kCellTicket),
                 .check = between(0, kMostTicketPrice)}}},

    // ---- The gambling and the bet: the coupon (metsav2 lines 2..14), the
    // odds; the horses are not saved.
    {.name = "poolsCoupon",
     .rows = kCouponLines,
     .named = Rows::numbered,
     .fields = {{.ref = byRow<&GameState::poolsCoupon>(), .form = Form::quoted, .place = line(2, 1), .width = 3}}},
    {.name = "betOdds",
     .fields = {{.ref = value<&GameState::betOdds>(), .form = Form::whole, .place = item(8),
                 .check = between(kLowestBetOdds, kLowestBetOdds + kBetOddsDrawn - 1, 1)}}},
    {.name = "horse", .rows = kHorses, .named = Rows::numbered, .fields = {{.ref = byRow<&GameState::horseNames>()}}},

    // ---- The manager, the calendar, the squad and the week (metsav, and
    // metsav2's first line): the slot is the files' names.
    {.name = "saveSlot", .fields = {{.ref = value<&GameState::saveSlot>(), .shown = Shown::asHeld}}},
    {.name = "teamName",
     .fields = {{.ref = value<&GameState::teamName>(), .form = Form::quoted, .place = item(4), .width = kNameWidth}}},
    {.name = "division",
     .fields = {{.ref = value<&GameState::division>(), .form = Form::int16, .place = record(kScalarsFile, 3, 0, 0),
                 .check = between(1, 3)}}},
    {.name = "year",
     .fields = {{.ref = value<&GameState::year>(), .form = Form::int16, .place = record(kScalarsFile, 4, 0, 0)}}},
    {.name = "matchday",
     .fields = {{.ref = value<&GameState::matchday>(), .form = Form::int16, .place = record(kScalarsFile, 5, 0, 0),
                 .check = between(1, kMatchdays)}}},
    {.name = "roundRow",
     .fields = {{.ref = value<&GameState::roundRow>(), .form = Form::int16, .place = record(kScalarsFile, 1, 0, 0),
                 .check = between(1, kFixtureRows, kRoundMatches)}}},
    {.fields = {{.form = Form::zero, .place = record(kScalarsFile, 2, 0, 0), .shown = Shown::notShown}}},
    {.name = "userSlot",
     .fields = {{.ref = value<&GameState::userSlot>(), .form = Form::whole, .place = item(1),
                 .check = between(1, kDivisionSize, 1)}}},
    {.name = "userFirstPlayer",
     .fields = {{.ref = value<&GameState::userFirstPlayer>(), .form = Form::int16, .place = record(kScalarsFile, 8, 0, 0),
                 .check = between(1, kClubPlayers, kBlockSize)}}},
    {.name = "squadSize",
     .fields = {{.ref = value<&GameState::squadSize>(), .form = Form::int16, .place = record(kScalarsFile, 6, 0, 0),
                 .check = between(0, kBlockSize)}}},
    {.name = "managerContractYears",
     .fields = {{.ref = value<&GameState::managerContractYears>(), .form = Form::int16,
                 .place = record(kScalarsFile, 9, 0, 0)}}},
    {.name = "matchSpeed",
     .fields = {{.ref = value<&GameState::matchSpeed>(), .form = Form::int16, .place = record(kScalarsFile, 10, 0, 0),
                 .check = between(kFastestSpeed, kSlowestSpeed)}}},
    // The points the gate's crowd and the season end's offers go by: last
    // refreshed after a league matchday, so it also crosses a season end.
    {.name = "userPoints", .fields = {{.ref = value<&GameState::userPoints>()}}},
    {.name = "cupPlayedThisWeek",
     .fields = {{.ref = value<&GameState::cupPlayedThisWeek>(), .form = Form::whole, .place = item(12), .check = flag}}},
    {.name = "boughtThisWeek",
     .fields = {{.ref = value<&GameState::boughtThisWeek>(), .form = Form::whole, .place = item(14), .check = flag}}},
    {.name = "poolsPlayedThisWeek",
     .fields = {{.ref = value<&GameState::poolsPlayedThisWeek>(), .form = Form::whole, .place = item(9), .check = flag}}},
    {.name = "racePlayedThisWeek",
     .fields = {{.ref = value<&GameState::racePlayedThisWeek>(), .form = Form::whole, .place = item(10), .check = flag}}},
    {.name = "betPlacedThisWeek",
     .fields = {{.ref = value<&GameState::betPlacedThisWeek>(), .form = Form::whole, .place = item(11), .check = flag}}},
    // Set by a load, cleared by the next matchday.
    {.name = "accountPageStale", .fields = {{.ref = value<&GameState::accountPageStale>()}}},
    // The user's current match, as the matchday, the cup round or the
    // opponent view last set it up.
    {.name = "venue", .fields = {{.ref = value<&GameState::venue>(), .shown = Shown::venue}}},
    {.name = "opponentName", .fields = {{.ref = value<&GameState::opponentName>()}}},
    {.name = "opponentFirstPlayer", .fields = {{.ref = value<&GameState::opponentFirstPlayer>()}}},
};

}  // namespace

const std::vector<Entry>& worldEntries() { return kWorld; }

namespace {

// The address of a value the caller only reads.
void* addressOf(const Field& f, const GameState& world, int row, int column) {
  return f.ref.at(const_cast<GameState&>(world), row, column);
}

}  // namespace

double numberOf(const Field& f, const GameState& world, int row, int column) {
  void* v = addressOf(f, world, row, column);
  switch (f.ref.type) {
    case Ref::Type::integer: return *static_cast<const int*>(v);
    case Ref::Type::count: return static_cast<double>(*static_cast<const long long*>(v));
    case Ref::Type::real: return *static_cast<const double*>(v);
    default: throw std::logic_error("a number of a text");
  }
}

void setNumber(const Field& f, GameState& world, int row, int column, double v) {
  void* to = f.ref.at(world, row, column);
  switch (f.ref.type) {
    case Ref::Type::integer: *static_cast<int*>(to) = static_cast<int>(v); break;
    case Ref::Type::count: *static_cast<long long*>(to) = static_cast<long long>(v); break;
    case Ref::Type::real: *static_cast<double*>(to) = v; break;
    default: throw std::logic_error("a number into a text");
  }
}

const Text& textOf(const Field& f, const GameState& world, int row, int column) {
  if (f.ref.type != Ref::Type::text) throw std::logic_error("a text of a number");
  return *static_cast<const Text*>(addressOf(f, world, row, column));
}

void setText(const Field& f, GameState& world, int row, int column, Text t) {
  if (f.ref.type != Ref::Type::text) throw std::logic_error("a text into a number");
  *static_cast<Text*>(f.ref.at(world, row, column)) = std::move(t);
}

Venue venueOf(const Field& f, const GameState& world, int row, int column) {
  if (f.ref.type != Ref::Type::venue) throw std::logic_error("a venue of another value");
  return *static_cast<const Venue*>(addressOf(f, world, row, column));
}

const Text& dividerText() {
  static const Text divider = stadiumEntryText(Ground(), kCellFirstDivider);
  return divider;
}

int savedRecords(int file) {
  int most = 0;
  for (const Entry& e : kWorld)
    for (const Field& f : e.fields)
      if (f.place.file == file)
        most = std::max({most, f.place.recordOf(e.rows, f.column), f.place.recordOf(e.rows, f.column + f.columns - 1)});
  return most;
}

size_t savedBytes(int file) { return static_cast<size_t>(savedRecords(file)) * static_cast<size_t>(kRecordBytes[file]); }

}  // namespace zav::saved
