// SPDX-License-Identifier: GPL-3.0-or-later
// The error trap and the disk check. File operations run under the trap: a
// failure sets lastError (and the name it met) and skips the operation; the
// screens then show the disk-check box with the reason. Only a name the game
// should never have asked for ends the program with the "Abnormal program
// termination" message.
#pragma once

#include <string_view>
#include <utility>

#include "game/shell/game.h"

namespace zav {

constexpr int kMinFreeBytes = 40000;
constexpr const char* kWriteTestFile = "VUVU_RUL.ES";

// Clears the screen, prints the two-line message with `code` and the file it
// concerns, and ends the program (ProgramEnd with a non-zero status).
[[noreturn]] void fatalFailure(Game& g, int code, std::string_view fileName);

// Runs `op` under the trap. Returns true when it ran; false when a failure
// was caught (lastError holds its code, lastErrorFile the name it met).
template <typename Op>
bool trapped(Game& g, Op&& op) {
  try {
    std::forward<Op>(op)();
    return true;
  } catch (const platform::FileError& e) {
    if (e.programmingError()) fatalFailure(g, e.code(), e.name());
    g.st.lastError = e.code();
    g.lastErrorFile = e.name();
    g.lastSystemError = e.systemError();
    return false;
  }
}

// The message the disk check shows for an error code (CP737): the five of
// its table, "Το αρχείο <name>" and "είναι κατεστραμμένο" on a second line
// for a name that holds no file the game can use, "Άλλο παιχνίδι σώζει στην δισκέτα" while another
// game holds the folder, "Σφάλμα <code> στο αρχείο <name>" for the rest.
Text diskCheckMessage(int code, std::string_view fileName);
// The message of the failure the trap caught last. A file not found is named
// as `fileName` (the name the player knows), or as the file the failure met
// when `fileName` is empty (the write test's); the failures the table has no
// words for name the file they met, or `fileName` when they met none, and
// "Σφάλμα <code> …" gives the system's reason on a second line (after a
// line feed): what its error number means, and the number ("Απαγορεύεται η
// ανάγνωση (errno 13)" for a file that may not be read).
Text lastFailureMessage(const Game& g, std::string_view fileName);

// The disk-check box with `message` centred on row 7 (a second line, after a
// line feed, on row 8) and the answers "Eντάξει" / "Aκύρωση" on row 10; a
// message too long for the usual box widens it on both sides. True when the
// user chose to try again, false when he gave up or left with Escape; the box
// stays on the screen.
bool diskProblemBox(Game& g, const Text& message);
// The same box over the current screen, which comes back afterwards: true
// when the user chose to try again.
bool askToRetry(Game& g, const Text& message);

// Runs `op` under the trap with the folder's lock held (another game waits
// meanwhile, and a game that holds it makes this one wait briefly, then
// fail with 55). True when it ran.
template <typename Op>
bool trappedInFolder(Game& g, Op&& op) {
  return trapped(g, [&] {
    platform::FolderLock lock(g.fs);
    std::forward<Op>(op)();
  });
}

// With a file name: the file must exist and open for reading. With the empty
// text: the folder must be writable with at least 40000 bytes free. Shows
// the retry/cancel box while a problem remains; 0 = passed, 1 = given up.
// The screen is left as it was.
int checkDisk(Game& g, std::string_view fileName);

}  // namespace zav
