// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/files/load_game.h"

#include <cmath>
#include <optional>
#include <vector>

#include "game/files/base_data.h"
#include "game/files/error_trap.h"
#include "game/files/history.h"
#include "game/files/real_text.h"
#include "game/finance/loans.h"
#include "game/finance/shares.h"
#include "game/finance/stadium.h"
#include "game/shell/boxes.h"
#include "game/shell/main_screen.h"
#include "game/shell/money.h"
#include "game/shell/widgets.h"

namespace zav {
namespace {

using platform::Bytes;

using platform::readTextField;

bool inRange(int v, int low, int high) { return v >= low && v <= high; }
bool within(double v, double low, double high) { return v >= low && v <= high; }

// The ranges of the loaded numbers that are not indexes: what the game itself
// writes there, and what its rules and screens can take (docs/save_files.md
// gives each with its reason). A number outside its range makes its file a
// damaged one.
constexpr double kMostGoals = 32767;  // a 16-bit count, as the clubs' goal counters
bool moneyAmount(double v) { return within(v, kLeastMoney, kMostMoney); }
bool flag(int v) { return inRange(v, 0, 1); }
bool ticketPrice(long long v) { return v >= 0 && v <= kMostTicketPrice; }
bool isClubFirstPlayer(int p) { return p >= 1 && p <= kClubPlayers && (p - 1) % kBlockSize == 0; }
bool isRoundRow(int r) { return r >= 1 && r <= kFixtureRows && (r - 1) % kRoundMatches == 0; }

bool decodeClubs(const Bytes& b, GameState& st) {
  if (b.size() != static_cast<size_t>(kClubs) * kClubSaveRecord) return false;
  for (int k = 1; k <= kClubs; ++k) {
    size_t at = static_cast<size_t>(k - 1) * kClubSaveRecord;
    Club& c = st.clubs[k];
    c.name = readTextField(b, at, kNameWidth);
    if (holdsLineEnd(c.name)) return false;
    for (int i = 1; i <= 9; ++i) c.counter(i) = readInt16(b, at + kNameWidth + 2 * static_cast<size_t>(i - 1));
  }
  // Clubs are found by name everywhere: two of one name would be one club.
  Array1<Text, kClubs> names;
  for (int k = 1; k <= kClubs; ++k) names[k] = st.clubs[k].name;
  if (namesRepeat(names)) return false;
  st.syncSlotNamesFromClubs();
  return true;
}

bool decodePlayers(const Bytes& b, GameState& st) {
  if (b.size() != static_cast<size_t>(kPlayerSaveRecords) * kPlayerSaveRecord) return false;
  for (int p = 1; p <= kClubPlayers; ++p) {
    size_t at = static_cast<size_t>(p - 1) * kPlayerSaveRecord;
    Player& pl = st.players[p];
    pl.name = readTextField(b, at, kPlayerWidth);
    pl.position = readTextField(b, at + kPlayerWidth, 1);
    if (holdsLineEnd(pl.name)) return false;
    for (int i = 1; i <= 8; ++i) pl.attribute(i) = readInt16(b, at + 15 + 2 * static_cast<size_t>(i - 1));
    // The ability sets the prices clubs ask and offer (ability × 30 + 1..9
    // millions, in the price's three columns).
    if (!inRange(pl.ability, 0, kBestAbility)) return false;
  }
  for (int e = 1; e <= kTransferEntries; ++e) {
    size_t at = static_cast<size_t>(kClubPlayers + e - 1) * kPlayerSaveRecord;
    st.transferList[e] = {trim(readTextField(b, at, kPlayerWidth)), readTextField(b, at + kPlayerWidth, 1)};
    if (holdsLineEnd(st.transferList[e].surname)) return false;
  }
  return true;
}

bool decodeScalars(const Bytes& b, GameState& st) {
  if (b.size() != static_cast<size_t>(kScalarRecords) * 2) return false;
  auto rec = [&](int r) { return readInt16(b, static_cast<size_t>(r - 1) * 2); };
  if (!isRoundRow(rec(1)) || !inRange(rec(3), 1, 3) || !inRange(rec(5), 1, kMatchdays) ||
      !inRange(rec(6), 0, kBlockSize) || !inRange(rec(7), 0, 10) || !isClubFirstPlayer(rec(8)) ||
      !inRange(rec(10), kFastestSpeed, kSlowestSpeed))
    return false;
  st.roundRow = rec(1);  // record 2 is always 0 and means nothing
  st.division = rec(3);
  st.year = rec(4);
  st.matchday = rec(5);
  st.squadSize = rec(6);
  st.instalmentsLeft = rec(7);
  st.userFirstPlayer = rec(8);
  st.managerContractYears = rec(9);
  st.matchSpeed = rec(10);
  return true;
}

// Reads the items of metsav2; numbers through readReal, which knows no
// locale: ".5" is a half whatever decimal sign the host's locale has.
class ItemReader {
 public:
  explicit ItemReader(std::string_view line) : s_(line) {}

