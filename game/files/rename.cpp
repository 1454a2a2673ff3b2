// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/files/rename.h"

#include "game/files/base_data.h"
#include "game/files/error_trap.h"
#include "game/shell/boxes.h"
#include "game/shell/tones.h"
#include "game/shell/widgets.h"

namespace zav {
namespace {

namespace keys = platform::keys;

constexpr int kListTop = 7;
constexpr int kListBottom = 13;
constexpr int kListColumn = 11;
constexpr int kBarColumn = 26;
constexpr int kPlayersPerClub = 13;

// The file with the name field of record `record` replaced by `name` and
// every other byte as it was (a player's position byte among them), written
// under "~<file>" and renamed over the file: a link at the name is read
// through and replaced by a real file, never written through, and a stop
// half-way leaves the old file whole. The folder's lock is held, so another
// game's renaming of the same file is not lost; a failure takes the
// temporary away again before the lock is let go.
void replaceRecord(Game& g, const char* file, int fileBytes, int recordLength, int record, const Text& name) {
  platform::FolderLock lock(g.fs);
  platform::Bytes content = g.fs.readAtMost(file, static_cast<size_t>(fileBytes) + 1);
  if (content.size() != static_cast<size_t>(fileBytes)) endForDamagedFile(file);
  std::copy(name.begin(), name.end(), content.begin() + static_cast<std::ptrdiff_t>(record - 1) * recordLength);
  const std::string temp = std::string("~") + file;
  try {
    g.fs.write(temp, content);
    g.fs.sync(temp);
    g.fs.checkReplaceable({file});
    g.fs.renameWritten(temp, file, content);
    g.fs.syncFolder();
  } catch (const platform::FileError&) {
    try {
      if (g.fs.exists(temp)) g.fs.remove(temp);
    } catch (const platform::FileError&) {
      // left for the next write of the name, which removes it first
    }
    throw;
  }
}

// Writes one name record. A failure leaves the file as it was and shows the
// disk-check box: "Eντάξει" writes again, "Aκύρωση" gives up.
bool writeNameRecord(Game& g, const char* file, int fileBytes, int recordLength, int record, const Text& name) {
  while (!trapped(g, [&] { replaceRecord(g, file, fileBytes, recordLength, record, name); }))
    if (!askToRetry(g, lastFailureMessage(g, file))) return false;
  return true;
}

bool carriedByAnotherClub(const GameState& st, int club, const Text& name) {
  for (int k = 1; k <= kClubs; ++k)
    if (k != club && sameClubName(st.clubs[k].name, name)) return true;
  return false;
}

void renameClub(Game& g, int club, int row) {
  drawBox(g, 6, 30, 8, 67, singleFrame(), "");
  g.scr.printAt(7, 32, cp("Δώσε το νέο όνομα :"));
  Text name;
  for (;;) {
    name = editField(g, 7, 51, kNameWidth, FieldKind::text);
    if (isEscape(name) || !carriedByAnotherClub(g.st, club, name)) break;
    refuseBeep(g);  // the game tells clubs by their names: two may not share one
  }
  if (!isEscape(name) && checkBaseFile(g, kClubFile) == 0) {
    Text record = fixed(name, kNameWidth);
    if (writeNameRecord(g, kClubFile, kClubBytes, kClubRecord, club, record)) {
      g.st.clubs[club].name = record;
      g.scr.color(0, 7);
      g.scr.printAt(row, kListColumn, record);
    }
  }
  clearToBackground(g, 6, 30, 8, 67);
}

// The 13 players of a club; the list is read again after every edit so a new
// name shows at once, with the same player current.
void renamePlayers(Game& g, int club) {
  const int first = kPlayersPerClub * club - 12;
  drawBox(g, 3, 30, 19, 45, singleFrame(), "05");
  g.scr.color(0, 6);
  g.scr.printAt(4, 31, cp("ΟΝΟΜΑ") + spaces(9));
  int current = 1;
  while (checkBaseFile(g, kPlayerFile) == 0) {
    auto players = readBasePlayers(g, first, kPlayersPerClub);
    if (!players) break;
    Text names;
    for (const BasePlayer& p : *players) names += p.name;
    int answer = selectItem(g, names, ChoiceLayout::downColumn("14141414141414141414141414", 6, 31), current);
    if (answer == kEscape) break;
    current = answer;
    drawBox(g, 21, 20, 23, 56, singleFrame(), "");
    g.scr.printAt(22, 22, cp("Δώσε το νέο όνομα :"));
    Text name = editField(g, 22, 41, kPlayerWidth, FieldKind::text);
    if (!isEscape(name) && checkBaseFile(g, kPlayerFile) == 0) {
      writeNameRecord(g, kPlayerFile, kPlayerBytes, kPlayerRecord, first + current - 1, fixed(name, kPlayerWidth));
    }
    clearToBackground(g, 21, 20, 23, 56);
  }
  clearToBackground(g, 3, 30, 19, 45);
}

}  // namespace

void renameInBaseData(Game& g, int renameMode) {
  Screen& s = g.scr;
  copyPage(g, 0, 2);
  if (checkBaseFile(g, kClubFile) != 0) return;
  auto names = readClubNames(g);
  if (!names) return copyPage(g, 2, 0);
  for (int k = 1; k <= kClubs; ++k) g.st.clubs[k].name = (*names)[k];

  drawBox(g, 6, 10, 14, 26, singleFrame(), "");
  for (int r = kListTop; r <= kListBottom; ++r) s.printAt(r, kListColumn, g.st.clubs[r - 6].name + cp("▒"));
  int current = 1, currentRow = kListTop;
  s.color(0, 7);
  s.printAt(kListTop, kListColumn, g.st.clubs[1].name);
  s.color(7, 4);
  s.printAt(kListTop + 1, kBarColumn, cp("░"));
  s.color(0, 3);
  s.printAt(kListTop, kBarColumn, Text(1, 24));
  s.printAt(kListBottom, kBarColumn, Text(1, 25));

  for (;;) {
    platform::Key key = g.con.waitKey();
    if (key == keys::down || key == keys::up || key == keys::pageDown || key == keys::pageUp) {
      scrollList(g, kClubs, kListBottom, kListTop, current, currentRow, kListColumn, ListKind::clubNames, key, 0,
                 kBarColumn);
    } else if (key == keys::escape) {
      copyPage(g, 2, 0);
      return;
    } else if (key == keys::enter) {
      if (renameMode == kRenameClubs)
        renameClub(g, current, currentRow);
      else
        renamePlayers(g, current);
    }
  }
}

}  // namespace zav
