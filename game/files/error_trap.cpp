// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/files/error_trap.h"

#include <algorithm>

#include "game/shell/boxes.h"
#include "game/shell/widgets.h"

namespace zav {

void fatalFailure(Game& g, int code, std::string_view fileName) {
  Screen& s = g.scr;
  s.cls();
  s.printAt(2, 25, "Abnormal program termination");
  s.printAt(3, 30, "Exit ERRcode = ");
  s.printNumber(code);
  s.printAt(4, 30, "File: " + Text(fileName));
  g.con.present();
  throw ProgramEnd{1, "Abnormal program termination\nExit ERRcode = " + numberForm(code) + "\nFile: " +
                          std::string(fileName)};
}

Text diskCheckMessage(int code, std::string_view fileName) {
  switch (code) {
    case platform::fileError::notFound: return cp("Το αρχείο ") + Text(fileName) + cp(" δεν βρέθηκε");
    case platform::fileError::deviceIo: return cp("Χαλασμένη δισκέτα στο DRIVE");
    case platform::fileError::diskFull: return cp("Δεν υπάρχει χώρος στην δισκέτα");
    case platform::fileError::permission: return cp("Η δισκέτα είναι WRITE-PROTECTED");
    case platform::fileError::notReady: return cp("Δεν υπάρχει δισκέτα στο DRIVE");
    // On two lines: with a slot file's name the one line would run over the
    // box's frame.
    case platform::fileError::damaged: return cp("Το αρχείο ") + Text(fileName) + '\n' + cp("είναι κατεστραμμένο");
    case platform::fileError::busy: return cp("Άλλο παιχνίδι σώζει στην δισκέτα");
  }
  return cp("Σφάλμα ") + digits(code) + cp(" στο αρχείο ") + Text(fileName);
}

Text lastFailureMessage(const Game& g, std::string_view fileName) {
  const int code = g.st.lastError;
  // Whichever name there is: a box never names a file with an empty name.
  const bool named = code == platform::fileError::notFound ? fileName.empty() : !g.lastErrorFile.empty();
  Text message = diskCheckMessage(code, named ? std::string_view(g.lastErrorFile) : fileName);
  if (code == platform::fileError::other && g.lastSystemError != 0)
    message += '\n' + cp(platform::systemErrorReason(g.lastSystemError)) + cp(" (errno ") +
               digits(g.lastSystemError) + ')';
  return message;
}

namespace {

// Asking for zero bytes tests that the file opens without fetching its content.
void testFile(Game& g, const std::string& name) { trapped(g, [&] { g.fs.readAtMost(name, 0); }); }

// The write test runs with the folder's lock held: another game's test file
// is never this one's. Its file gone before it is removed (taken by a game
// that found no lock to keep to, or by a clean-up) was still written: the
// disk took the write, so that is no failure of it.
void testFolder(Game& g) {
  trappedInFolder(g, [&] {
    g.fs.write(kWriteTestFile, {});
    try {
      g.fs.remove(kWriteTestFile);
    } catch (const platform::FileError& e) {
      if (e.code() != platform::fileError::notFound) throw;
    }
  });
  auto free = g.fs.freeBytes();
  if (free && *free < static_cast<uint64_t>(kMinFreeBytes)) g.st.lastError = platform::fileError::diskFull;
}

}  // namespace

bool diskProblemBox(Game& g, const Text& message) {
  // The usual box holds 36 columns inside; the widest reaches both edges.
  const size_t feed = message.find('\n');
  const Text lines[] = {message.substr(0, feed), feed == Text::npos ? Text() : message.substr(feed + 1)};
  int length = 0;
  for (const Text& line : lines) length = std::max(length, std::min(static_cast<int>(line.size()), 76));
  int widen = std::min(20, std::max(0, (length + 2 - 36 + 1) / 2));
  drawBox(g, 5, 23 - widen, 11, 60 + widen, singleFrame(), "09");
  for (int row = 7; const Text& line : lines) {
    const int width = std::min(static_cast<int>(line.size()), 76);
    if (width > 0) g.scr.printAt(row, (84 - width) / 2, fixed(line, width));
    ++row;
  }
  return selectItem(g, {{cp(" Eντάξει ")}, {cp(" Aκύρωση ")}}, {.flow = ChoiceFlow::alongRow, .row = 10, .column = 34},
                    1) == 1;
}

bool askToRetry(Game& g, const Text& message) {
  copyPage(g, 0, 3);
  const bool again = diskProblemBox(g, message);
  copyPage(g, 3, 0);
  return again;
}

int checkDisk(Game& g, std::string_view fileName) {
  copyPage(g, 0, 3);
  const std::string name(fileName);
  for (;;) {
    g.st.lastError = 0;
    g.lastErrorFile.clear();
    g.lastSystemError = 0;
    if (name.empty())
      testFolder(g);
    else
      testFile(g, name);
    if (g.st.lastError == 0) {
      copyPage(g, 3, 0);
      return 0;
    }
    if (!diskProblemBox(g, lastFailureMessage(g, fileName))) {
      copyPage(g, 3, 0);
      return 1;
    }
  }
}

}  // namespace zav
