// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a pseudo-terminal, killed with SIGKILL at random
// moments while it starts new games and saves them again and again: after
// every kill the folder's lock is free, the next start finishes or rolls back
// the interrupted save, and the slot holds exactly the old game or the new
// one, never a mix, and loads.
//
// Every round starts its new game from base files tagged with the round's
// number (clubs "C07 R0000012", players "P123 R0000012", the fixture list's
// slots turned round by the number), so each file of the slot tells which
// round's game it belongs to. ZAV_SAVE_KILLS sets the number of kills
// (40 by default; tools/save-kills runs a long series).
#include <cmath>
#include <cstdio>
#include <random>
#include <set>

#include "game/files/base_data.h"
#include "game/files/history.h"
#include "game/files/load_game.h"
#include "game/files/save_game.h"
#include "tests/pty_run.h"
#include "tests/support.h"

namespace zav {
namespace {

using platform::Bytes;
constexpr char kSlot = '3';

std::string tagOf(int round) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "R%07d", round);
  return buf;
}

// The fixture list with every slot s turned into slot (s - 1 + turn) % 18 + 1:
// still a sound schedule, and a different one for each turn of 0..17.
Bytes turnedFixtures(const Bytes& shipped, int turn) {
  Bytes b = shipped;
  for (size_t at = 0; at + 1 < b.size(); at += 2) putInt16(b, at, (readInt16(b, at) - 1 + turn) % kDivisionSize + 1);
  return b;
}

void writeTaggedBaseData(const test::TempFolder& folder, const Bytes& shippedFixtures, int round) {
  Bytes clubs, players;
  for (int k = 1; k <= kClubs; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "C%02d %s", k, tagOf(round).c_str());
    Text t = fixed(name, kNameWidth);
    clubs.insert(clubs.end(), t.begin(), t.end());
  }
  const char* positions[] = {"Τ", "Α", "Μ", "Ε"};
  for (int r = 1; r <= kBasePlayers; ++r) {
    char name[32];
    std::snprintf(name, sizeof name, "P%03d %s", r, tagOf(round).c_str());
    Text t = fixed(name, kPlayerWidth) + cp(positions[r % 4]);
    players.insert(players.end(), t.begin(), t.end());
  }
  folder.writeFile(kClubFile, clubs);
  folder.writeFile(kPlayerFile, players);
  folder.writeFile(kFixtureFile, turnedFixtures(shippedFixtures, round % kDivisionSize));
}

// The round a name was tagged in; -1 for a name from elsewhere.
int roundOfName(std::string_view name) {
  size_t at = name.find(" R");
  if (at == std::string_view::npos || at + 9 > name.size()) return -1;
  return std::atoi(std::string(name.substr(at + 2, 7)).c_str());
}

// What the slot's files on disk hold: the round of their game, or a fault.
struct SlotContent {
  int round = -1;
  std::string fault;
  Text teamName;
};

SlotContent readSlot(const test::TempFolder& folder, const Bytes& shippedFixtures) {
  SlotContent c;
  for (const auto& e : test::fs::directory_iterator(folder.path())) {
    std::string n = e.path().filename().string();
    if (n[0] == '~') c.fault = "left after the start: " + n;
  }
  if (!c.fault.empty()) return c;
  SaveImage image;
  for (int f = 0; f < kSavedFiles; ++f) {
    if (!folder.has(savedName(f, kSlot))) return {-1, "missing " + savedName(f, kSlot), {}};
    image[static_cast<size_t>(f)] = folder.readFile(savedName(f, kSlot));
  }
  if (!folder.has(savedName(kHistoryFile, kSlot))) return {-1, "missing the history", {}};
  GameState st;
  int damaged = decodeSave(image, st);
  if (damaged >= 0) return {-1, "refused: " + loadName(damaged, kSlot), {}};
  // Every file that carries a round must carry the same one.
  std::set<int> clubRounds, playerRounds;
  for (const Club& club : st.clubs) clubRounds.insert(roundOfName(club.name));
  for (int p = 1; p <= kClubPlayers; ++p)
    if (int r = roundOfName(st.players[p].name); r >= 0) playerRounds.insert(r);
  int round = roundOfName(st.teamName);
  c.round = round;
  c.teamName = st.teamName;
  auto one = [&](const std::set<int>& rounds, const char* file) {
    if (rounds.size() != 1 || *rounds.begin() != round)
      c.fault = std::string(file) + " is of another game than metsav2 (" + tagOf(round) + ")";
  };
  one(clubRounds, "OMSAV");
  one(playerRounds, "ONSAV");
  Bytes fixtures;
  for (int r = 1; r <= kFixtureRows; ++r) {
    putInt16(fixtures, fixtures.size(), st.fixtures(r, 1));
    putInt16(fixtures, fixtures.size(), st.fixtures(r, 2));
  }
  if (round >= 0 && fixtures != turnedFixtures(shippedFixtures, round % kDivisionSize))
    c.fault = "kypsav is of another game than metsav2 (" + tagOf(round) + ")";
  return c;
}

