// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "game/files/load_game.h"
#include "game/finance/loans.h"
#include "game/menu_table.h"
#include "game/season/matchday.h"
#include "game/shell/main_screen.h"
#include "game/shell/random.h"
#include "game/start_up.h"
#include "platform/headless_console.h"
#include "tests/gambling_world.h"
#include "tests/season_world.h"
#include "tests/support.h"

namespace zav::test {

namespace {

namespace keys = platform::keys;
using platform::Key;

// The screens that only show: standings, scorers, history, season results,
// best and worst, stadium, the last statement, absences, fixtures, opponent.
constexpr MenuItem kViewingItems[] = {
    MenuItem::standings, MenuItem::topScorers, MenuItem::history,  MenuItem::seasonResults, MenuItem::bestAndWorst,
    MenuItem::stadium,   MenuItem::accounts,   MenuItem::absences, MenuItem::fixtures,      MenuItem::opponent};

std::string nameOf(MenuItem item) {
  std::ostringstream out;
  out << item;
  return out.str();
}
constexpr double kMillion = 1000000;
// Reaching this many failures ends the whole run: fail() stops recording, visit() reports false
// and both playing loops stop.
constexpr int kMaxFailures = 8;
// More random keys than this for one press of the match item means a screen
// that random valid keys cannot leave.
constexpr long kKeysPerPress = 200000;
// Counted afresh from each change of year. Cup rounds take a press as well as matchdays, and the
// press after the 200th is reported as a season that does not move on.
constexpr int kPressesPerSeason = 200;
// Each line is 61 characters, two quotes and a two-byte line end, 65 bytes in all, and 5 x 65 =
// 325.
constexpr uintmax_t kHistoryRecord = 325;  // five quoted lines of 61 characters

// Thrown from inside the game's own key loop to unwind out of a menu item. It does not derive from
// std::exception, so the driver catches it by its own type.
struct StuckScreen {
  std::string screen;
};

// Keys scripted by the driver come first; otherwise every wait for a key
// gets a random one from the keys the screens know, the live match now and
// then a speed key or a substitution.
class PlayerConsole : public platform::HeadlessConsole {
 public:
  // The driver draws its decisions from this same generator through rng(), so keys and decisions
  // share one sequence; an added draw shifts everything after it.
  explicit PlayerConsole(uint64_t seed) : rng_(seed) {}

  Key waitKey() override {
    if (keysLeft() > 0) return HeadlessConsole::waitKey();
    // The contract question is recognised by its exact 31 characters at row 12, column 11. One
    // answer in twenty is 'o', and these answers do not count towards the limit in randomKey().
    advance(0.05);
    // A player who mostly keeps his men: otherwise the whole squad runs out
    // of contract together and half of it leaves in one week.
    if (rowText(12, 11, 31) == "Τον θέλεις στην ομάδα σου;(ν/ο)") return rng_.below(20) == 0 ? 'o' : 'n';
    return randomKey();
  }
  // About one poll in forty yields a key; the others report none, so that whatever is polling can
  // mostly run on undisturbed.
  std::optional<Key> pollKey() override {
    if (keysLeft() > 0) return HeadlessConsole::pollKey();
    if (rng_.below(40) == 0) return randomKey();
    return std::nullopt;
  }
  // A timed wait is cut short by a random key about once in three hundred; otherwise the base
  // class waits out the deadline.
  std::optional<Key> waitKeyUntil(double deadline) override {
    if (keysLeft() > 0) return HeadlessConsole::waitKeyUntil(deadline);
    if (rng_.below(300) == 0) return randomKey();
    return HeadlessConsole::waitKeyUntil(deadline);
  }
  // Calls the base class directly, so only scripted keys are consumed and no random one is made.
  // Keys left in the queue would otherwise be taken as answers by the next screen.
  void drainScript() {
    while (keysLeft() > 0) HeadlessConsole::waitKey();
  }
  void startPress() { randomKeys_ = 0; }
  Random& rng() { return rng_; }

