// The error trap and the disk check. File operations run under the trap:
// the five failures the game expects (53, 57, 61, 70, 71) set lastError and
// skip the operation; any other failure ends the program with the
// "Abnormal program termination" message.
#pragma once

#include <string_view>
#include <utility>

#include "game/shell/game.h"

namespace zav {

constexpr int kMinFreeBytes = 40000;
constexpr const char* kWriteTestFile = "VUVU_RUL.ES";

// Clears the screen, prints the two-line message with `code` and ends the
// program (ProgramEnd with a non-zero status).
[[noreturn]] void fatalFailure(Game& g, int code);

// Runs `op` under the trap. Returns true when it ran; false when an expected
// failure was caught (lastError holds its code).
template <typename Op>
bool trapped(Game& g, Op&& op) {
  try {
    std::forward<Op>(op)();
    return true;
  } catch (const platform::FileError& e) {
    if (!e.expected()) fatalFailure(g, e.code());
    g.st.lastError = e.code();
    return false;
  }
}

// The message the disk check shows for an error code (CP737).
Text diskCheckMessage(int code, std::string_view fileName);

// The disk-check box with `message` centred on row 7 and the answers
// "Eντάξει" / "Aκύρωση" on row 10; a message too long for the usual box
// widens it on both sides. Returns the answer (1 = try again; 2 or 27 = give
// up) and leaves the box on the screen.
int diskProblemBox(Game& g, const Text& message);
// The same box over the current screen, which comes back afterwards: true
// when the user chose to try again.
bool askToRetry(Game& g, const Text& message);

// With a file name: the file must exist and open for reading. With the empty
// text: the folder must be writable with at least 40000 bytes free. Shows
// the retry/cancel box while a problem remains; 0 = passed, 1 = given up.
// The screen is left as it was.
int checkDisk(Game& g, std::string_view fileName);

}  // namespace zav