int killsWanted() {
  const char* n = std::getenv("ZAV_SAVE_KILLS");
  return n ? std::max(1, std::atoi(n)) : 40;
}

const std::string kTitle = "VERSION 1.0";
// A new game in slot 3 with the first club of the list (the list drops
// keys typed before it is drawn); true once the club's name is shown.
bool startNewGame(test::PtyRun& run, int round) {
  size_t from = run.output().size();
  run.type("n3\r");
  if (!run.waitFor("ENTER - Επιλογή", from)) return false;
  from = run.output().size();
  run.type("\r");
  return run.waitFor(tagOf(round), from);
}

TEST(SaveKills, EveryKilledSaveLeavesTheOldGameOrTheNewOne) {
  test::TempFolder folder;
  const Bytes shippedFixtures = platform::DiskFiles(test::baseDataFolder()).read(kFixtureFile);
  std::mt19937 chance(std::random_device{}());

  // Round 0: a whole save, timed from the key to the slot settled.
  writeTaggedBaseData(folder, shippedFixtures, 0);
  double saveSeconds = 0;
  {
    test::PtyRun run(ZAV_GAME_BINARY, folder.path());
    ASSERT_TRUE(run.waitFor(kTitle)) << run.output();
    run.type(" \r");
    ASSERT_TRUE(startNewGame(run, 0)) << run.output();
    auto start = std::chrono::steady_clock::now();
    run.type("s");
    while (!folder.has(savedName(kClubsFile, kSlot)) || folder.has(commitMarkerName(kSlot)))
      ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    saveSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.drain(100);
    run.killNow();
    ASSERT_EQ(readSlot(folder, shippedFixtures).fault, "");
  }

  int kills = 0, olds = 0, news = 0, refusals = 0;
  int slotRound = 0;  // the round of the game the slot holds
  const int wanted = killsWanted();
  int round = 1;
  // The kills go on past those wanted while one outcome is still missing
  // (a loaded machine can make the saves slower than the one timed above),
  // over a window that widens as they go, up to three times as many kills.
  auto outcomesMissing = [&] { return wanted >= 40 && (olds == 0 || news == 0) && kills < 3 * wanted; };
  for (; kills < wanted || outcomesMissing(); ++round) {
    test::PtyRun run(ZAV_GAME_BINARY, folder.path());
    ASSERT_TRUE(run.waitFor(kTitle)) << run.output();
    // The start-up has settled the slot: it holds one whole game.
    SlotContent c = readSlot(folder, shippedFixtures);
    if (round > 1) {
      ASSERT_EQ(c.fault, "") << "after kill " << kills;
      ASSERT_TRUE(c.round == slotRound || c.round == round - 1)
          << "after kill " << kills << ": the game of round " << c.round << ", neither old (" << slotRound
          << ") nor new (" << round - 1 << ")";
      (c.round == slotRound ? olds : news)++;
      if (std::getenv("ZAV_TRACE")) std::printf("round %d: slot %d -> %d\n", round, slotRound, c.round);
      slotRound = c.round;
    }
    // The game itself loads it.
    size_t from = run.output().size();
    run.type(" \rf3\r");
    if (!run.waitFor(trimRight(c.teamName), from)) {
      ++refusals;
      ADD_FAILURE() << "the game did not load the slot after kill " << kills;
      continue;
    }
    // A new game from this round's base files, saved again and again
    // (keys typed during a save are dropped by it, so they keep coming),
    // killed at a random moment of the first saves.
    writeTaggedBaseData(folder, shippedFixtures, round);
    ASSERT_TRUE(startNewGame(run, round)) << "no new game in round " << round;
    const double widened = std::ldexp(1.0, std::max(0, kills - wanted) / 10);  // twice as wide every 10 more
    std::uniform_real_distribution<double> moment(0, 1.2 * saveSeconds * widened);
    const auto killAt =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(moment(chance)));
    while (std::chrono::steady_clock::now() < killAt) {
      run.type("s");
      run.drain(0);
      std::this_thread::sleep_until(
          std::min(killAt, std::chrono::steady_clock::now() + std::chrono::microseconds(300)));
    }
    run.killNow();
    ++kills;
    // The kernel dropped the killed game's hold on the folder's lock.
    EXPECT_TRUE(test::folderLockFree(folder)) << "after kill " << kills;
  }
  {
    test::PtyRun run(ZAV_GAME_BINARY, folder.path());
    ASSERT_TRUE(run.waitFor(kTitle)) << run.output();
    SlotContent c = readSlot(folder, shippedFixtures);
    ASSERT_EQ(c.fault, "");
    ASSERT_TRUE(c.round == slotRound || c.round == round - 1) << c.round;
    (c.round == slotRound ? olds : news)++;
  }
  std::printf("kills %d, old game %d, new game %d, refused %d (a save takes %.1f ms)\n", kills, olds, news, refusals,
              saveSeconds * 1000);
  EXPECT_EQ(refusals, 0);
  // The moments spread over the save: both outcomes are met.
  if (wanted >= 40) {
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
  }
}

}  // namespace
}  // namespace zav