 private:
  Key randomKey() {
    // The limit covers all random keys since startPress(): key 200000 is still handed out, the
    // next request throws with the screen as it stands.
    if (++randomKeys_ > kKeysPerPress) throw StuckScreen{screenText()};
    // Repeats are weights: Space fills 6 of the 25 places and Enter 2, so screens that wait for
    // Space are left quickly while the other keys still turn up.
    static const Key pool[] = {keys::space, keys::space, keys::space, keys::space, keys::space, keys::space,
                               keys::enter, keys::enter, keys::escape, 'n',         'o',         '0',
                               '1',         '2',         '3',         '5',          '9',         keys::up,
                               keys::down,  keys::left,  keys::right, keys::tab,    '+',         '-',
                               keys::f1};
    return pool[rng_.below(static_cast<int>(std::size(pool)))];
  }
  Random rng_;
  long randomKeys_ = 0;
};

bool named(const Player& p) { return !p.empty(); }

// Runs of named records from the block's first offset, with no named record
// after the first empty one. Returns the number of named records, or -1 for
// a block with a hole.
int packedBlockSize(const GameState& st, int first) {
  int n = 0;
  // Named, named, empty, named gives -1 at the fourth record; named, named and then only empty
  // ones gives 2.
  bool gap = false;
  for (int j = 0; j < kBlockSize; ++j) {
    if (!named(st.players[first + j])) {
      gap = true;
    } else {
      if (gap) return -1;
      ++n;
    }
  }
  return n;
}

// Plays game after game until enough seasons are done or too many failures are noted. The folder,
// console and report last for the whole run; the Game is replaced for each new game, so a slot
// used again finds the files of the earlier one.
class Soak {
 public:
  Soak(const SoakOptions& o) : options_(o), con_(o.seed), files_(folder_.path()) {
    for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"})
      std::filesystem::copy_file(std::filesystem::path(baseDataFolder()) / name,
                                 std::filesystem::path(folder_.path()) / name);
  }

  SoakReport run() {
    while (report_.seasons < options_.seasons && report_.failures.size() < kMaxFailures) playOneGame();
    return report_;
  }

 private:
  // The prefix reads the current game's state, so game_ must be set before the first call.
  // Failures past the limit are dropped.
  void fail(const std::string& what) {
    if (report_.failures.size() >= kMaxFailures) return;
    std::ostringstream out;
    out << "game " << report_.games << ", year " << g().st.year << ", matchday " << g().st.matchday << ": " << what;
    report_.failures.push_back(out.str());
  }
  Game& g() { return *game_; }

  void startNewGame() {
    game_ = std::make_unique<Game>(con_, files_);
    initialiseGame(g());
    paintMainScreen(g());
    // The slot is taken before the count goes up: game 1 plays in slot 0, game 10 in slot 9 and
    // game 11 in slot 0 again.
    slot_ = static_cast<char>('0' + report_.games % 10);
    ++report_.games;
    con_.pushKey(slot_);
    con_.pushKey(keys::enter);
    // Up to five Rights and seventeen Downs move the cursor at random, so that games start with
    // different clubs.
    for (int n = con_.rng().below(6); n > 0; --n) con_.pushKey(keys::right);
    for (int n = con_.rng().below(18); n > 0; --n) con_.pushKey(keys::down);
    con_.pushKey(keys::enter);
    dispatchMenuItem(g(), MenuItem::newGame);
    // Keys the new-game screens did not take must not reach the first week's screens.
    con_.drainScript();
    if (!g().st.gameInProgress()) fail("the new game did not start");
  }

  // The squad screen in line-up mode: the first absent starter, then the
  // first fit substitute, then out.
  void mendLineUp() {
    for (Key k : lineUpMendingKeys(g().st)) con_.pushKey(k);  // one starter a visit
    dispatchMenuItem(g(), MenuItem::lineUp);
    con_.drainScript();
  }

  uintmax_t historySize() const {
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::path(folder_.path()) / ("HISTORY." + std::string(1, slot_));
    // The error_code form does not throw; a file that does not exist yet counts as size 0, so the
    // first season end is expected to bring it to 325.
    uintmax_t n = std::filesystem::file_size(file, ec);
    return ec ? 0 : n;
  }