  std::optional<double> number() {
    if (pos_ >= s_.size()) return std::nullopt;
    size_t end = s_.find(',', pos_);
    std::string_view item = s_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
    pos_ = end == std::string_view::npos ? s_.size() : end + 1;
    last_ = end == std::string_view::npos;
    return readReal(item);
  }
  // A quoted text of `width` characters when it is there; otherwise up to
  // the first quote followed by a comma.
  std::optional<Text> quoted(size_t width) {
    if (pos_ >= s_.size() || s_[pos_] != '"') return std::nullopt;
    size_t close = pos_ + 1 + width;
    if (close >= s_.size() || s_[close] != '"' || (close + 1 < s_.size() && s_[close + 1] != ',')) {
      close = s_.find("\",", pos_ + 1);
      if (close == std::string_view::npos) return std::nullopt;
    }
    Text t(s_.substr(pos_ + 1, close - pos_ - 1));
    pos_ = close + 2;
    last_ = close + 1 >= s_.size();
    return t;
  }
  // A quoted text followed by exactly `tail` numbers, which end the line:
  // the text may hold any character, commas and quotes included.
  std::optional<Text> quotedBeforeLast(int tail) {
    if (pos_ >= s_.size()) return std::nullopt;
    size_t close = s_.size();
    for (int i = 0; i < tail; ++i) {
      close = s_.rfind(',', close - 1);
      if (close == std::string_view::npos || close <= pos_) return std::nullopt;
    }
    if (s_[pos_] != '"' || close - 1 <= pos_ || s_[close - 1] != '"') return std::nullopt;
    Text t(s_.substr(pos_ + 1, close - 2 - pos_));
    pos_ = close + 1;
    return t;
  }
  bool atEnd() const { return last_ && pos_ >= s_.size(); }

