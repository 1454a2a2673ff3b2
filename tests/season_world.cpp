// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/season_world.h"

#include <filesystem>

#include "game/menu_table.h"
#include "game/season/matchday.h"
#include "game/shell/main_screen.h"
#include "game/start_up.h"

namespace zav::test {

namespace keys = platform::keys;

// The screen is stored before the key is chosen, so scripted and automatic waits alike get an
// entry, and an index into waits is the number of waits that came before it.
platform::Key SteadyPlayerConsole::waitKey() {
  waits.push_back(screenText());
  if (keysLeft() > 0 || !answer) return HeadlessConsole::waitKey();
  const std::string& s = waits.back();
  // The question can still be on screen while the contract's length is being asked, so the second
  // test leaves that case to the next branch.
  if (s.find("Τον θέλεις στην ομάδα σου;(ν/ο)") != std::string::npos &&
      s.find("Πόσο συμβόλαιο του κλείνης;") == std::string::npos)
    return contractAnswer;
  if (s.find("Πόσο συμβόλαιο του κλείνης;") != std::string::npos) {
    // '1' is returned now; '2' and Enter are queued and come out through the scripted branch at
    // the next two waits, which spells 12 and confirms it.
    pushKey('2');
    pushKey(keys::enter);
    return '1';
  }
  if (s.find("Δέχεσαι;") != std::string::npos) return keys::escape;
  if (s.find("Esc - Συνέχεια.") != std::string::npos) return keys::escape;
  return keys::space;
}

std::optional<platform::Key> SteadyPlayerConsole::pollKey() {
  // Either text marks the end of the game, and once one is kept later polls do not overwrite it.
  if (gameOverScreen.empty() && screenText().find("AΠΟΛΥΕΣΑΙ") != std::string::npos) gameOverScreen = screenText();
  if (gameOverScreen.empty() && screenText().find("ΧΡΕΩΚΟΠΗΣΕΣ") != std::string::npos) gameOverScreen = screenText();
  if (!gameOverScreen.empty() && keysLeft() == 0) return keys::space;
  return HeadlessConsole::pollKey();
}

int SteadyPlayerConsole::waitShowing(const std::string& text, int from) const {
  for (int i = from; i < static_cast<int>(waits.size()); ++i)
    if (waits[i].find(text) != std::string::npos) return i;
  return -1;
}

int SteadyPlayerConsole::countShowing(const std::string& text) const {
  int n = 0;
  for (const std::string& w : waits) n += w.find(text) != std::string::npos;
  return n;
}

SeasonWorld::SeasonWorld() : files(folder.path()), game(con, files) {
  for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"})
    std::filesystem::copy_file(std::filesystem::path(baseDataFolder()) / name,
                               std::filesystem::path(folder.path()) / name);
  // Set-up runs through the real new-game item: '4' and Enter name the slot, the second Enter
  // takes the club under the cursor. The waits are then cleared, so a test's indexes start after
  // set-up.
  initialiseGame(game);
  paintMainScreen(game);
  con.pushKey('4');
  con.pushKey(keys::enter);
  con.pushKey(keys::enter);
  dispatchMenuItem(game, MenuItem::newGame);
  con.waits.clear();
}

std::vector<platform::Key> lineUpMendingKeys(const GameState& st) {
  int starter = 0, substitute = 0;
  for (int i = 1; i <= 11 && !starter; ++i)
    if (st.players[st.userFirstPlayer + i - 1].absence != 0) starter = i;
  for (int i = 12; i <= st.squadSize && !substitute; ++i) {
    const Player& p = st.players[st.userFirstPlayer + i - 1];
    if (p.absence == 0 && !p.empty()) substitute = i;
  }
  // With starter 3 absent and 14 the first fit substitute the keys are Down twice, Enter, Down
  // twice, Enter, Escape: the second list is counted from position 12.
  std::vector<platform::Key> out;
  for (int i = 1; i < starter; ++i) out.push_back(keys::down);
  out.push_back(keys::enter);
  for (int i = 12; i < substitute; ++i) out.push_back(keys::down);
  out.push_back(keys::enter);
  out.push_back(keys::escape);
  return out;
}

void SeasonWorld::press() { dispatchMenuItem(game, MenuItem::matchday); }

void SeasonWorld::playWeek() {
  for (int tries = 0; tries < 11 && absentStarterToReplace(st); ++tries) {
    for (platform::Key k : lineUpMendingKeys(st)) con.pushKey(k);
    dispatchMenuItem(game, MenuItem::lineUp);
  }
  press();
}

void SeasonWorld::playUntil(int matchday) {
  // A cup week uses a press without moving the matchday on, so presses are bounded separately from
  // the matchday wanted.
  for (int presses = 0; st.matchday != matchday && presses < 100; ++presses) playWeek();
  ASSERT_EQ(st.matchday, matchday);
}

int SeasonWorld::played(int club) const {
  const Club& c = st.clubs[club];
  return c.homeWins + c.homeDraws + c.homeLosses + c.awayWins + c.awayDraws + c.awayLosses;
}

}  // namespace zav::test