  // Loads the slot into a second Game with its own console, over the same files, and compares it
  // with the game in play. The running game is only read, so play can go on afterwards.
  void checkSlotLoadsBack() {
    platform::HeadlessConsole other;
    Game loaded(other, files_);
    other.pushKey(slot_);
    other.pushKey(keys::enter);
    loadGame(loaded);
    const GameState& a = g().st;
    const GameState& b = loaded.st;
    // Without a loaded slot every comparison below would fail too, so this is reported alone.
    if (b.saveSlot != Text(1, slot_)) return fail("the season-end slot did not load");
    std::string differs;
    // Differences are gathered into one list, such as "clubs, fixtures", so a bad slot uses up a
    // single failure.
    auto compare = [&](bool same, const char* what) {
      if (!same) differs += std::string(differs.empty() ? "" : ", ") + what;
    };
    compare(a.players == b.players, "players");
    compare(a.clubs == b.clubs, "clubs");
    // Surnames are compared with the live one trimmed, since padding may be lost on the way
    // through the file. The position counts only where the live entry has a surname.
    bool sameList = true;
    for (int e = 1; e <= kTransferEntries; ++e)
      sameList = sameList && trim(a.transferList[e].surname) == b.transferList[e].surname &&
                 (a.transferList[e].surname.empty() || a.transferList[e].position == b.transferList[e].position);
    compare(sameList, "transfer list");
    compare(a.fixtures == b.fixtures, "fixtures");
    compare(a.seasonRecord == b.seasonRecord, "season record");
    compare(a.year == b.year && a.matchday == b.matchday && a.roundRow == b.roundRow, "calendar");
    compare(a.division == b.division && a.teamName == b.teamName && a.userFirstPlayer == b.userFirstPlayer &&
                a.userSlot == b.userSlot && a.squadSize == b.squadSize,
            "the user's club");
    if (!differs.empty()) return fail("the season-end slot loaded back with other " + differs);
    ++report_.slotsLoaded;
  }

  // Now and then, before the week, one of the menu's other screens with
  // random keys: the gambling, the statistics, the investments, the team.
  void maybeVisitMenu() {
    // Saving, loading, starting a new game, leaving and the match itself are kept out: random keys
    // there could replace the game being followed or end it.
    static const MenuItem items[] = {
        MenuItem::pools,    MenuItem::horseRace, MenuItem::bet,       MenuItem::standings, MenuItem::topScorers,
        MenuItem::seasonResults, MenuItem::bestAndWorst, MenuItem::shares, MenuItem::stadium, MenuItem::loans,
        MenuItem::buyPlayer, MenuItem::accounts, MenuItem::absences, MenuItem::contracts, MenuItem::sellPlayer,
        MenuItem::fixtures, MenuItem::opponent};
    // Chances are in thousandths: at 250 the draws 0 to 249 pay a visit, at 0 none does.
    if (con_.rng().below(1000) >= options_.menuVisitsPerMille) return;
    dispatchMenuItem(g(), items[con_.rng().below(static_cast<int>(std::size(items)))]);
  }

  // Runs menu item `item` over `script`, random keys after it, and leaves no
  // scripted key behind. False, with the failure noted, when random keys
  // cannot leave the screen or a table was written past its end.
  bool visit(MenuItem item, const std::vector<Key>& script) {
    // Success is judged by whether the failure count grew. At the limit fail() adds nothing more,
    // so the return value also asks that the limit had not been reached beforehand.
    const size_t failuresBefore = report_.failures.size();
    for (Key k : script) con_.pushKey(k);
    con_.startPress();
    try {
      dispatchMenuItem(g(), item);
    } catch (const StuckScreen& s) {
      fail("random keys cannot leave item " + nameOf(item) + ":\n" + s.screen);
    } catch (const std::exception& e) {
      fail("item " + nameOf(item) + ": " + e.what() + "\n" + con_.screenText());
    }
    // Reached after a caught exception as well, when part of the script may be unread.
    con_.drainScript();
    return report_.failures.size() == failuresBefore && failuresBefore < kMaxFailures;
  }

