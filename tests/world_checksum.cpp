// SPDX-License-Identifier: GPL-3.0-or-later
// What a recorded game calls the world, in the order it is written out:
// the clubs with their counters, the club keys and the division view (the
// club and first player record at every slot), the players 1..1080, the
// transfer list, the fixtures, the season record, the cup ties and holder,
// the money (cash, accounts, loan, shares, ticket price), the ground, the
// pools coupon, the bet odds, the horses, the scalars of the game (slot,
// club, calendar, squad, contract, speed, points, the week flags, the
// statement's refusal), the user's current match, and the source of chance.
//
// Every entry is written by its meaning, not by how a field holds it today:
// fixed-width names without their trailing blanks, an empty transfer entry
// as "empty", the venue as home or away, the ground's fittings by name, its
// places as the number held and its seats, roof, floodlights and ticket line
// as the numbers read from their cells, the random source as the next draws it would give. A
// field that is renamed, moved or kept in another form later keeps the
// checksum when it is written out here under the same entry name in the same
// form: a capacity held as a number writes that number, a venue held as a
// flag writes "home" or "away", views derived from `clubs` write the same
// "slot" lines.
//
// Left out, and why (none of them carries anything from one matchday to the
// next that the game reads back; what they show, the screens show):
// - players 1081..1440: never part of the game.
// - `roundScores`: the scores of the round just played, written by the
//   results screens and read only by the pools settlement of the same
//   matchday; the results themselves stand in the clubs' counters.
// - `liveScore`: the score of the last live match, read by the matchday or
//   cup round that played it; it stands in `seasonRecord` and `cupTies`.
// - `seasonRecordLines`: lines built by the season results screen for itself.
// - `cupDrawn`: the draw's marks and the winners of the round just played,
//   rebuilt by every cup round before the pairing reads them; the cup's
//   standing lives in `cupTies`.
// - `cupRoundTies`: the same seven numbers, rebuilt before every cup round.
// - `attendance`: the crowd of the last live match, set by the gate of every
//   match before the match screen shows it; the league's crowds stand in the
//   season record.
// - `poolsResults`: the result signs of the last settlement, written for its
//   screen and read by nothing after it.
// - `absenceTexts`, `sortStack`: work tables the absence screen and the
//   sort fill for themselves.
// - `lastError`: the error trap's report to the code that met the failure,
//   read at once by that code.
// - the ground's divider cells (entries 4 and 8 of `stadiumCells`): a line of
//   eleven "─", drawn, never changed.
// - outside `GameState`: the text fields' insert mode and the display pages
//   (page 1 keeps the last statement) are the screens' business.
#include "tests/world_checksum.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/files/real_text.h"
#include "game/finance/stadium.h"

