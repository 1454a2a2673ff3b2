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
constexpr int kPlayersPerClub = 13;

// A base file of names: its size, its records and the check every reader
// of it makes.
struct NameFile {
  const char* name;
  int bytes;
  int recordLength;
  bool (*sound)(const platform::Bytes&);
};
const NameFile kClubNames{kClubFile, kClubBytes, kClubRecord, clubNamesSound};
const NameFile kPlayerNames{kPlayerFile, kPlayerBytes, kPlayerRecord, basePlayersSound};

// The file with the name field of record `record` replaced by `name` and
// every other byte as it was (a player's position byte among them), written
// under "~<file>" and renamed over the file: a link at the name is read
// through and replaced by a real file, never written through, and a stop
// half-way leaves the old file whole. The folder's lock is held from the read
// to the rename, so another game's renaming of the same file is not lost, and
// the file is checked as read then, as every reader checks it: a damaged one
// ends the program; one the new name would damage (a club name another game
// gave meanwhile) is not written, and false says so. `content` is the file
// as it stands afterwards. A failure takes the temporary away again before
// the lock is let go.
bool replaceRecord(Game& g, const NameFile& file, int record, const Text& name, platform::Bytes& content) {
  platform::FolderLock lock(g.fs);
  content = g.fs.readAtMost(file.name, static_cast<size_t>(file.bytes) + 1);
  if (!file.sound(content)) endForDamagedFile(file.name);
  platform::Bytes changed = content;
  std::copy(name.begin(), name.end(), changed.begin() + static_cast<std::ptrdiff_t>(record - 1) * file.recordLength);
  if (!file.sound(changed)) return false;
  const std::string temp = std::string("~") + file.name;
  try {
    g.fs.write(temp, changed);
    g.fs.sync(temp);
    g.fs.checkReplaceable({file.name});
    g.fs.renameWritten(temp, file.name, changed);
    g.fs.syncFolder();
  } catch (const platform::FileError&) {
    try {
      if (g.fs.exists(temp)) g.fs.remove(temp);
    } catch (const platform::FileError&) {
      // left for the next write of the name, which removes it first
    }
    throw;
  }
  content = std::move(changed);
  return true;
}

enum class NameWritten { yes, refused, givenUp };

// Writes one name record. A failure leaves the file as it was and shows the
// disk-check box: "Eντάξει" writes again, "Aκύρωση" gives up.
NameWritten writeNameRecord(Game& g, const NameFile& file, int record, const Text& name, platform::Bytes& content) {
  bool written = false;
  while (!trapped(g, [&] { written = replaceRecord(g, file, record, name, content); }))
    if (!askToRetry(g, lastFailureMessage(g, file.name))) return NameWritten::givenUp;
  return written ? NameWritten::yes : NameWritten::refused;
}

// The club list takes the names of the file as it now stands (another game
// may have renamed clubs since the list was read): each visible entry that
// changed is drawn again, the current one on `row` highlighted.
void takeClubNames(Game& g, const platform::Bytes& clubFile, int club, int row) {
  const Array1<Text, kClubs> names = clubNamesOf(clubFile);
  const int top = club - (row - kListTop);
  for (int k = 1; k <= kClubs; ++k) {
    if (names[k] == g.st.clubs[k].name) continue;
    g.st.clubs[k].name = names[k];
    const int at = kListTop + k - top;
    if (at < kListTop || at > kListBottom) continue;
    if (at == row)
      g.scr.color(kHighlight);
    else
      g.scr.color(kListEntry);
    g.scr.printAt(at, kListColumn, names[k]);
  }
}

// The new name is checked on the file as read under the folder's lock, so a
// name another game gave meanwhile is seen: the game tells clubs by their
// names, and a name another club carries is refused with the tone and the
// field offered again.
void renameClub(Game& g, int club, int row) {
  drawBox(g, 6, 30, 8, 67, singleFrame(), "");
  g.scr.printAt(7, 32, cp("Δώσε το νέο όνομα :"));
  for (;;) {
    const std::optional<Text> name =
        editField(g, {.row = 7, .column = 51, .width = kNameWidth, .kind = FieldKind::text});
    if (!name || checkBaseFile(g, kClubFile) != 0) break;
    platform::Bytes clubFile;
    const NameWritten written = writeNameRecord(g, kClubNames, club, fixed(*name, kNameWidth), clubFile);
    if (written == NameWritten::givenUp) break;
    takeClubNames(g, clubFile, club, row);
    if (written == NameWritten::yes) break;
    refuseBeep(g);
  }
  clearToBackground(g, 6, 30, 8, 67);
}

// The 13 players of a club; the list is read again after every edit so a new
// name shows at once, with the same player current.
void renamePlayers(Game& g, int club) {
  const int first = kPlayersPerClub * club - 12;
  drawBox(g, 3, 30, 19, 45, singleFrame(), "05");
  g.scr.color(kHeading);
  g.scr.printAt(4, 31, cp("ΟΝΟΜΑ") + spaces(9));
  int current = 1;
  while (checkBaseFile(g, kPlayerFile) == 0) {
    auto players = readBasePlayers(g, first, kPlayersPerClub);
    if (!players) break;
    ChoiceItems names;
    for (const BasePlayer& p : *players) names.push_back({p.name});
    const std::optional<int> answer =
        selectItem(g, names, {.flow = ChoiceFlow::downColumn, .row = 6, .column = 31}, current);
    if (!answer) break;
    current = *answer;
    drawBox(g, 21, 20, 23, 56, singleFrame(), "");
    g.scr.printAt(22, 22, cp("Δώσε το νέο όνομα :"));
    const std::optional<Text> name =
        editField(g, {.row = 22, .column = 41, .width = kPlayerWidth, .kind = FieldKind::text});
    // A player's name is checked alone (no line end, which the field never
    // takes): nothing another game renames can make it refused.
    platform::Bytes playerFile;
    if (name && checkBaseFile(g, kPlayerFile) == 0)
      writeNameRecord(g, kPlayerNames, first + current - 1, fixed(*name, kPlayerWidth), playerFile);
    clearToBackground(g, 21, 20, 23, 56);
  }
  clearToBackground(g, 3, 30, 19, 45);
}

}  // namespace

void renameInBaseData(Game& g, int renameMode) {
  copyPage(g, 0, 2);
  if (checkBaseFile(g, kClubFile) != 0) return;
  auto names = readClubNames(g);
  if (!names) return copyPage(g, 2, 0);
  for (int k = 1; k <= kClubs; ++k) g.st.clubs[k].name = (*names)[k];

  ScrollList clubs = openClubList(g, kListTop, kListColumn);

  for (;;) {
    platform::Key key = g.con.waitKey();
    if (key == keys::down || key == keys::up || key == keys::pageDown || key == keys::pageUp) {
      scrollList(g, clubs, key);
    } else if (key == keys::escape) {
      copyPage(g, 2, 0);
      return;
    } else if (key == keys::enter) {
      if (renameMode == kRenameClubs)
        renameClub(g, clubs.current, clubs.currentRow);
      else
        renamePlayers(g, clubs.current);
    }
  }
}

}  // namespace zav
