// SPDX-License-Identifier: GPL-3.0-or-later
// A game in progress for the gambling screens: the shipped start-up tables
// (horse names, fixtures), every club named after its position, the user's
// money, matchday 7 (round row 163) and the main screen drawn.
#pragma once

#include <string>
#include <vector>

#include "game/menu_table.h"
#include "game/shell/main_screen.h"
#include "game/start_up.h"
#include "tests/support.h"

namespace zav::test {

// Keeps page 0 at every wait for a key, and at the first timed wait (the
// horse race's first step) with the virtual time it began.
class GamblingConsole : public platform::HeadlessConsole {
 public:
  std::vector<std::string> waits;
  std::string firstTimedWait;
  double firstTimedAt = -1;
  double lastDeadline = -1;

  platform::Key waitKey() override {
    waits.push_back(screenText());
    return HeadlessConsole::waitKey();
  }
  std::optional<platform::Key> waitKeyUntil(double deadline) override {
    if (firstTimedAt < 0) {
      firstTimedAt = monotonicSeconds();
      firstTimedWait = screenText();
    }
    lastDeadline = deadline;
    return HeadlessConsole::waitKeyUntil(deadline);
  }
};

// One pools coupon line as the player marks it: kind 1 single, 2 double, 3
// triple; sign 1..3 of the single's or the double's sub-choice.
struct CouponLine {
  int kind;
  int sign = 1;
};

// The keys that mark `lines` in order on the coupon screen, the main
// question starting on the kind chosen for the line before.
inline std::vector<platform::Key> couponKeys(const std::vector<CouponLine>& lines) {
  namespace keys = platform::keys;
  std::vector<platform::Key> out;
  int highlighted = 1;
  for (const CouponLine& l : lines) {
    for (int i = 0; i < (l.kind - highlighted + 3) % 3; ++i) out.push_back(keys::right);
    out.push_back(keys::enter);
    highlighted = l.kind;
    if (l.kind == 3) continue;
    for (int i = 1; i < l.sign; ++i) out.push_back(keys::right);
    out.push_back(keys::enter);
  }
  return out;
}

// A recorded screen's 25 lines.
inline std::vector<std::string> screenLines(const std::string& screen) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t nl; (nl = screen.find('\n', at)) != std::string::npos; at = nl + 1)
    out.push_back(screen.substr(at, nl - at));
  out.push_back(screen.substr(at));
  return out;
}

struct GamblingWorld {
  explicit GamblingWorld(uint64_t seed = 7) : files(folder.path()), game(con, files) {
    for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"})
      fs::copy_file(fs::path(baseDataFolder()) / name, fs::path(folder.path()) / name);
    initialiseGame(game);
    GameState& st = game.st;
    st.saveSlot = "0";
    for (int d = 1; d <= 3; ++d)
      for (int s = 1; s <= kDivisionSize; ++s)
        st.slotNames(s, d) = fixed(cp("Σύλλογος ") + digits(s + 18 * (d - 1)), 15);
    st.matchday = 7;
    st.roundRow = 163;
    st.cash = kCash;
    st.accounts[kInPools] = st.accounts[kInRace] = st.accounts[kOutPoolsCoupon] = st.accounts[kOutRaceStake] = kEarlier;
    game.rng.seed(seed);
    paintMainScreen(game);
  }
  static constexpr double kCash = 200000000;
  static constexpr double kEarlier = 123;  // an earlier amount the screen replaces

  void keys(std::initializer_list<platform::Key> ks) {
    for (auto k : ks) con.pushKey(k);
  }
  std::string row(int r, int col = 1, int width = 80) const { return con.rowText(r, col, width); }
  bool beeped() const { return con.tones().size() == 1 && con.tones()[0].hz == 100; }
  // The club names of coupon line k: home and away.
  std::string home(int k) const { return utf8(st().slotNames(st().fixtures(163 + k - 1, 1), k <= 9 ? 1 : 2)); }
  std::string away(int k) const { return utf8(st().slotNames(st().fixtures(163 + k - 1, 2), k <= 9 ? 1 : 2)); }
  const GameState& st() const { return game.st; }

  TempFolder folder;
  GamblingConsole con;
  platform::DiskFiles files;
  Game game;
};

// Item `item` with no game in progress, and in a game with its once-a-week
// `flag` set: only the refusal tone, no screen, no money moved.
inline void expectRefusedWithoutGameAndOnceAWeek(MenuItem item, int GameState::*flag) {
  for (bool inGame : {false, true}) {
    GamblingWorld w;
    if (!inGame) w.game.st.saveSlot.clear();
    w.game.st.*flag = inGame ? 1 : 0;
    dispatchMenuItem(w.game, item);
    EXPECT_TRUE(w.beeped()) << inGame;
    EXPECT_TRUE(w.con.waits.empty()) << inGame;
    EXPECT_EQ(w.game.st.cash, GamblingWorld::kCash) << inGame;
  }
}

}  // namespace zav::test