namespace zav::test {

namespace {

// The shortest text that reads back to `v`, in plain decimal or with an
// exponent, whichever is shorter (plain on a tie): std::to_chars's form,
// written out here where the library lacks it (the browser's build).
std::string shortestText(double v) {
#if defined(__cpp_lib_to_chars)
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
#else
  const std::string plain = realText(v);
  char buf[40];
  for (int digits = 0; digits < 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  const std::string exponent = buf;
  return exponent.size() < plain.size() ? exponent : plain;
#endif
}

class WorldWriter {
 public:
  WorldWriter& entry(std::string_view name) {
    out_ += name;
    return *this;
  }
  WorldWriter& entry(std::string_view name, int index) {
    out_ += name;
    out_ += ' ';
    out_ += std::to_string(index);
    return *this;
  }
  WorldWriter& number(long long v) {
    out_ += ' ';
    out_ += std::to_string(v);
    return *this;
  }
  // A whole amount as an integer, anything else in the shortest form that
  // reads back to the same value; no negative zero.
  WorldWriter& real(double v) {
    out_ += ' ';
    if (v == 0) {
      out_ += '0';
    } else if (std::isnan(v)) {
      out_ += "nan";
    } else if (v == std::trunc(v) && std::fabs(v) < 1e15) {
      out_ += std::to_string(static_cast<long long>(v));
    } else {
      out_ += shortestText(v);
    }
    return *this;
  }
  // Quoted, with '"', '\' and control bytes escaped.
  WorldWriter& text(std::string_view t) {
    out_ += " \"";
    for (unsigned char c : t) {
      if (c == '"' || c == '\\' || c < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02X", c);
        out_ += buf;
      } else {
        out_ += static_cast<char>(c);
      }
    }
    out_ += '"';
    return *this;
  }
  WorldWriter& word(std::string_view w) {
    out_ += ' ';
    out_ += w;
    return *this;
  }
  void end() { out_ += '\n'; }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// Which side the user's current match is on: "home", "away", or "none"
// before any match was set up.
void writeVenue(WorldWriter& w, Venue venue) {
  w.word(venue == Venue::home ? "home" : venue == Venue::away ? "away" : "none");
}

void writeClubs(WorldWriter& w, const GameState& st) {
  for (int k = 1; k <= kClubs; ++k) {
    const Club& c = st.clubs[k];
    w.entry("club", k).text(trimRight(c.name));
    for (int i = 1; i <= 9; ++i) w.number(c.counter(i));
    w.end();
  }
  for (int k = 1; k <= kClubs; ++k) w.entry("clubKey", k).number(firstPlayerOf(st.clubKeys[k])).end();
  // The division view: the club at each slot and its first player record.
  for (int d = 1; d <= 3; ++d)
    for (int s = 1; s <= kDivisionSize; ++s)
      w.entry("slot", d)
          .number(s)
          .text(trimRight(st.slotNames(s, d)))
          .number(firstPlayerOf(st.slotKeys(s, d)))
          .end();
}

void writePlayers(WorldWriter& w, const GameState& st) {
  for (int p = 1; p <= kClubPlayers; ++p) {
    const Player& pl = st.players[p];
    w.entry("player", p).text(trimRight(pl.name)).text(trimRight(pl.position));
    for (int i = 1; i <= 8; ++i) w.number(pl.attribute(i));
    w.end();
  }
  for (int e = 1; e <= kTransferEntries; ++e) {
    const TransferEntry& t = st.transferList[e];
    w.entry("transfer", e);
    if (trim(t.surname).empty())
      w.word("empty");
    else
      w.text(trim(t.surname)).text(trimRight(t.position));
    w.end();
  }
}

void writeSeason(WorldWriter& w, const GameState& st) {
  for (int r = 1; r <= kFixtureRows; ++r) w.entry("fixture", r).number(st.fixtures(r, 1)).number(st.fixtures(r, 2)).end();
  for (int m = 1; m <= kMatchdays; ++m) {
    w.entry("seasonRecord", m);
    for (int c = 1; c <= 5; ++c) w.real(st.seasonRecord(m, c));
    w.end();
  }
  for (int t = 1; t <= kCupTies; ++t) {
    w.entry("cupTie", t);
    for (int c = 1; c <= 5; ++c) w.number(st.cupTies(t, c));
    w.end();
  }
  w.entry("cupHolder").text(trimRight(st.cupHolder)).end();
}

void writeMoney(WorldWriter& w, const GameState& st) {
  w.entry("cash").real(st.cash).end();
  w.entry("accounts");
  for (double a : st.accounts) w.real(a);
  w.end();
  w.entry("loanInstalment").real(st.loanInstalment).end();
  w.entry("instalmentsLeft").number(st.instalmentsLeft).end();
  w.entry("instalmentPaidThisWeek").number(st.instalmentPaidThisWeek).end();
  w.entry("sharePrice").real(st.sharePrice).end();
  w.entry("sharesHeld").real(st.sharesHeld).end();
  w.entry("ticketPrice").number(st.ticketPrice).end();
  // The ground: its fittings by name, its numbers as numbers.
  w.entry("stadium.surface").text(trim(st.stadiumCells[kCellSurface])).end();
  w.entry("stadium.scoreboard").text(trim(st.stadiumCells[kCellScoreboard])).end();
  w.entry("stadium.floodlights").number(stadiumNumber(st.stadiumCells[kCellFloodlights])).end();
  w.entry("stadium.places").number(stadiumPlaces(st)).end();
  w.entry("stadium.seats").number(stadiumNumber(st.stadiumCells[kCellSeats])).end();
  w.entry("stadium.covered").number(stadiumNumber(st.stadiumCells[kCellCovered])).end();
  w.entry("stadium.ticketLine").number(stadiumNumber(st.stadiumCells[kCellTicket])).end();
}

void writeGambling(WorldWriter& w, const GameState& st) {
  for (int l = 1; l <= kCouponLines; ++l) w.entry("poolsCoupon", l).text(trimRight(st.poolsCoupon[l])).end();
  w.entry("betOdds").number(st.betOdds).end();
  for (int h = 1; h <= kHorses; ++h) w.entry("horse", h).text(trimRight(st.horseNames[h])).end();
}

void writeScalars(WorldWriter& w, const GameState& st) {
  w.entry("saveSlot").text(st.saveSlot).end();
  w.entry("teamName").text(trimRight(st.teamName)).end();
  w.entry("division").number(st.division).end();
  w.entry("year").number(st.year).end();
  w.entry("matchday").number(st.matchday).end();
  w.entry("roundRow").number(st.roundRow).end();
  w.entry("userSlot").number(st.userSlot).end();
  w.entry("userFirstPlayer").number(st.userFirstPlayer).end();
  w.entry("squadSize").number(st.squadSize).end();
  w.entry("managerContractYears").number(st.managerContractYears).end();
  w.entry("matchSpeed").number(st.matchSpeed).end();
  // The points the gate's crowd and the season end's offers go by: last
  // refreshed after a league matchday, so it also crosses a season end.
  w.entry("userPoints").number(st.userPoints).end();
  w.entry("cupPlayedThisWeek").number(st.cupPlayedThisWeek).end();
  w.entry("boughtThisWeek").number(st.boughtThisWeek).end();
  w.entry("poolsPlayedThisWeek").number(st.poolsPlayedThisWeek).end();
  w.entry("racePlayedThisWeek").number(st.racePlayedThisWeek).end();
  w.entry("betPlacedThisWeek").number(st.betPlacedThisWeek).end();
  w.entry("accountPageStale").number(st.accountPageStale).end();
  // The user's current match, as the matchday, the cup round or the
  // opponent view last set it up.
  w.entry("venue");
  writeVenue(w, st.venue);
  w.end();
  w.entry("opponentName").text(trimRight(st.opponentName)).end();
  w.entry("opponentFirstPlayer").number(st.opponentFirstPlayer).end();
}

// The next four fractions the source would give, as the 53-bit whole numbers
// they are made of: the same source in the same state gives the same four.
void writeRandom(WorldWriter& w, const Random& rng) {
  Random copy = rng;
  w.entry("random");
  for (int i = 0; i < 4; ++i) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%014llx", static_cast<unsigned long long>(std::ldexp(copy.next(), 53)));
    w.word(buf);
  }
  w.end();
}

}  // namespace

uint64_t checksumBytes(std::string_view bytes, uint64_t h) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string worldText(const GameState& st, const Random& rng) {
  WorldWriter w;
  writeClubs(w, st);
  writePlayers(w, st);
  writeSeason(w, st);
  writeMoney(w, st);
  writeGambling(w, st);
  writeScalars(w, st);
  writeRandom(w, rng);
  return w.take();
}

uint64_t worldChecksum(const GameState& st, const Random& rng) { return checksumBytes(worldText(st, rng)); }

}  // namespace zav::test
