#include "tests/season_world.h"

#include <filesystem>

#include "game/menu_table.h"
#include "game/shell/main_screen.h"
#include "game/start_up.h"

namespace zav::test {

namespace keys = platform::keys;

platform::Key SteadyPlayerConsole::waitKey() {
  waits.push_back(screenText());
  if (keysLeft() > 0 || !answer) return HeadlessConsole::waitKey();
  const std::string& s = waits.back();
  if (s.find("Τον θέλεις στην ομάδα σου;(ν/ο)") != std::string::npos &&
      s.find("Πόσο συμβόλαιο του κλείνης;") == std::string::npos)
    return contractAnswer;
  if (s.find("Πόσο συμβόλαιο του κλείνης;") != std::string::npos) {
    pushKey('2');
    pushKey(keys::enter);
    return '1';
  }
  if (s.find("Δέχεσαι;") != std::string::npos) return keys::escape;
  return keys::space;
}

std::optional<platform::Key> SteadyPlayerConsole::pollKey() {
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
  initialiseGame(game);
  paintMainScreen(game);
  con.pushKey('4');
  con.pushKey(keys::enter);
  con.pushKey(keys::enter);
  dispatchMenuItem(game, 6);
  con.waits.clear();
}

void SeasonWorld::press() { dispatchMenuItem(game, 32); }

void SeasonWorld::playUntil(int matchday) {
  for (int presses = 0; st.matchday != matchday && presses < 100; ++presses) press();
  ASSERT_EQ(st.matchday, matchday);
}

int SeasonWorld::played(int club) const {
  const Club& c = st.clubs[club];
  return c.homeWins + c.homeDraws + c.homeLosses + c.awayWins + c.awayDraws + c.awayLosses;
}

}  // namespace zav::test
