// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support.h"

#include <fcntl.h>
#include <locale.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "game/finance/stadium.h"

namespace zav::test {

// Supplies the surroundings a test runs in: a throwaway folder, base data, a filled-in game state,
// shell output and a Greek locale. Folder and locale objects do their set-up in the constructor
// and undo it in the destructor, so a test cleans up by leaving scope. GameFixture ties the pieces
// together by pointing its file layer at its own temporary folder and copying the base data there,
// which keeps a test's writes out of the source tree. The generated data follows fixed formulas,
// so it repeats from run to run.
TempFolder::TempFolder() {
  std::random_device rd;
  for (;;) {
    fs::path p = fs::temp_directory_path() / ("zav-test-" + std::to_string(rd()));
    // False means the name is already taken, so the loop draws another number; other failures
    // throw.
    if (fs::create_directory(p)) {
      path_ = p.string();
      break;
    }
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ec);
}

void TempFolder::writeFile(const std::string& name, const platform::Bytes& data) const {
  std::ofstream out(fs::path(path_) / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// A missing file reads as empty bytes, just like an empty one; `has` tells the two apart.
platform::Bytes TempFolder::readFile(const std::string& name) const {
  std::ifstream in(fs::path(path_) / name, std::ios::binary);
  return platform::Bytes(std::istreambuf_iterator<char>(in), {});
}

bool folderLockFree(const TempFolder& folder) {
  // Both locks a game takes: the folder's own and the lock file's.
  const auto freeAt = [](const std::string& path, int how) {
    int fd = ::open(path.c_str(), how | O_CLOEXEC);
    if (fd < 0) return true;  // no lock file: nobody ever held it
    // LOCK_NB makes a held lock fail at once instead of waiting. The fresh open makes this work
    // even against a game in the same process, and closing the descriptor drops the lock just
    // taken.
    bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
  };
  return freeAt(folder.path(), O_RDONLY | O_DIRECTORY) &&
         freeAt(folder.path() + "/" + platform::kFolderLockFile, O_RDONLY);
}

platform::Bytes syntheticFixtures() {
  platform::Bytes b;
  for (int r = 1; r <= kFixtureRows; ++r) {
    int q = (r - 1) / 27 + 1, m = (r - 1) % 9 + 1;
    // Both slots wrap within 1..18: row 1 gives 1 against 18, and row 28, the first of round 2,
    // gives 2 against 1.
    int home = (m + q - 2) % 18 + 1, away = (18 - m + q - 1) % 18 + 1;
    for (int v : {home, away}) {
      // Low byte first, then a zero high byte, as slots up to 18 fit in one.
      b.push_back(static_cast<uint8_t>(v));
      b.push_back(0);
    }
  }
  return b;
}

void writeBaseData(const TempFolder& folder) {
  platform::Bytes clubs, players;
  for (int k = 1; k <= kClubs; ++k) {
    Text name = fixed(cp("Σύλλογος ") + digits(k), kNameWidth);
    clubs.insert(clubs.end(), name.begin(), name.end());
  }
  const char* positions[] = {"Τ", "Α", "Μ", "Ε"};
  for (int r = 1; r <= 702; ++r) {
    // Records are fixed width with no separator: the padded name, then one position letter. Record
    // 1 gets Α, and record 4 wraps to Τ.
    Text record = fixed(cp("Παίκτης ") + digits(r), kPlayerWidth) + cp(positions[r % 4]);
    players.insert(players.end(), record.begin(), record.end());
  }
  folder.writeFile("zbldom.gnr", clubs);
  folder.writeFile("zbldon.gnr", players);
  folder.writeFile("zbldag.gnr", syntheticFixtures());
}

void fillBusyGame(GameState& st, char slot, int seed) {
  st.saveSlot = std::string(1, slot);
  for (int k = 1; k <= kClubs; ++k) {
    Club& c = st.clubs[k];
    c.name = fixed(cp("Ομάδα ") + digits(k + seed), kNameWidth);
    // The ninth counter is lowered by 5 so that some values are negative: club 2 with seed 0 gets
    // 1 - 5 = -4.
    for (int i = 1; i <= 9; ++i) c.counter(i) = (k * 7 + i * 3 + seed) % 40 - (i == 9 ? 5 : 0);
  }
  st.syncSlotNamesFromClubs();
  for (int p = 1; p <= kClubPlayers; ++p) {
    Player& pl = st.players[p];
    // Remainders 14 to 19 leave blank names, so records 14..19 are empty places and 20 is named
    // again.
    pl.name = (p % 20 > 13) ? Text(kPlayerWidth, ' ') : fixed(cp("Παίκτης") + digits(p + seed), kPlayerWidth);
    pl.position = cp(p % 3 == 0 ? "Ε" : p % 3 == 1 ? "Μ" : "Α");
    for (int i = 1; i <= 8; ++i) pl.attribute(i) = (p * 13 + i * 5 + seed) % 100;
    pl.ability = (p + seed) % (kBestAbility + 1);  // an ability as the game keeps it, 0..10
  }
  for (int e = 1; e <= kTransferEntries; ++e)
    st.transferList[e] = e <= 5 ? TransferEntry{cp("Ελεύθερος") + digits(e + seed), cp("Α")} : TransferEntry{"", " "};
  for (int r = 1; r <= kFixtureRows; ++r) {
    // the second half of the season: every row turned round
    st.fixtures(r, 1) = (r + 7 + seed) % 18 + 1;
    st.fixtures(r, 2) = r % 18 + 1;
  }
  for (int t = 1; t <= kCupTies; ++t) {
    st.cupTies(t, kTieHome) = (t * 2 + seed) % kClubs + 1;
    st.cupTies(t, kTieAway) = (t * 2 + 1 + seed) % kClubs + 1;
    st.cupTies(t, kTieHomeGoals) = t % 4;
    st.cupTies(t, kTieAwayGoals) = (t + seed) % 5;
    // The first ten ties carry byes 45 to 54, the others 0.
    st.cupTies(t, kTieBye) = t <= 10 ? 44 + t : 0;
  }
  for (int m = 1; m <= kMatchdays; ++m)
    for (int c = 1; c <= 5; ++c) st.seasonRecord(m, c) = m <= 20 ? (m * c + seed) % 19 + (c == kRecordCrowd ? 10000.5 : 0) : 0;
  // Signs alternate: with seed 0, item 1 is -1000.25 and item 2 is 2000.5.
  for (int i = 1; i <= kStatementItems; ++i) st.accounts[i] = (i % 2 ? -1 : 1) * (i * 1000.25 + seed);
  for (int l = 1; l <= kCouponLines; ++l) st.poolsCoupon[l] = fixed(l % 3 == 0 ? "/X2" : l % 3 == 1 ? "X" : "2X", 3);
  st.surface = fixed(cp("Κελί ") + digits(1 + seed), 11);
  st.scoreboard = fixed(cp("Κελί ") + digits(2 + seed), 11);
  st.floodlights = 3;
  st.groundPlaces = 5000 + seed;
  st.seats = 600 + seed;
  st.coveredPlaces = 400 + seed;
  st.ticketLine = 900 + seed;
  // Needs the slot names synced above, and uses the same slot 4 of division 2 as the user's fields
  // below.
  st.teamName = st.slotNames(4, 2);
  st.cupHolder = seed % 2 ? Text() : st.clubs[9].name;
  st.division = 2;
  st.userSlot = 4;
  st.userFirstPlayer = GameState::firstPlayerOfPosition(GameState::positionOf(4, 2));
  st.year = 3 + seed;
  st.matchday = 21;
  // Matchday 21 is the fourth of the second half, so three rounds of 27 rows precede it and it
  // starts at row 82.
  st.roundRow = 1 + 27 * 3;
  st.squadSize = 15;
  st.managerContractYears = 2;
  st.matchSpeed = 7;
  st.cash = -12345678.75 - seed;
  st.loanInstalment = 3333333.5 + seed;
  st.instalmentsLeft = 6;
  st.instalmentPaidThisWeek = 1;
  st.sharePrice = 97.5 + seed;
  st.sharesHeld = 1550000;
  st.ticketPrice = 350;
  st.betOdds = 9;
  st.cupPlayedThisWeek = 1;
  st.boughtThisWeek = 0;
  st.poolsPlayedThisWeek = 1;
  st.racePlayedThisWeek = 0;
  st.betPlacedThisWeek = 1;
}

std::string baseDataFolder() { return std::string(ZAV_SOURCE_DIR) + "/data"; }

// A command that cannot be started gives an empty string, and the exit status is dropped. Standard
// error is captured only if the command redirects it.
std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

GameFixture::GameFixture(bool withBaseData) : files(folder.path()), game(con, files) {
  // Leaves the folder empty, for tests that write their own data or need none.
  if (!withBaseData) return;
  for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"}) {
    fs::path src = fs::path(baseDataFolder()) / name;
    if (fs::exists(src)) fs::copy_file(src, fs::path(folder.path()) / name);
  }
}

// The current locale's name is copied at once, because later setlocale calls may overwrite the
// returned string.
GreekLocale::GreekLocale() : before_(std::setlocale(LC_ALL, nullptr)) {
  if (const char* p = std::getenv("LOCPATH")) oldLocPath_ = p;
  if (usable()) return;
  // A writable array, since mkdtemp fills in the X's in place.
  char dir[] = "/tmp/zav-locale-XXXXXX";
  if (mkdtemp(dir) == nullptr) return;
  folder_ = dir;
  std::string command = "localedef -c -i el_GR -f UTF-8 " + folder_ + "/" + kName + " >/dev/null 2>&1";
  // Only a failure to launch is caught here; whether localedef produced a working locale is left
  // to `usable`, which `use` asks again.
  if (std::system(command.c_str()) == -1) return;
  setenv("LOCPATH", folder_.c_str(), 1);
}

GreekLocale::~GreekLocale() {
  // The C++ locale goes back first: setting a named one also changes the C locale, which the next
  // line then restores exactly.
  if (cppBefore_) std::locale::global(*cppBefore_);
  std::setlocale(LC_ALL, before_.c_str());
  if (oldLocPath_)
    setenv("LOCPATH", oldLocPath_->c_str(), 1);
  else
    unsetenv("LOCPATH");
  if (!folder_.empty()) fs::remove_all(folder_);
}

bool GreekLocale::usable() const {
  // Loads the locale as a separate object, so asking does not change the one in force.
  locale_t l = newlocale(LC_ALL_MASK, kName, static_cast<locale_t>(0));
  if (l == static_cast<locale_t>(0)) return false;
  freelocale(l);
  return true;
}

bool GreekLocale::use() {
  if (!usable() || std::setlocale(LC_ALL, kName) == nullptr) return false;
  // Keeps the previous C++ locale for the destructor; it stays unset if the C locale could not be
  // switched.
  cppBefore_ = std::locale::global(std::locale(kName));
  return true;
}

}  // namespace zav::test