 private:
  std::string_view s_;
  size_t pos_ = 0;
  bool last_ = false;
};

// A whole number item; a fraction is rounded to the nearest as the game
// always read numbers into its integers.
std::optional<int> wholeNumber(std::optional<double> v) {
  if (!v || *v < -2147483648.0 || *v > 2147483647.0) return std::nullopt;
  return static_cast<int>(std::nearbyint(*v));
}

// A line holding one quoted text, kept at its field width.
std::optional<Text> quotedLine(const Text& line, int width) {
  if (line.size() < 2 || line.front() != '"' || line.back() != '"') return std::nullopt;
  return fixed(std::string_view(line).substr(1, line.size() - 2), width);
}

bool decodeTexts(const Bytes& b, GameState& st) {
  std::vector<Text> lines = textFileLines(b);
  if (lines.size() != static_cast<size_t>(kTextLines)) return false;
  ItemReader first(lines[0]);
  auto userSlot = wholeNumber(first.number());
  auto cash = first.number();
  auto loan = first.number();
  auto team = first.quoted(kNameWidth);
  auto sharePrice = first.number();
  auto sharesHeld = first.number();
  std::optional<int> flags[6];  // instalment paid, odds, pools, race, bet, cup
  for (auto& f : flags) f = wholeNumber(first.number());
  auto cupHolder = first.quotedBeforeLast(2);
  auto bought = wholeNumber(first.number());
  auto ticket = wholeNumber(first.number());
  if (!userSlot || !cash || !loan || !team || !sharePrice || !sharesHeld || !cupHolder || !bought || !ticket ||
      !first.atEnd() || !inRange(*userSlot, 1, kDivisionSize))
    return false;
  for (const auto& f : flags)
    if (!f) return false;
  if (!moneyAmount(std::trunc(*cash)) || !within(*loan, 0, kBankruptInstalment) ||
      !within(*sharePrice, kLeastSharePrice, kMostSharePrice) || !within(*sharesHeld, 0, kTotalShares) ||
      !flag(*flags[0]) || !inRange(*flags[1], kLowestBetOdds, kLowestBetOdds + kBetOddsDrawn - 1) || !flag(*flags[2]) ||
      !flag(*flags[3]) || !flag(*flags[4]) || !flag(*flags[5]) || !flag(*bought) || !ticketPrice(*ticket))
    return false;

  Array1<Text, kCouponLines> coupon;
  Array1<double, 16> accounts{};
  Array1<Text, 9> cells;
  Table1<double, kMatchdays, 5> record;
  size_t line = 1;
  for (Text& mark : coupon) {
    auto t = quotedLine(lines[line++], 3);
    if (!t) return false;
    mark = *t;
  }
  for (double& amount : accounts) {
    auto v = readReal(lines[line++]);
    if (!v || !moneyAmount(*v)) return false;
    amount = *v;
  }
  for (Text& cell : cells) {
    auto t = quotedLine(lines[line++], 11);
    if (!t) return false;
    cell = *t;
  }
  for (int m = 1; m <= kMatchdays; ++m)
    for (int c = 1; c <= 5; ++c) {
      auto v = readReal(lines[line++]);
      if (!v) return false;
      record(m, c) = *v;
    }

  // The user's club is the one at userSlot of the division: it carries
  // teamName (the matchday finds the user's match by that name) and owns
  // the block from userFirstPlayer. The season record's first two columns
  // are opponent slots, 0 on the user's own side.
  if (st.slotNames(*userSlot, st.division) != fixed(*team, kNameWidth) ||
      st.userFirstPlayer != GameState::firstPlayerOfPosition(GameState::positionOf(*userSlot, st.division)))
    return false;
  for (int m = 1; m <= kMatchdays; ++m) {
    for (int c = 1; c <= 2; ++c) {
      double slot = record(m, c);
      if (slot != std::floor(slot) || slot < 0 || slot > kDivisionSize) return false;
    }
    if (!within(record(m, kRecordHomeGoals), 0, kMostGoals) || !within(record(m, kRecordAwayGoals), 0, kMostGoals) ||
        !within(record(m, kRecordCrowd), 0, kMaxPlaces))
      return false;
  }
  // The ground's numbers as the stadium's rules keep them.
  auto number = [&](int entry) { return stadiumNumber(cells[entry]); };
  if (number(kCellFloodlights) < 0 || number(kCellFloodlights) > kMaxFloodlights) return false;
  for (int entry : {kCellPlaces, kCellSeats, kCellCovered})
    if (number(entry) < 0 || number(entry) > kMaxPlaces) return false;
  if (!ticketPrice(number(kCellTicket))) return false;

  st.userSlot = *userSlot;
  st.cash = std::trunc(*cash);  // whole drachmas, as every matchday leaves them
  st.loanInstalment = *loan;
  st.teamName = fixed(*team, kNameWidth);
  st.sharePrice = *sharePrice;
  st.sharesHeld = *sharesHeld;
  st.instalmentPaidThisWeek = *flags[0];
  st.betOdds = *flags[1];
  st.poolsPlayedThisWeek = *flags[2];
  st.racePlayedThisWeek = *flags[3];
  st.betPlacedThisWeek = *flags[4];
  st.cupPlayedThisWeek = *flags[5];
  st.cupHolder = *cupHolder;
  st.boughtThisWeek = *bought;
  st.ticketPrice = *ticket;
  st.poolsCoupon = coupon;
  st.accounts = accounts;
  st.groundPlaces = stadiumNumber(cells[kCellPlaces]);
  cells[kCellPlaces] = spaces(kCellWidth);  // held as the number above
  st.stadiumCells = cells;
  st.seasonRecord = record;
  return true;
}

bool decodeCup(const Bytes& b, GameState& st) {
  if (b.size() != static_cast<size_t>(kCupSaveRecords) * kCupSaveRecord) return false;
  auto value = [&](int record, int half) { return readInt16(b, static_cast<size_t>(record - 1) * 4 + 2 * half); };
  for (int k = 1; k <= kCupTies; ++k) {
    // Clubs of the ties and the first round's byes are club positions; the
    // byes stop after ten rows.
    if (!inRange(value(k, 0), 1, kClubs) || !inRange(value(k, 1), 1, kClubs) ||
        !inRange(value(k + kCupTies, 1), k <= 10 ? 1 : 0, kClubs))
      return false;
  }
  for (int r = 1; r <= kFixtureRows; ++r)
    if (!inRange(value(2 * kCupTies + r, 0), 1, kDivisionSize) || !inRange(value(2 * kCupTies + r, 1), 1, kDivisionSize))
      return false;
  for (int k = 1; k <= kCupTies; ++k) {
    st.cupTies(k, kTieHome) = value(k, 0);
    st.cupTies(k, kTieAway) = value(k, 1);
    st.cupTies(k, kTieAwayGoals) = value(k + kCupTies, 0);
    st.cupTies(k, kTieBye) = value(k + kCupTies, 1);
  }
  // The matchday looks for the user's slot among its division's nine
  // matches of the current round.
  bool playing = false;
  const int first = 2 * kCupTies + st.roundRow + kDivisionSize / 2 * (st.division - 1);
  for (int r = first; r < first + kDivisionSize / 2; ++r)
    playing = playing || value(r, 0) == st.userSlot || value(r, 1) == st.userSlot;
  if (!playing) return false;
  for (int r = 1; r <= kFixtureRows; ++r) {
    st.fixtures(r, 1) = value(2 * kCupTies + r, 0);
    st.fixtures(r, 2) = value(2 * kCupTies + r, 1);
  }
  return true;
}

}  // namespace

Text damagedFileMessage(std::string_view fileName) {
  return diskCheckMessage(platform::fileError::damaged, fileName);
}

int decodeSave(const SaveImage& files, GameState& st) {
  using Decoder = bool (*)(const Bytes&, GameState&);
  constexpr Decoder decoders[kSavedFiles] = {decodeClubs, decodePlayers, decodeScalars, decodeTexts, decodeCup};
  GameState loaded = st;
  for (int f = 0; f < kSavedFiles; ++f)
    if (!decoders[f](files[static_cast<size_t>(f)], loaded)) return f;
  st = std::move(loaded);
  return -1;
}

namespace {

// The most of each file the load reads: its format's size and one byte more,
// so a longer file shows as the damaged file it is.
constexpr size_t kReadLimits[kSavedFiles] = {
    size_t{kClubs} * kClubSaveRecord + 1, size_t{kPlayerSaveRecords} * kPlayerSaveRecord + 1,
    size_t{kScalarRecords} * 2 + 1, kMaxTextsFileBytes + 1, size_t{kCupSaveRecords} * kCupSaveRecord + 1};

}  // namespace

Text loadSlotFiles(Game& g, char digit, GameState& st) {
  SaveImage files;
  // One hold of the folder's lock from the recovery to the last read: a save
  // of another game comes wholly before or wholly after the load.
  std::string failed = platform::kFolderLockFile;
  bool read = trappedInFolder(g, [&] {
    failed = commitMarkerName(digit);
    settleSlot(g.fs, digit);
    for (int f = 0; f < kSlotFiles; ++f) {
      failed = loadName(f, digit);
      if (f == kHistoryFile)
        g.fs.readAtMost(failed, 0);  // not read, but a slot without its history is not a whole slot
      else
        files[static_cast<size_t>(f)] = g.fs.readAtMost(failed, kReadLimits[f]);
    }
  });
  if (!read) return lastFailureMessage(g, failed);
  g.con.flushKeys();  // keys pressed while the files were read
  int damaged = decodeSave(files, st);
  if (damaged >= 0) return damagedFileMessage(loadName(damaged, digit));
  return {};
}

void loadGame(Game& g) {
  drawBox(g, 4, 20, 6, 59, singleFrame(), "");
  g.scr.printAt(5, 22, cp("ΔΩΣΕ ΤΗΝ ΘΕΣΗ ΠΟΥ ΘΑ ΦΟΡΤΩΣΩ (0-9):"));
  const std::optional<Text> slot = editField(g, {.row = 5, .column = 57, .width = 1, .kind = FieldKind::digits});
  if (slot) {
    const char digit = (*slot)[0];
    for (;;) {
      // An interrupted save of the slot is settled before its files are
      // looked at.
      if (!recoverSlot(g, digit)) {
        if (askToRetry(g, lastFailureMessage(g, commitMarkerName(digit)))) continue;
        break;
      }
      bool present = true;
      for (int f = 0; f < kSlotFiles && present; ++f) present = checkDisk(g, loadName(f, digit)) == 0;
      if (!present) break;
      Text problem = loadSlotFiles(g, digit, g.st);
      if (problem.empty()) {
        g.st.saveSlot = *slot;
        g.st.accountPageStale = 1;
        drawStatusValues(g);
        break;
      }
      if (!askToRetry(g, problem)) break;
    }
  }
  clearToBackground(g, 4, 20, 6, 59);
}

}  // namespace zav