  // The week's business before the match, each part by its chance and as a
  // careful manager does it: he gambles and buys only with money to spare,
  // borrows when short, repays when he can, and sells only from a squad of
  // more than fourteen. Each part counts when the game state shows it done.
  bool doTheWeeksBusiness() {
    GameState& st = g().st;
    Random& r = con_.rng();
    // In the conditions below the chance is drawn first, so a draw is used even when the money or
    // squad test then rules the part out.
    auto chance = [&] { return r.below(1000) < options_.businessPerMille; };
    auto times = [](std::vector<Key>& v, Key k, int n) { v.insert(v.end(), static_cast<size_t>(n), k); };
    std::vector<Key> script;
    // Runs the shared script for one item and counts it only if the state changed: `before` is
    // evaluated ahead of the visit and says the thing was already done this week, perhaps by
    // maybeVisitMenu(). The script is cleared for the next part. False means the visit failed and
    // the week must stop.
    auto done = [&](MenuItem item, bool before, auto after, int& count) {
      if (!visit(item, script)) return false;
      if (!before && after()) ++count;
      script.clear();
      return true;
    };
    if (chance() && st.cash > 100 * kMillion) {  // a club, one of its thirteen, "NAI"
      times(script, keys::down, r.below(kClubs));
      script.push_back(keys::enter);
      times(script, keys::down, r.below(13));
      script.insert(script.end(), {keys::enter, keys::enter});
      if (!done(MenuItem::buyPlayer, st.boughtThisWeek == 1, [&] { return st.boughtThisWeek == 1; }, report_.purchases))
        return false;
    }
    if (chance() && st.squadSize > 14) {  // one of the squad, "NAI"
      // There is no weekly flag for a sale, so a smaller squad is the evidence.
      const int before = st.squadSize;
      times(script, keys::down, r.below(st.squadSize));
      script.insert(script.end(), {keys::enter, keys::enter});
      if (!done(MenuItem::sellPlayer, false, [&] { return st.squadSize < before; }, report_.sales)) return false;
    }
    if (chance()) {
      const int before = st.instalmentsLeft;
      // Borrowing needs no loan running and under 80 million; repaying needs a running loan and
      // over 60 million. A loan in between is left alone.
      if (before == 0 && st.cash < 80 * kMillion) {  // borrow 1..200 million
        script.push_back(keys::enter);
        // The amount is typed digit by digit: 137 becomes '1', '3', '7', then Enter, and Escape to
        // leave.
        for (char c : std::to_string(1 + r.below(kMostMillionsLent))) script.push_back(c);
        script.insert(script.end(), {keys::enter, keys::escape});
        if (!done(MenuItem::loans, false, [&] { return st.instalmentsLeft == kLoanInstalments; }, report_.loansTaken))
          return false;
      } else if (before > 0 && st.cash > 60 * kMillion) {  // pay an instalment
        script.insert(script.end(), {keys::down, keys::enter, keys::escape});
        if (!done(MenuItem::loans, false, [&] { return st.instalmentsLeft < before; }, report_.instalmentsPaid))
          return false;
      }
    }
    if (chance()) {  // buy, or sell while well above the firing line, 500 to 10000 shares
      const double before = st.sharesHeld;
      // Right moves from buying to selling. It is tried in half the cases, and only above 1700000
      // shares.
      if (st.sharesHeld > 1700000 && r.below(2) == 0) script.push_back(keys::right);
      script.push_back(keys::enter);
      // One to twenty Ups at 500 shares each give the 500 to 10000.
      times(script, keys::up, 1 + r.below(20));
      script.insert(script.end(), {keys::enter, keys::escape});
      if (!done(MenuItem::shares, false, [&] { return st.sharesHeld != before; }, report_.shareTrades)) return false;
    }
    if (chance() && st.cash > 120 * kMillion) {  // a stake of 2..16 million
      // Zero to seven Rights raise the stake by 2 million each, from 2 up to 2 + 7 x 2 = 16
      // million.
      times(script, keys::right, r.below(8));
      script.push_back(keys::enter);
      if (!done(MenuItem::bet, st.betPlacedThisWeek == 1, [&] { return st.betPlacedThisWeek == 1; }, report_.bets))
        return false;
    }
    if (chance() && st.cash > 120 * kMillion) {  // thirteen lines of any kind, then any key
      std::vector<CouponLine> lines;
      // Both numbers of a line are drawn from 1 to 3, independently for each line.
      for (int k = 1; k <= kCouponLines; ++k) lines.push_back({1 + r.below(3), 1 + r.below(3)});
      script = couponKeys(lines);
      script.push_back(keys::space);
      if (!done(MenuItem::pools, st.poolsPlayedThisWeek == 1, [&] { return st.poolsPlayedThisWeek == 1; },
                report_.coupons))
        return false;
    }
    if (chance() && st.cash > 150 * kMillion) {  // a horse and a stake; the finish by random keys
      times(script, keys::down, r.below(kHorses));
      script.push_back(keys::enter);
      times(script, keys::right, r.below(9));
      script.push_back(keys::enter);
      if (!done(MenuItem::horseRace, st.racePlayedThisWeek == 1, [&] { return st.racePlayedThisWeek == 1; }, report_.races))
        return false;
    }
    if (chance()) {
      const MenuItem item = kViewingItems[r.below(static_cast<int>(std::size(kViewingItems)))];
      // A viewing screen gets no script, so random keys alone have to leave it, and merely
      // returning counts as viewed.
      if (!visit(item, {})) return false;
      ++report_.screensViewed;
    }
    return true;
  }

