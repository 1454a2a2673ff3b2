// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/match_world.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/finance/stadium.h"
#include "game/match/live_match.h"

namespace zav::test {

namespace {

// Builds the repeatable world that the match tests play in, and holds the helpers that script its
// draws and check its screens. The constructor gives each club generated players, lays the two
// named squads over the user's and the opponent's clubs, and fixes the seed, so that whole matches
// can be compared with stored text. Tests then start from kickOff() or playWholeMatch() and read
// the state, the recorded waits or the golden files.
const char* const kUserSquad[15] = {"Σαββίδης", "Κ.Παππάς", "Ντόκος", "Γεωργίου", "Ζαφειρίου",
                                    "Λάμπρου", "Μαυρίδης", "Ξανθός", "Ορφανός", "Πετράκης",
                                    "Ρήγας", "Σταμάτης", "Τσιόλης", "Φωτίου", "Χατζής"};
const char* const kOpponentSquad[13] = {"Αλεξίου", "Βλάχος", "Γκίκας", "Δήμου", "Ευαγγέλου",
                                        "Ζήσης", "Ηλίας", "Θεοδώρου", "Ιωάννου", "Καλόγηρος",
                                        "Λιάπης", "Μάνος", "Νικολάου"};

// Derives the figures from the record number, so neighbours differ but every run agrees. Record
// 721 gets ability 5047 % 11 = 9, stamina 71, one goal and one card.
void fillPlayer(Player& p, const Text& name, int record) {
  p.name = fixed(name, kPlayerWidth);
  p.position = cp(record % 3 == 0 ? "Ε" : record % 3 == 1 ? "Μ" : "Α");
  p.ability = (record * 7) % 11;
  p.stamina = 50 + record % 50;
  p.goals = record % 4;
  p.cards = record % 3;
  p.experience = record % 60;
  p.contract = 34;
  p.absence = 0;
  p.abilityProgress = 1 + record % 14;
}

}  // namespace

// Returns the first match in order of time. The reference points into waits, so a later wait for a
// key may invalidate it. A miss fails the test but lets it run on with an empty wait at time 0.
const RecordingConsole::Wait& RecordingConsole::waitShowing(const std::string& text) const {
  for (const Wait& w : waits)
    if (w.screen.find(text) != std::string::npos) return w;
  ADD_FAILURE() << "no wait for a key showed " << text;
  static const Wait none{};
  return none;
}

// The folder has to exist before files takes its path, and the console and files before game; the
// member order in the class ensures this.
MatchWorld::MatchWorld() : files(folder.path()), game(con, files) {
  for (int c = 1; c <= kClubs; ++c) {
    st.clubs[c].name = fixed(cp("Όμιλος ") + digits(c), kNameWidth);
    st.clubKeys[c] = clubKeyOf(c);
    int first = GameState::firstPlayerOfPosition(c);
    for (int k = 1; k <= 13; ++k) fillPlayer(st.players[first + k - 1], cp("Παίκτης ") + digits(first + k - 1), first + k - 1);
  }
  st.clubs[kUserClub].name = fixed(cp("Αστέρας Βέροιας"), kNameWidth);
  st.clubs[kOpponentClub].name = fixed(cp("Πανθρακικός"), kNameWidth);
  for (int k = 1; k <= 15; ++k) fillPlayer(st.players[userFirst() + k - 1], cp(kUserSquad[k - 1]), userFirst() + k - 1);
  for (int k = 1; k <= 13; ++k)
    fillPlayer(st.players[opponentFirst() + k - 1], cp(kOpponentSquad[k - 1]), opponentFirst() + k - 1);
  // Has to follow the renaming of both clubs, or the slots would keep the generated names.
  st.syncSlotNamesFromClubs();
  st.saveSlot = "0";
  st.division = 3;
  st.userSlot = 1;
  st.userFirstPlayer = userFirst();
  st.squadSize = 15;
  st.teamName = st.clubs[kUserClub].name;
  st.matchSpeed = 5;
  st.matchday = 3;
  st.venue = Venue::home;
  st.opponentName = st.clubs[kOpponentClub].name;
  st.opponentFirstPlayer = opponentFirst();
  resetStadium(st);
  game.rng.seed(1994);
}

Text MatchWorld::statusText() { return fixed(cp(" Αγώνας Πρωταθλ. │  Αγωνιστική : 3η    │ Εντός  "), 48); }

// The user's squad is passed as the home side whatever st.venue holds; away tests call
// startLiveMatch themselves.
LiveMatch MatchWorld::kickOff() {
  return startLiveMatch(game, userFirst(), opponentFirst(), userName(), opponentName(), statusText());
}

void MatchWorld::playWholeMatch() {
  playLiveMatch(game, userFirst(), opponentFirst(), userName(), opponentName(), statusText());
}

// The returned function keeps a pointer to this object, which must outlive it. A wrong n is
// reported and play goes on, but running out throws, as there is no value left to give.
Draw ScriptedDraws::fn() {
  return [this](int n) {
    if (taken_ >= steps_.size()) {
      ADD_FAILURE() << "an unexpected draw below " << n;
      throw std::runtime_error("draws exhausted");
    }
    const Step& s = steps_[taken_++];
    EXPECT_EQ(n, s.n) << "draw " << taken_;
    return s.value;
  };
}

// Rows count from 1, and the line comes back without its newline.
std::string lineOf(const std::string& screen, int row) {
  std::istringstream in(screen);
  std::string line;
  for (int r = 1; r <= row && std::getline(in, line); ++r) {
  }
  return line;
}

void expectGolden(const std::string& name, const std::string& actual) {
  const std::string path = std::string(ZAV_SOURCE_DIR) + "/tests/golden/" + name;
  const char* update = std::getenv("ZAV_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    // One newline is added here and one removed on reading, so text that itself ends in a newline
    // still compares equal.
    std::ofstream(path, std::ios::binary) << actual << '\n';
    return;
  }
  std::ifstream in(path, std::ios::binary);
  // A missing file ends only this function; the calling test carries on.
  ASSERT_TRUE(in) << path << " is missing; run the tests with ZAV_UPDATE_GOLDEN=1 to write it";
  std::stringstream buf;
  buf << in.rdbuf();
  std::string expected = buf.str();
  if (!expected.empty() && expected.back() == '\n') expected.pop_back();
  EXPECT_EQ(actual, expected) << "golden " << name << " differs; if the change is meant, rerun with ZAV_UPDATE_GOLDEN=1";
}

}  // namespace zav::test
