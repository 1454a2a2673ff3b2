// The console on a real terminal through ncursesw: page 0 drawn in UTF-8 with
// the PC glyphs and colours, only the cells that changed since the last
// drawing sent out; keys read as wide characters, escape sequences decoded
// here, and both turned into DOS codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/console.h"

struct screen;  // ncurses' SCREEN, kept out of this header with its macros

namespace platform {

// One curses read as the game sees it. `keyCode` tells a curses key code
// (KEY_UP, KEY_F(1), ...) from a character (a Unicode code point). Nothing
// for what the game has no code for (characters code page 737 lacks, keys
// without a DOS counterpart, KEY_RESIZE).
std::optional<Key> translateKey(bool keyCode, uint32_t code);

// One escape sequence as a terminal sends it for a key, fed character by
// character after its Escape: a CSI ("Esc [" parameters, intermediates, a
// final character), an SS3 ("Esc O" then the same), the Linux console's
// "Esc [ [" and a letter, or Esc with any other character (Alt held down).
class EscapeSequence {
 public:
  enum class Step {
    more,      // the sequence goes on: feed the next character
    complete,  // the last character fed ended it: ask key()
    broken,    // the last character fed cannot be part of it: the sequence
               // before it is dropped, that character stands on its own
  };
  Step add(char32_t c);
  // The game's key for a complete sequence; nothing for one the game has no
  // key for (a modified key, a report, anything unknown): one ignored key.
  std::optional<Key> key() const;

 private:
  char32_t intro_ = 0;  // '[', 'O', or the Alt character
  bool linuxConsole_ = false;
  std::string params_;  // parameter and intermediate characters, capped
  bool long_ = false;   // more parameters came than kept
  char32_t final_ = 0;
};

// Curses colour number (COLOR_BLACK ... COLOR_WHITE) of a PC colour 0..7.
int cursesColor(int pc);

// How one attribute byte is shown: its colour pair and that pair's colours,
// and the bold and blink attributes. With fewer than 16 terminal colours the
// bright foregrounds 8..15 are their base colour in bold; with 16 or more
// they are the bright colours 8..15 themselves. Pair 0 is light grey on
// black, the terminal's default pair; the pairs are 0..63 with 8 colours and
// 0..127 with 16.
struct CellStyle {
  int pair = 0;
  int fg = 0, bg = 0;  // curses colour numbers
  bool bold = false;
  bool blink = false;
};
CellStyle cellStyle(uint8_t attr, bool sixteenColors);

// The lines shown instead of the game while the terminal is smaller than
// 80 x 25 (UTF-8).
std::string tooSmallMessage(int rows, int cols);

class TerminalConsole : public Console {
 public:
  // Takes over the terminal on standard input and output (flow control off,
  // so Ctrl+S and Ctrl+Q are keys and never pause the screen); throws
  // std::runtime_error when there is no usable terminal.
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Gives the terminal back as it was (also done by the destructor).
  void close();
  // The bytes that put the terminal's display back to normal (attributes
  // off, cursor shown, keypad mode and alternate screen left), for a restore
  // that cannot call curses.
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
  bool sixteenColors_ = false;
  bool colors_ = false;
  Page shown_{};        // page 0 as last drawn
  bool fullRedraw_ = true;
  bool showingTooSmall_ = false;
  int lastRows_ = 0, lastCols_ = 0;
  int cursorState_ = -1;  // curs_set value last given
  int shownCursor_ = -1;  // cursor shape and place last drawn
  std::string reset_;
};

}  // namespace platform