  // One pass of the loop is one press of the match item: other screens, business, line-up, the
  // press, then checks on what it changed. The method returns when the game is over or cannot
  // usefully go on, and run() starts another if seasons are still wanted.
  void playOneGame() {
    startNewGame();
    int presses = 0;
    int yearStarted = g().st.year;
    while (report_.seasons < options_.seasons && report_.failures.size() < kMaxFailures) {
      GameState& st = g().st;
      // A new year restarts the press count, so the limit applies to each season rather than to
      // the game.
      if (st.year != yearStarted) {
        yearStarted = st.year;
        presses = 0;
      }
      if (++presses > kPressesPerSeason) return fail("the season does not move on");
      maybeVisitMenu();
      if (!doTheWeeksBusiness()) return;
      // One visit replaces one starter, so eleven visits are enough even if the whole eleven is
      // absent.
      for (int tries = 0; tries < 11 && absentStarterToReplace(st); ++tries) {
        mendLineUp();
        ++report_.lineUpsMended;
      }
      if (absentStarterToReplace(st)) return fail("the line-up could not be mended on the squad screen");
      // Taken just before the press, because st refers to the live state and the outcome is told
      // by comparing the two.
      const int year = st.year, matchday = st.matchday, cupFlag = st.cupPlayedThisWeek;
      const uintmax_t history = historySize();
      try {
        con_.startPress();
        dispatchMenuItem(g(), MenuItem::matchday);
      } catch (const ProgramEnd& end) {
        // Being dismissed or going bankrupt is a normal end with status 0: it is counted and this
        // game stops. Any other status is a failure as well.
        ++report_.gameOvers;
        if (end.status != 0) fail("the program ended with status " + std::to_string(end.status));
        return;
      } catch (const StuckScreen& s) {
        return fail("random keys cannot leave this screen:\n" + s.screen);
      } catch (const std::exception& e) {
        return fail(std::string("the week broke off: ") + e.what() + "\n" + con_.screenText());
      }
      // A cup round shows as the flag going from 0 to 1 with the matchday unchanged. It must be
      // told apart before the next test, which would take the unchanged matchday for a press that
      // did nothing.
      if (st.cupPlayedThisWeek == 1 && cupFlag == 0 && st.matchday == matchday) {
        ++report_.cupRounds;
        continue;
      }
      // The year is compared too, so a season end that lands on the same matchday number still
      // counts as progress.
      if (st.matchday == matchday && st.year == year) return fail("the match item played nothing");
      ++report_.matchdays;
      for (const std::string& broken : brokenInvariants(st)) fail(broken);
      // Only a press that changes the year ends a season; the slot must then hold the state now in
      // memory, and its history must have grown by one record over the size read before the press.
      if (st.year != year) {
        ++report_.seasons;
        checkSlotLoadsBack();
        if (historySize() != history + kHistoryRecord) fail("the season end did not append exactly one history record");
      }
    }
  }

