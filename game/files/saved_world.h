// SPDX-License-Identifier: GPL-3.0-or-later
// The world described once: every value the world keeps (game/shell/
// game_state.h), each with where the save holds it, in which form, and what a
// load takes. The save writes the five slot files from this description, the
// load reads and checks them by it, and a recorded game's checksum of the
// world walks it. A new saved value is one line of the table in
// saved_world.cpp: its name, where the world holds it, where the file holds
// it and its form, the range a load takes.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "game/files/save_game.h"
#include "game/shell/game_state.h"

namespace zav::saved {

// The slot's five saved files are save_game.h's kClubsFile .. kCupFile:
// OMSAV, ONSAV and kypsav records, metsav's 16-bit integers, metsav2's CR LF
// lines of comma-separated items.
constexpr int kNowhere = -1;  // the file of a value the save does not hold

// How a value is written where it is saved.
enum class Form : uint8_t {
  unsaved,
  // The record files:
  int16,  // a 16-bit integer, least significant byte first
  text,   // `width` characters filled with blanks (a shorter file holds blanks)
  // metsav2's items:
  whole,     // an integer, read to the nearest whole number
  real,      // a real in plain decimal, the fewest digits that read back to it
  cutReal,   // a real saved cut toward zero to whole drachmas, read as it stands
  drachmas,  // a real saved and read cut toward zero to whole drachmas
  quoted,    // a text in double quotes, `width` characters (0: as long as it is)
  groundNumber,  // a number of the ground in its quoted form, "   1000    "
  // What the files hold where the world holds nothing:
  zero,           // a 16-bit 0
  divider,        // the ground's line of eleven "─", quoted
  recordBefore,   // `width` bytes as the record before holds them
};

// Where a value lies: in record (or line) `first` + perRow × (row − 1) +
// perColumn × (column − 1) of `file`, at byte (or item of the line) `at` +
// atPerColumn × (column − 1). Items and lines are numbered from 1, bytes
// from 0.
struct Place {
  int file = kNowhere;
  int first = 0, perRow = 0, perColumn = 0;
  int at = 0, atPerColumn = 0;

  int recordOf(int row, int column) const { return first + perRow * (row - 1) + perColumn * (column - 1); }
  int atOf(int column) const { return at + atPerColumn * (column - 1); }
};

// What a load takes: a number from `low` to `high`, a whole number low +
// a multiple of `step` when step is not 0; a text without a line end when
// `noLineEnd`.
struct Check {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  int step = 0;
  bool noLineEnd = false;
  bool takes(double v) const;
};

// How a recorded game writes a value by its meaning.
enum class Shown : uint8_t {
  plain,       // a number as it is, a text without its blanks on the right
  asHeld,      // a text exactly as it is
  trimmed,     // a text without its blanks on either side
  key,         // a club key as the first player record it names
  venue,       // "home", "away" or "none"
  notShown,    // what a file holds that is no value of the world
};

// Where the world holds a value: the value's type and its address for a
// row and column of its entry.
struct Ref {
  enum class Type : uint8_t { none, integer, count, real, text, venue } type = Type::none;
  void* (*at)(GameState& world, int row, int column) = nullptr;
};

// One value of an entry, or `columns` values side by side from `column` on.
struct Field {
  Ref ref{};
  Form form = Form::unsaved;
  Place place{};
  Check check{};
  Shown shown = Shown::plain;
  int column = 1, columns = 1;
  int width = 0;           // a text's characters; recordBefore's bytes
  bool heldTrimmed = false;  // a text held without blanks around it (a loaded transfer entry)
};

// How an entry's rows are named: not at all, by the row, or a division
// slot's row (1..54, division by division) as its division and slot.
enum class Rows : uint8_t { one, numbered, divisionSlot };

// One line of the world as a recorded game writes it: `name`, the row when
// there are rows, the fields' values in order. An entry without a name is
// what the files hold there by their form alone.
struct Entry {
  std::string_view name{};
  int rows = 1;
  Rows named = Rows::one;
  std::vector<Field> fields{};
  bool emptyWhenBlank = false;  // a row whose first text is blank is written "empty"
};

// The world, in the order recorded games write it. The order is theirs: a
// new value may stand anywhere, but moving one changes every recording's
// checksum.
const std::vector<Entry>& worldEntries();

// Calls visit(field, row, column) for every value the save holds in `file`,
// in the description's order.
template <typename Visit>
void forEachSaved(int file, Visit&& visit) {
  for (const Entry& e : worldEntries())
    for (const Field& f : e.fields) {
      if (f.place.file != file) continue;
      for (int row = 1; row <= e.rows; ++row)
        for (int c = f.column; c < f.column + f.columns; ++c) visit(f, row, c);
    }
}

// The first byte of a value in its record file.
inline size_t byteOf(const Field& f, int row, int column) {
  return static_cast<size_t>(f.place.recordOf(row, column) - 1) * static_cast<size_t>(kRecordBytes[f.place.file]) +
         static_cast<size_t>(f.place.atOf(column));
}

// A field's value in a row and column of its entry: a number (integer,
// count, real), a text or the venue.
double numberOf(const Field& f, const GameState& world, int row, int column);
void setNumber(const Field& f, GameState& world, int row, int column, double v);
const Text& textOf(const Field& f, const GameState& world, int row, int column);
void setText(const Field& f, GameState& world, int row, int column, Text t);
Venue venueOf(const Field& f, const GameState& world, int row, int column);

// The ground's divider entry as the save writes it.
const Text& dividerText();

// The records (lines, for metsav2) of a saved file, and a record file's size
// in bytes.
int savedRecords(int file);
size_t savedBytes(int file);

}  // namespace zav::saved
