// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/main_screen.h"


namespace zav {
namespace {

// The title word in block letters: eight letters six columns wide, two blank
// columns between them, four rows high.
constexpr const char* kTitleLetters[8][4] = {
    {"██████", "   ▄█▀", " ▄█▀  ", "██████"},  // Ζ
    {" ▄██▄ ", "██  ██", "██████", "██  ██"},  // Α
    {"█████▄", "██▄▄█▀", "██  ██", "█████▀"},  // Β
    {"  ██  ", " ████ ", "██  ██", "██  ██"},  // Λ
    {" ▄██▄ ", "██  ██", "██████", "██  ██"},  // Α
    {"██  ██", "██▄█▀ ", "██▀█▄ ", "██  ██"},  // Κ
    {"▄████▄", "██  ██", "██  ██", "▀████▀"},  // Ο
    {"██████", " ▀█▄  ", " ▄█▀  ", "██████"},  // Σ
};

// The leading blank, six titles and their gaps fill exactly 80 columns. The titles start at
// columns 2, 14, 26, 42, 58 and 69, and each menu's titleColumn has to agree, since the menu code
// reprints titles in place.
void drawMenuBar(Game& g) {
  Screen& s = g.scr;
  s.color(kMenuBar);
  s.locate(25, 1);
  s.print(" ");
  for (const char* title : {" Εξοδος ", " Τζόγος ", " Στατιστικά ", " Επενδύσεις ", " Ομάδα ", " Αγώνας "})
    s.print(cp(title) + spaces(4));
}

}  // namespace

void showTitleScreen(Game& g) {
  Screen& s = g.scr;
  s.color({Pc::black, Pc::cyan});
  s.cls();
  s.color({Pc::lightCyan, Pc::cyan});
  for (int row = 0; row < 4; ++row) {
    // Each pass prints one row of all eight letters: 62 cells, from column 8 to 69.
    s.locate(3 + row, 8);
    for (int letter = 0; letter < 8; ++letter) {
      if (letter > 0) s.print("  ");
      s.print(cp(kTitleLetters[letter][row]));
    }
  }
  s.printAt(9, 30, cp("Ποδοσφαιρικό μάνατζμεντ"));
  s.printAt(11, 35, "VERSION 1.0 ");
  s.color(Pc::white);
  s.printAt(18, 23, cp("Τρεις κατηγορίες, 54 ομάδες, μία καρέκλα."));
  s.color(kPromptLine);
  s.locate(25, 1);
  s.print(spaces(25) + cp(" Πάτησε το SPACE για συνέχεια.") + spaces(25));
  // Other keys are read and dropped until SPACE arrives.
  while (g.con.waitKey() != platform::keys::space) {
  }
}

// Repaints everything from the game state, so any screen may have been showing before.
void paintMainScreen(Game& g) {
  Screen& s = g.scr;
  s.color(kPlainText);
  s.cls();
  s.color(kTitleLine);
  s.locate(1, 1);
  s.print(spaces(36) + cp("Ζαβλάκος") + spaces(36));
  s.color(kStatusLine);
  s.locate(2, 1);
  // This prints blanks where the values go, so it must come before drawStatusValues.
  s.print(cp("OΜΑΔΑ:                  ΚΑΤΗΓΟΡΙΑ:        ΧΡΟΝΙΑ:          ΑΓΩΝΙΣΤΙΚΗ:          "));
  drawStatusValues(g);
  drawMenuBar(g);
  s.color(kDesktop);
  s.locate(3, 1);
  // 1760 cells are 22 rows of 80, filling rows 3 to 24 and stopping short of the menu bar.
  s.print(repeat(static_cast<char>(1), 1760));
  s.color(kHighlight);
  // Highlights the first title over the plain bar, matching a fresh MenuState, whose current menu
  // is 0 and closed.
  s.printAt(25, 2, cp(" Εξοδος "));
}

// Writes only the values, so it can refresh the line without a full repaint, provided the labels
// are already there. The name is set to 15 cells so that a shorter one covers a longer one.
void drawStatusValues(Game& g) {
  Screen& s = g.scr;
  GameState& st = g.st;
  s.color(kStatusLine);
  s.printAt(2, 7, fixed(st.teamName, kNameWidth));
  s.locate(2, 35);
  s.printNumber(st.division);
  s.locate(2, 50);
  s.printNumber(st.year);
  s.locate(2, 71);
  s.printNumber(st.matchday);
}

void exitGame(Game& g) {
  g.scr.color(kPlainText);
  g.con.setCursor(1, 1);
  g.scr.cls();
  // Leaves by exception, so the callers' destructors still run, such as the one in chooseItem that
  // resets openMenu. Status 0 marks a normal end.
  throw ProgramEnd{0, ""};
}

}  // namespace zav
