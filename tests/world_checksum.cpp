// SPDX-License-Identifier: GPL-3.0-or-later
// What a recorded game calls the world: every entry of the world's
// description (game/files/saved_world.h), in its order, and the source of
// chance: the clubs with their counters, the club keys and the division view,
// the players 1..1080, the transfer list, the fixtures, the season record,
// the cup, the books, the ground, the coupon, the bet odds, the horses, the
// manager, the calendar, the squad and the week's flags, the user's current
// match.
//
// Every entry is written by its meaning, not by how a field holds it today
// (saved::Shown): fixed-width names without their trailing blanks, an empty
// transfer entry as "empty", the venue as home or away, the ground's fittings
// by name and its numbers as numbers, club keys as the first player record
// they name, the random source as the next draws it would give. A value that
// is renamed, moved or kept in another form later keeps the checksum when the
// description writes it under the same entry name in the same form.
//
// Left out of the world, and why (none of them carries anything from one
// matchday to the next that the game reads back; what they show, the screens
// show):
// - players 1081..1440: never part of the game.
// - outside `GameState`: the work tables of the statistics, the season end
//   and the horse race (their rules' answers, or the visit's own race), the
//   text fields' insert mode, the error trap's report and the display pages
//   (page 1 keeps the last statement) are the screens' and the rules' business.
#include "tests/world_checksum.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/files/real_text.h"
#include "game/files/saved_world.h"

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

const char* venueWord(Venue venue) { return venue == Venue::home ? "home" : venue == Venue::away ? "away" : "none"; }

// One value by its meaning.
void writeValue(WorldWriter& w, const saved::Field& f, const GameState& st, int row, int column) {
  if (f.shown == saved::Shown::venue) {
    w.word(venueWord(saved::venueOf(f, st, row, column)));
    return;
  }
  if (f.ref.type != saved::Ref::Type::text) {
    if (f.ref.type == saved::Ref::Type::real)
      w.real(saved::numberOf(f, st, row, column));
    else
      w.number(static_cast<long long>(saved::numberOf(f, st, row, column)));
    return;
  }
  const Text& t = saved::textOf(f, st, row, column);
  switch (f.shown) {
    case saved::Shown::asHeld: w.text(t); break;
    case saved::Shown::trimmed: w.text(trim(t)); break;
    case saved::Shown::key: w.number(firstPlayerOf(t)); break;
    default: w.text(trimRight(t)); break;
  }
}

void writeWorld(WorldWriter& w, const GameState& st) {
  for (const saved::Entry& e : saved::worldEntries()) {
    if (e.name.empty()) continue;  // what the files hold where the world holds nothing
    for (int row = 1; row <= e.rows; ++row) {
      switch (e.named) {
        case saved::Rows::one: w.entry(e.name); break;
        case saved::Rows::numbered: w.entry(e.name, row); break;
        case saved::Rows::divisionSlot:
          w.entry(e.name, (row - 1) / kDivisionSize + 1).number((row - 1) % kDivisionSize + 1);
          break;
      }
      if (e.emptyWhenBlank && trim(saved::textOf(e.fields.front(), st, row, 1)).empty()) {
        w.word("empty");
      } else {
        for (const saved::Field& f : e.fields)
          if (f.shown != saved::Shown::notShown)
            for (int c = f.column; c < f.column + f.columns; ++c) writeValue(w, f, st, row, c);
      }
      w.end();
    }
  }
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
  writeWorld(w, st);
  writeRandom(w, rng);
  return w.take();
}

uint64_t worldChecksum(const GameState& st, const Random& rng) { return checksumBytes(worldText(st, rng)); }

}  // namespace zav::test