  SoakOptions options_;
  // Order matters here: files_ is built from folder_'s path, and game_ is made over con_ and
  // files_, so it is declared after them and destroyed before them.
  TempFolder folder_;
  PlayerConsole con_;
  platform::DiskFiles files_;
  std::unique_ptr<Game> game_;
  SoakReport report_;
  char slot_ = '0';
};

}  // namespace

// Returns one sentence for each broken rule, and an empty list when all hold. It only reads the
// state and does not stop at the first problem, so one fault may show up under several rules.
std::vector<std::string> brokenInvariants(const GameState& st) {
  std::vector<std::string> out;
  auto add = [&](const std::string& s) { out.push_back(s); };
  for (int k = 1; k <= kClubs; ++k)
    if (st.clubKeys[k] != clubKeyOf(k)) add("club key " + std::to_string(k) + " changed");
  for (int d = 1; d <= 3; ++d)
    for (int s = 1; s <= kDivisionSize; ++s) {
      // A club is held both by slot and division and by its position in the club list; the two
      // views must agree in name and key.
      const int k = GameState::positionOf(s, d);
      if (st.slotNames(s, d) != st.clubs[k].name) add("slot name " + std::to_string(k) + " differs from its club");
      if (st.slotKeys(s, d) != st.clubKeys[k]) add("slot key " + std::to_string(k) + " differs from its club");
    }
  if (st.slotNames(st.userSlot, st.division) != st.teamName) add("the user's slot is not his club");
  if (st.userFirstPlayer != GameState::firstPlayerOfPosition(st.userPosition()))
    add("the user's first player is not his club's");
  for (int k = 1; k <= kClubs; ++k) {
    // Every club's players must stand at the front of its block without a hole. For the user's
    // club the number found must also equal squadSize; a hole, counted as -1, therefore gives two
    // messages there.
    const int n = packedBlockSize(st, GameState::firstPlayerOfPosition(k));
    if (n < 0) add("club " + std::to_string(k) + " has a hole in its block");
    if (GameState::firstPlayerOfPosition(k) == st.userFirstPlayer && n != st.squadSize)
      add("squad size " + std::to_string(st.squadSize) + " but " + std::to_string(n) + " named players");
  }
  // Entries are filled from the front, so nothing may follow the first free one: used, free, used
  // reports entry 3.
  bool freeSeen = false;
  for (int e = 1; e <= kTransferEntries; ++e) {
    if (st.transferList[e].surname.empty())
      freeSeen = true;
    else if (freeSeen)
      add("transfer list entry " + std::to_string(e) + " after a free one");
  }
  for (int e = 1; e <= kTransferEntries; ++e) {
    const TransferEntry& t = st.transferList[e];
    if (!t.surname.empty() && (t.surname.size() > kPlayerWidth || trim(t.surname).empty() || t.position.size() != 1))
      add("transfer list entry " + std::to_string(e) + " is not a whole name and position");
  }
  if (st.instalmentsLeft < 0 || st.instalmentsLeft > kLoanInstalments)
    add(std::to_string(st.instalmentsLeft) + " loan instalments left");
  // The number left and the amount due must both be zero or both be non-zero: a paid-off loan
  // leaves no amount, and a running one has something to pay.
  if ((st.instalmentsLeft == 0) != (st.loanInstalment == 0))
    add("a loan instalment of " + std::to_string(st.loanInstalment) + " with " + std::to_string(st.instalmentsLeft) +
        " instalments left");
  // Catches infinities as well as NaN, which would otherwise spread through later sums. All
  // accounts share the one message.
  bool money = std::isfinite(st.cash) && std::isfinite(st.sharePrice) && std::isfinite(st.sharesHeld) &&
               std::isfinite(st.loanInstalment);
  for (double a : st.accounts) money = money && std::isfinite(a);
  if (!money) add("an amount of money is not a number");
  for (int k = 1; k <= kClubs; ++k) {
    const Club& c = st.clubs[k];
    // Four home wins, two away wins and three draws must give 3 x 6 + 3 = 21 points.
    if (c.points != 3 * (c.homeWins + c.awayWins) + c.homeDraws + c.awayDraws)
      add("club " + std::to_string(k) + " points are not 3 x wins + draws");
  }
  for (int d = 1; d <= 3; ++d) {
    // A league goal is booked for one club and against another of the same division, so the two
    // sums agree even though single clubs differ.
    int goalsFor = 0, goalsAgainst = 0;
    for (int s = 1; s <= kDivisionSize; ++s) {
      goalsFor += st.clubs[GameState::positionOf(s, d)].goalsFor;
      goalsAgainst += st.clubs[GameState::positionOf(s, d)].goalsAgainst;
    }
    if (goalsFor != goalsAgainst) add("division " + std::to_string(d) + " goals for and against differ");
  }
  return out;
}

SoakReport runSoak(const SoakOptions& options) { return Soak(options).run(); }

int soakSeasons(int fallback) {
  const char* v = std::getenv("ZAV_SOAK_SEASONS");
  if (!v || !*v) return fallback;
  // Text that does not begin with a number gives 0 and so the fallback, as do zero and negative
  // values; "12x" is read as 12.
  int n = std::atoi(v);
  return n > 0 ? n : fallback;
}

}  // namespace zav::test
