// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/drivers/money_screens.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/finance/gate.h"
#include "game/finance/loans.h"
#include "game/finance/shares.h"
#include "game/finance/stadium.h"
#include "game/gambling/horse_race.h"
#include "game/match/match_screen.h"
#include "game/season/weekly_finances.h"
#include "game/shell/format.h"
#include "game/stats/season_results.h"
#include "game/team/player_sale.h"
#include "game/team/transfer_market.h"
#include "platform/headless_console.h"
#include "platform/keys.h"
#include "platform/memory_files.h"

namespace zav::fuzz {
namespace {

namespace keys = platform::keys;
using Cells = std::vector<uint8_t>;  // 25 rows of 80 CP737 characters

// The headless console that also keeps the screen as it stood when the game
// first looked for a key without waiting (the horse race does so at every
// step, with its screen drawn).
class WatchedConsole : public platform::HeadlessConsole {
 public:
  std::optional<platform::Key> pollKey() override {
    if (!firstPoll) firstPoll = cells();
    return HeadlessConsole::pollKey();
  }
  Cells cells() const {
    Cells c;
    for (int r = 1; r <= platform::kRows; ++r)
      for (int col = 1; col <= platform::kCols; ++col) c.push_back(charAt(r, col));
    return c;
  }
  std::optional<Cells> firstPoll;
};

// One amount on a screen: where it starts and how many columns it has before
// the frame or the next text; `whole` is the text it must show there, where
// the view can tell it (a field that cuts what it is given would otherwise
// hide a number too long for it).
struct Field {
  int row, col, width;
  const char* what;
  std::optional<Text> whole;
};

struct View {
  const char* screen;
  std::vector<platform::Key> keys;
  // Runs the screen until it waits for a key the script has not got.
  std::function<void(Game&)> show;
  // The amounts the screen shows now, from the game as it stands.
  std::function<std::vector<Field>(const GameState&)> fields;
  bool whileRunning = false;  // the fields are read from the screen of the first look for a key
};

// A game on the watched console over an empty folder (the money screens read
// no files).
struct Run {
  explicit Run(const GameState& st) { g.st = st; }
  WatchedConsole con;
  platform::MemoryFiles fs;
  Game g{con, fs};
};

bool partOfAnAmount(uint8_t c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }

// The fault of one field on `cells`, or the empty text: the amount's
// characters from its first column must end inside the field, and be the
// whole text where that is known.
std::string fieldFault(const char* screen, const Field& f, const Cells& cells) {
  auto at = [&](int col) { return cells[static_cast<size_t>((f.row - 1) * platform::kCols + col - 1)]; };
  int length = 0;
  while (f.col + length <= platform::kCols && partOfAnAmount(at(f.col + length))) ++length;
  const std::string where = std::string(screen) + ", " + f.what + " (row " + std::to_string(f.row) + ", column " +
                            std::to_string(f.col) + ", " + std::to_string(f.width) + " columns)";
  if (length > f.width) return where + ": the amount runs out of its field";
  if (f.whole) {
    if (static_cast<int>(f.whole->size()) > f.width) return where + ": " + utf8(*f.whole) + " does not fit";
    for (size_t i = 0; i < f.whole->size(); ++i)
      if (at(f.col + static_cast<int>(i)) != static_cast<uint8_t>((*f.whole)[i]))
        return where + ": " + utf8(*f.whole) + " is not shown whole";
  }
  return {};
}

int statementRow(int item) { return item < kFirstExpense ? item + 3 : item + 4; }

Field cashOn(int row, int col, int width, const GameState& st) {
  return {row, col, width, "the cash", formatThousands(st.cash)};
}

// The stadium with one of its amounts (places, seats, roof: item 4, 5, 6 of
// its list) opened at the most that may be added.
View stadiumAmount(const char* screen, int item) {
  std::vector<platform::Key> ks(static_cast<size_t>(item - 1), keys::down);
  ks.push_back(keys::enter);
  ks.push_back(keys::down);  // Down at 0 wraps to the most
  return {screen, ks, showStadium, [](const GameState& st) {
            return std::vector<Field>{cashOn(18, 16, 15, st), {6, 46, 7, "the amount", std::nullopt},
                                      {6, 66, 12, "its price", std::nullopt}};
          }};
}

std::vector<Field> loanFields(const GameState& st) {
  return {cashOn(12, 14, 16, st), {14, 14, 16, "the instalment", formatThousands(st.loanInstalment)}};
}

std::vector<Field> shareFields(const GameState& st) {
  return {{7, 28, 15, "the shares held", formatThousands(st.sharesHeld)},
          {8, 28, 10, "the share price", formatThousands(st.sharePrice)},
          cashOn(9, 28, 15, st)};
}

// The shares with a trade opened at the most (Right first for a sale).
View shareTrade(const char* screen, bool sale) {
  std::vector<platform::Key> ks;
  if (sale) ks.push_back(keys::right);
  ks.push_back(keys::enter);
  ks.push_back(keys::down);
  return {screen, ks, showShares, [](const GameState& st) {
            std::vector<Field> f = shareFields(st);
            f.push_back({16, 22, 9, "the shares traded", std::nullopt});
            f.push_back({16, 50, 16, "their value", std::nullopt});
            return f;
          }};
}

// The week's statement as the matchday closes it.
View statement() {
  auto week = std::make_shared<WeekStatement>();
  return {"the weekly statement", {},
          [week](Game& g) {
            *week = closeWeekAccounts(g);
            showWeeklyStatement(g, *week);
          },
          [week](const GameState&) {
            std::vector<Field> f;
            for (int i = 1; i <= kStatementItems; ++i)
              f.push_back({statementRow(i), 36, 17, "an item", formatThousands(week->items[i])});
            f.push_back({22, 20, 61, "the cash", formatThousands(std::trunc(week->cash))});
            return f;
          }};
}

// The live match's kick-off screen of a home match, with its crowd and gate.
View matchGate() {
  auto gate = std::make_shared<double>(0);
  return {"the live match", {},
          [gate](Game& g) {
            g.st.venue = Venue::home;
            LiveMatch lm;
            lm.gate = *gate = takeGate(g);
            drawMatchScreen(g, lm);
          },
          [gate](const GameState& st) {
            return std::vector<Field>{{23, 24, 15, "the crowd", formatThousands(st.attendance)},
                                      {23, 63, 17, "the gate", formatThousands(*gate)}};
          }};
}

std::vector<View> views() {
  return {
      {"the stadium", {}, showStadium,
       [](const GameState& st) {
         return std::vector<Field>{cashOn(18, 16, 15, st), {9, 20, 8, "the places", digits(stadiumPlaces(st))}};
       }},
      stadiumAmount("the stadium's places", 4),
      stadiumAmount("the stadium's seats", 5),
      stadiumAmount("the stadium's roof", 6),
      {"the loans", {}, showLoans, loanFields},
      {"the loans after a new loan", {keys::enter, '2', '0', '0', keys::enter}, showLoans, loanFields},
      {"the loans after a payment", {keys::down, keys::enter}, showLoans, loanFields},
      {"the shares", {}, showShares, shareFields},
      shareTrade("the shares bought", false),
      shareTrade("the shares sold", true),
      {"the horse race", {keys::enter, keys::enter}, runHorseRace,
       [](const GameState&) { return std::vector<Field>{{25, 9, 34, "the cash", std::nullopt}}; }, true},
      statement(),
      matchGate(),
      {"a sale offer", {}, [](Game& g) { offerPlayerForSale(g, 1); },
       [](const GameState&) { return std::vector<Field>{{6, 40, 10, "the offer", std::nullopt}}; }},
      {"a transfer's price", {keys::enter, keys::enter}, showTransferMarket,
       [](const GameState&) { return std::vector<Field>{{13, 70, 3, "the price", std::nullopt}}; }},
      {"the season's results", {}, showSeasonResults,
       [](const GameState&) {
         std::vector<Field> f;
         for (int row = 5; row <= 21; ++row) f.push_back({row, 64, 15, "a crowd", std::nullopt});
         return f;
       }},
  };
}

}  // namespace

std::string drawMoneyScreens(const GameState& st) {
  for (const View& v : views()) {
    Run r(st);
    r.g.st.saveSlot = "1";
    r.g.st.boughtThisWeek = 0;  // the market opens whatever this week held
    for (platform::Key k : v.keys) r.con.pushKey(k);
    try {
      v.show(r.g);
    } catch (const platform::ScriptExhausted&) {
    } catch (const ProgramEnd& end) {
      return std::string(v.screen) + " ended the program: " + end.message;
    }
    Cells cells = v.whileRunning && r.con.firstPoll ? *r.con.firstPoll : r.con.cells();
    for (const Field& f : v.fields(r.g.st)) {
      std::string fault = fieldFault(v.screen, f, cells);
      if (!fault.empty()) return fault;
    }
  }
  return {};
}

}  // namespace zav::fuzz
