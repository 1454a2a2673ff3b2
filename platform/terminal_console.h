// SPDX-License-Identifier: GPL-3.0-or-later
// The console on a real terminal through ncursesw: page 0 drawn in UTF-8 with
// the PC glyphs and colours, only the cells that changed since the last
// drawing sent out; keys read as wide characters, escape sequences decoded
// here, and both turned into DOS codes.
#pragma once

#include <signal.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/terminal_keys.h"

struct screen;  // ncurses' SCREEN, kept out of this header with its macros

namespace platform {

// One curses read as the game sees it. `keyCode` tells a curses key code
// (KEY_UP, KEY_F(1), ...) from a character (a Unicode code point). Nothing
// for what the game has no code for (characters code page 737 lacks, keys
// without a DOS counterpart, KEY_RESIZE).
std::optional<Key> translateKey(bool keyCode, uint32_t code);

// Curses colour number (COLOR_BLACK ... COLOR_WHITE) of a PC colour 0..7.
int cursesColor(int pc);

// How the PC's 16 colours reach the terminal, chosen once at the start from
// what its description and the environment say it can do.
enum class ColourMode {
  rgb,        // direct colour: each PC colour as its exact RGB
  index256,   // 256 colours: the nearest of the fixed colours 16..255
  palette16,  // the terminal's 16 colours redefined as the PC's, given back at the end
  palette8,   // the same on 8 colours, bright shown as bold (the Linux console)
  own16,      // the terminal's own 16 colours
  own8,       // the terminal's own 8, bright shown as bold
  mono,       // no colour at all: reverse, bold and underline
};

// What the terminal offers: its colours (terminfo colors, -1 for none),
// whether they are direct RGB values (the RGB capability), whether it can
// redefine them (ccc and initc), and the environment's NO_COLOR (nullptr
// when unset; any non-empty value means no colour).
struct TerminalColours {
  int colors = -1;
  bool direct = false;
  bool canRedefine = false;
  const char* noColor = nullptr;
};
ColourMode chooseColourMode(const TerminalColours& t);
// Whether COLORTERM says the terminal takes direct RGB colour.
bool colorTermIsDirect(const char* colorTerm);
// The description of the same terminal with direct colour ("xterm-256color"
// gives "xterm-direct"), to be tried when COLORTERM says the terminal has it;
// empty for a name that already is one.
std::string directEntryName(const std::string& term);

// The PC's colour n (0..15) as 0xRRGGBB.
uint32_t pcRgb(int n);
// The colour number the terminal is given for PC colour n (0..15): its RGB
// value, its nearest 256-colour index, or the terminal's own colour of that
// name (n's base colour where bright is bold).
int terminalColour(ColourMode mode, int n);
// The 0xRRGGBB a 256-colour index shows (16..255: the fixed cube and greys).
uint32_t xterm256Rgb(int index);

// How one attribute byte is shown: its colour pair and that pair's colours
// (as terminalColour numbers them), and its attributes. Pair 0 is light grey
// on black, the default pair; the pairs are 0..127 (0..63 where bright is
// bold). Without colours, a light grey background is reverse video, a
// bright foreground bold and coloured text on black underlined. On 8 colours
// of the terminal's own (reckoned as xterm's), a pair whose own colours
// would stand closer than on the PC (or than 3:1) is drawn in colours that
// do not, whether bold brightens or not: white on brown, say, in blue.
struct CellStyle {
  int pair = 0;
  int fg = 0, bg = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
};
CellStyle cellStyle(uint8_t attr, ColourMode mode);

// The lines shown instead of the game while the terminal is smaller than
// 80 x 25 (UTF-8, one per line feed), wrapped at its width `cols`; a shorter
// form where the whole does not fit its `rows`.
std::string tooSmallMessage(int rows, int cols);

class TerminalConsole : public Console {
 public:
  // Takes over the terminal on standard input and output (flow control off,
  // so Ctrl+S and Ctrl+Q are keys and never pause the screen; Ctrl+Z stops
  // the game at its next wait, the terminal given back meanwhile); throws
  // std::runtime_error when there is no usable terminal.
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Gives the terminal back as it was (also done by the destructor).
  void close();
  // The bytes that put the terminal's display back to normal (attributes
  // off, cursor shown in its own shape, its own palette and bell, keypad mode
  // and alternate screen left), for a restore that cannot call curses.
  std::string resetSequence() const;

  std::optional<Key> pollKey() override;
  Key waitKey() override;
  std::optional<Key> waitKeyUntil(double deadline) override;
  void flushKeys() override;
  void tone(int hz, double ticks) override;
  double monotonicSeconds() override;
  double timeOfDay() override;
  Date today() override;
  void present() override;

 private:
  // One read with curses' timeout `ms` (-1 waits, 0 does not): whether
  // anything came in, and the game's key if it was one.
  struct Read {
    bool input;
    std::optional<Key> key;
  };
  Read readOnce(int ms);
  // The rest of a sequence after its Escape: Escape itself when nothing
  // follows at once, nothing for a sequence the game has no key for.
  std::optional<Key> readAfterEscape();
  // Gives the terminal back as before the game (modes, screen, cursor,
  // palette, bell); the next refresh takes it again.
  void giveBack();
  // A Ctrl+Z noted by the signal handler: the terminal given back, the
  // process stopped, and on resume the modes set and the whole page drawn.
  void takeStop();
  bool tooSmall() const;
  void drawTooSmall();
  void drawCell(int index);
  void placeCursor();

  // How one CP737 byte is put on this terminal: as its Unicode glyph when the
  // locale can show it, else as a curses line-drawing character (its acs_map
  // letter) or a plain ASCII stand-in.
  struct Glyph {
    uint32_t wide = 0;  // 0: not shown as a wide character
    char acs = 0;
    char ascii = '?';
  };

  ::screen* screen_ = nullptr;
  Glyph glyphs_[256];
  ColourMode colourMode_ = ColourMode::mono;
  KeySequences keySequences_;  // the terminal description's own key sequences
  Page shown_{};        // page 0 as last drawn
  bool fullRedraw_ = true;
  bool showingTooSmall_ = false;
  int lastRows_ = 0, lastCols_ = 0;
  int cursorState_ = -1;  // curs_set value last given
  int shownCursor_ = -1;  // cursor shape and place last drawn
  std::string reset_;
  // What is set on the terminal for the game and given back at every way
  // out: the PC's palette (where redefined), the cursor's shape, the bell.
  std::string palette_, paletteReset_;
  std::string cursorShapes_[2];  // Ss for the underline and the block; empty without Ss
  std::string cursorShapeReset_;
  int shapeSent_ = -1;
  bool linuxConsole_ = false;
  std::string toneReset_;
  bool toneSent_ = false;
  int toneHz_ = 0, toneMs_ = 0;
  // Ctrl+Z: curses' SIGTSTP handling replaced by the game's, and the time
  // spent stopped, which the monotonic clock leaves out.
  struct sigaction oldStop_ {};
  double stoppedSeconds_ = 0;
};

}  // namespace platform
