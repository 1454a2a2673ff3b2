// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/season/manager_fate.h"

#include "game/shell/main_screen.h"

namespace zav {

namespace {

// The texts of one game-over screen (UTF-8). Several mix the Latin capitals
// A, I and X with Greek ones: they are meant to look so, keep them.
struct GameOverTexts {
  const char* wall;     // 80 characters, rows 1..24
  const char* bar;      // the word centred in the bottom bar
  const char* band;     // 81 characters, scrolled along rows 10 and 16
  const char* message;  // 76 characters, framed on row 13
  const char* left;     // runs up the left edge
  const char* right;    // runs down the right edge
};

const GameOverTexts kTexts[] = {
    {
        "AΠΟΛΥΕΣΑΙAΠΟΛΥΕΣΑΙAΠΟΛΥΕΣΑΙAΠΟΛΥΕΣΑΙAΠΟΛΥΕΣΑΙAΠΟΛΥΕΣΑΙAΠΟΛΥΕΣΑΙAΠΟΛΥΕΣΑΙΑΠΟΛΥΕΣΑ",
        "Απολυθηκες",
        " AΠΟΛΥΕΣΑΙ AΠΟΛΥΕΣΑΙ AΠΟΛΥΕΣΑΙ AΠΟΛΥΕΣΑΙ AΠΟΛΥΕΣΑΙ AΠΟΛΥΕΣΑΙ AΠΟΛΥΕΣΑΙ ΑΠΟΛΥΕΣΑI ",
        "│ Ο νέος πρόεδρος της ομάδας σε απόλυσε γιατί δεν ήξερες να την διοικήσης. │",
        "A",
        "I",
    },
    {
        "ΧΡΕΩΚΟΠΗΣΕΣΧΡΕΩΚΟΠΗΣΕΣΧΡΕΩΚΟΠΗΣΕΣΧΡΕΩΚΟΠΗΣΕΣΧΡΕΩΚΟΠΗΣΕΣΧΡΕΩΚΟΠΗΣΕΣΧΡΕΩΚΟΠΗΣΕΣΧΡΕ",
        "Χρεωκοπησες",
        " ΧΡΕΩΚΟΠΗΣΕΣ ΧΡΕΩΚΟΠΗΣΕΣ ΧΡΕΩΚΟΠΗΣΕΣ ΧΡΕΩΚΟΠΗΣΕΣ ΧΡΕΩΚΟΠΗΣΕΣ ΧΡΕΩΚΟΠΗΣΕΣ ΧΡΕΩΚΟΠ ",
        "│               AΦΟΥ ΔΕΝ ΗΞΕΡΕΣ ΝΑ ΔΙΟΙΚΗΣΗΣ ΤΗΝ Π.Α.Ε ΑΣ ΠΡΟΣΕΧΕΣ         │",
        "X",
        "Σ",
    },
};

// One step of the animation: long enough for the bands to be seen moving,
// the same on every machine.
constexpr double kStepSeconds = 0.005;
// Behind the beat by more than this, the animation starts the beat afresh.
constexpr double kStallSeconds = 1.0;

// Waits until `deadline` without spinning; a key pressed meanwhile is noted.
void waitStep(Game& g, double deadline, bool& keyPressed) {
  while (g.con.waitKeyUntil(deadline)) keyPressed = true;
}

}  // namespace

void showGameOver(Game& g, GameOverKind kind) {
  const GameOverTexts& t = kTexts[kind == GameOverKind::fired ? 0 : 1];
  Screen& s = g.scr;
  s.cls();
  s.color({Pc::black, Pc::lightGreen});
  Text bar = cp(t.bar);
  int before = (80 - static_cast<int>(bar.size())) / 2;
  s.printAt(25, 1, spaces(before) + bar + spaces(80 - before - static_cast<int>(bar.size())));
  s.color({Pc::black, Pc::brown});
  for (int row = 1; row <= 24; ++row) s.printAt(row, 1, cp(t.wall));
  s.color({Pc::black, Pc::lightGreen});
  s.printAt(12, 3, cp("┌") + repeat(cp("─")[0], 74) + cp("┐"));
  s.printAt(13, 3, cp(t.message));
  s.printAt(14, 3, cp("└") + repeat(cp("─")[0], 74) + cp("┘"));

  // Keys pressed for the screens before this one must not end it unseen.
  g.con.flushKeys();
  const Text band = cp(t.band), left = cp(t.left), right = cp(t.right);
  s.color({Pc::black, Pc::green});
  bool keyPressed = false;
  bool lastPass = false;
  double deadline = g.con.monotonicSeconds();
  // A pass that begins after a key runs to its end and is the last.
  while (!lastPass) {
    if (g.con.pollKey()) keyPressed = true;
    lastPass = keyPressed;
    for (int step = 1; step <= 5; ++step) {
      s.printAt(10, 1, band.substr(step - 1, 80));
      s.printAt(16, 1, band.substr(5 - step, 80));
      for (int c = 10; c <= 16; ++c) {
        bool lit = (c + step) % 5 == 1;
        s.printAt(c, 80, lit ? right : " ");
        s.printAt(26 - c, 1, lit ? left : " ");
        // Keep to the beat: steps woken late (a browser's background tab)
        // are drawn at once until the bands are back on time; after a stall
        // of more than a pass (a busy terminal) the beat starts afresh.
        deadline += kStepSeconds;
        double now = g.con.monotonicSeconds();
        if (deadline < now - kStallSeconds) deadline = now + kStepSeconds;
        waitStep(g, deadline, keyPressed);
      }
    }
  }
  exitGame(g);  // colour 7 on 0, a clear screen, the cursor home, the program ends
}

}  // namespace zav
