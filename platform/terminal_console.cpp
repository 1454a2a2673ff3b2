#include "platform/terminal_console.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <stdexcept>
#include <string_view>

#include "platform/cell_diff.h"
#include "platform/cp737.h"
#include "platform/host_clock.h"
#include "platform/program_end.h"
#include "platform/typed_keys.h"

// ncursesw last: its macros (timeout, move, erase, ...) stay out of the
// headers above.
#include <curses.h>

namespace platform {
namespace {

// Line-drawing letter of curses' alternate character set (acs_map) standing
// in for a box, shade or arrow glyph on a terminal whose locale cannot show
// the glyph itself; double lines become single ones.
char acsFor(char32_t u) {
  switch (u) {
    case U'│': case U'║': return 'x';
    case U'─': case U'═': return 'q';
    case U'┌': case U'╔': case U'╓': case U'╒': return 'l';
    case U'┐': case U'╗': case U'╖': case U'╕': return 'k';
    case U'└': case U'╚': case U'╙': case U'╘': return 'm';
    case U'┘': case U'╝': case U'╜': case U'╛': return 'j';
    case U'├': case U'╠': case U'╟': case U'╞': return 't';
    case U'┤': case U'╣': case U'╢': case U'╡': return 'u';
    case U'┴': case U'╩': case U'╨': case U'╧': return 'v';
    case U'┬': case U'╦': case U'╥': case U'╤': return 'w';
    case U'┼': case U'╬': case U'╫': case U'╪': return 'n';
    case U'░': return 'h';
    case U'▒': case U'▓': return 'a';
    case U'█': case U'▄': case U'▀': case U'▌': case U'▐': case U'■': return '0';
    case U'°': return 'f';
    case U'±': return 'g';
    case U'≤': return 'y';
    case U'≥': return 'z';
    case U'·': case U'∙': case U'•': return '~';
    case U'↑': return '-';
    case U'↓': return '.';
    case U'←': return ',';
    case U'→': return '+';
    default: return 0;
  }
}

char asciiFor(char32_t u) {
  switch (u) {
    case U'☺': case U'☻': return 'o';
    case U'►': return '>';
    case U'◄': return '<';
    case U'▲': return '^';
    case U'▼': return 'v';
    case U'↕': return '|';
    case U'↔': return '-';
    case U'♥': case U'♦': case U'♣': case U'♠': return '*';
    case U'\u00A0': return ' ';
    case U'÷': return '/';
    case U'≈': return '~';
    case U'²': return '2';
    case U'ⁿ': return 'n';
    default: return '?';
  }
}

// A terminfo string without its "$<..>" padding delays, or `fallback` when
// the terminal has no such capability.
std::string capability(const char* name, const char* fallback) {
  char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return fallback;
  std::string out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      while (*p && *p != '>') ++p;
      if (!*p) break;
      continue;
    }
    out += *p;
  }
  return out;
}

// How long a read waits, after an Escape, for the sequence it may begin: no
// longer, so Escape alone is answered at once; and, inside a sequence, for
// its next character (a terminal sends the whole sequence in one go, so only
// a sequence cut short waits this long).
constexpr int kEscapeWaitMs = 25;
constexpr int kSequenceGapMs = 100;
// Curses learns of a window resize (SIGWINCH) when a read begins or is cut
// short by it; one that lands just before a read blocks would otherwise wait
// for the next key, the screen showing the old size meanwhile. Reads without
// a time limit therefore wake this often to look at the window again.
constexpr int kResizeCheckMs = 200;

// More parameter characters than any key's sequence has.
constexpr size_t kMaxParams = 16;

// F1..F10 are scan codes 59..68, F11 and F12 133 and 134.
std::optional<Key> functionKey(int n) {
  if (n >= 1 && n <= 10) return extendedKey(58 + n);
  if (n == 11) return extendedKey(133);
  if (n == 12) return extendedKey(134);
  return std::nullopt;
}

// The final letters both CSI and SS3 use for the cursor keys, Home and End.
std::optional<Key> cursorKey(char32_t final) {
  switch (final) {
    case 'A': return keys::up;
    case 'B': return keys::down;
    case 'C': return keys::right;
    case 'D': return keys::left;
    case 'H': return keys::home;
    case 'F': return keys::end;
    default: return std::nullopt;
  }
}

// "Esc O" and a letter: the keypad in application mode (keypad-transmit)
// gives the same keys as the main keyboard, then the cursor keys in
// application mode and F1..F4.
std::optional<Key> ss3Key(char32_t final) {
  if (final >= 'p' && final <= 'y') return static_cast<Key>('0' + (final - 'p'));
  switch (final) {
    case 'M': return keys::enter;
    case 'k': return '+';
    case 'm': return '-';
    case 'j': return '*';
    case 'o': return '/';
    case 'n': return '.';
    case 'l': return ',';
    case 'X': return '=';
    case 'P': case 'Q': case 'R': case 'S': return functionKey(1 + static_cast<int>(final - 'P'));
    default: return cursorKey(final);
  }
}

// "Esc [" number "~": the vt220 editing keys and the function keys.
std::optional<Key> tildeKey(std::string_view number) {
  if (number.empty() || number.size() > 2 || !std::all_of(number.begin(), number.end(), ::isdigit))
    return std::nullopt;
  switch (std::stoi(std::string(number))) {
    case 1: case 7: return keys::home;
    case 2: return keys::insert;
    case 3: return keys::del;
    case 4: case 8: return keys::end;
    case 5: return keys::pageUp;
    case 6: return keys::pageDown;
    case 11: return functionKey(1);
    case 12: return functionKey(2);
    case 13: return functionKey(3);
    case 14: return functionKey(4);
    case 15: return functionKey(5);
    case 17: return functionKey(6);
    case 18: return functionKey(7);
    case 19: return functionKey(8);
    case 20: return functionKey(9);
    case 21: return functionKey(10);
    case 23: return functionKey(11);
    case 24: return functionKey(12);
    default: return std::nullopt;
  }
}

bool inputLooksClosed() {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
  int waiting = 0;
  return (p.revents & POLLIN) && ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0;
}

// Whether standard input has hung up or reached its end: a read that
// returns at once with nothing would otherwise be retried for ever. Ctrl+C,
// Ctrl+Z and Ctrl+\ empty the terminal's input queue: one typed between the
// two looks of inputLooksClosed makes waiting input seem to end, so an end
// counts only when it is still there a moment later.
bool inputClosed() {
  if (!inputLooksClosed()) return false;
  poll(nullptr, 0, 5);
  return inputLooksClosed();
}

std::wstring toWide(std::string_view utf8) {
  std::wstring out;
  while (!utf8.empty()) {
    auto cp = decodeUtf8(utf8);
    if (!cp) {
      utf8.remove_prefix(1);
      continue;
    }
    out += static_cast<wchar_t>(*cp);
  }
  return out;
}

}  // namespace

EscapeSequence::Step EscapeSequence::add(char32_t c) {
  bool parameter = c >= 0x20 && c <= 0x3F;  // parameters 0x30..0x3F, intermediates 0x20..0x2F
  bool final = c >= 0x40 && c <= 0x7E;
  if (intro_ == 0) {
    intro_ = c == 0 ? 0x80 : c;  // Alt with the zero character: an Alt key like any other
    return (c == '[' || c == 'O') ? Step::more : Step::complete;
  }
  if (intro_ == '[' && c == '[' && params_.empty() && !long_ && !linuxConsole_) {
    linuxConsole_ = true;
    return Step::more;
  }
  if (parameter && !linuxConsole_) {
    if (params_.size() < kMaxParams)
      params_ += static_cast<char>(c);
    else
      long_ = true;
    return Step::more;
  }
  if (!final) return Step::broken;
  final_ = c;
  return Step::complete;
}

std::optional<Key> EscapeSequence::key() const {
  if ((intro_ != '[' && intro_ != 'O') || long_ || final_ == 0) return std::nullopt;
  if (linuxConsole_) {
    if (final_ >= 'A' && final_ <= 'E') return functionKey(1 + static_cast<int>(final_ - 'A'));
    return std::nullopt;
  }
  // Parameters other than a lone 1 are modifiers (Shift, Ctrl, Alt) or
  // reports: keys the game has none for.
  if (intro_ == 'O') return params_.empty() ? ss3Key(final_) : std::nullopt;
  if (final_ == '~') return tildeKey(params_);
  if (final_ == 'Z') return params_.empty() ? std::optional<Key>(keys::shiftTab) : std::nullopt;
  if (!params_.empty() && params_ != "1") return std::nullopt;
  return cursorKey(final_);
}

std::optional<Key> translateKey(bool keyCode, uint32_t code) {
  if (keyCode) {
    switch (code) {
      case KEY_UP: return keys::up;
      case KEY_DOWN: return keys::down;
      case KEY_LEFT: return keys::left;
      case KEY_RIGHT: return keys::right;
      case KEY_HOME: case KEY_A1: case KEY_FIND: return keys::home;
      case KEY_END: case KEY_C1: case KEY_SELECT: return keys::end;
      case KEY_PPAGE: case KEY_A3: return keys::pageUp;
      case KEY_NPAGE: case KEY_C3: return keys::pageDown;
      case KEY_IC: return keys::insert;
      case KEY_DC: return keys::del;
      case KEY_BTAB: return keys::shiftTab;
      case KEY_BACKSPACE: return keys::backspace;
      case KEY_ENTER: return keys::enter;
      default: break;
    }
    // F1..F10 are scan codes 59..68, F11 and F12 133 and 134.
    if (code >= static_cast<uint32_t>(KEY_F(1)) && code <= static_cast<uint32_t>(KEY_F(10)))
      return extendedKey(59 + static_cast<int>(code - KEY_F(1)));
    if (code == static_cast<uint32_t>(KEY_F(11))) return extendedKey(133);
    if (code == static_cast<uint32_t>(KEY_F(12))) return extendedKey(134);
    return std::nullopt;
  }
  return characterKey(static_cast<char32_t>(code));
}

int cursesColor(int pc) {
  static constexpr int kMap[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  return kMap[pc & 7];
}

CellStyle cellStyle(uint8_t attr, bool sixteenColors) {
  int fg = attrFg(attr), bg = attrBg(attr);
  bool bright = fg >= 8;
  CellStyle s;
  s.bg = cursesColor(bg);
  s.blink = attrBlink(attr);
  // Numbering by (fg xor 7) puts light grey on black, the commonest cell,
  // at pair 0, which curses keeps for the default colours.
  if (sixteenColors) {
    s.fg = cursesColor(fg) + (bright ? 8 : 0);
    s.pair = (fg ^ 7) * 8 + bg;
  } else {
    s.fg = cursesColor(fg);
    s.bold = bright;
    s.pair = ((fg & 7) ^ 7) * 8 + bg;
  }
  return s;
}

std::string tooSmallMessage(int rows, int cols) {
  std::string c = std::to_string(cols), r = std::to_string(rows);
  // The English line is plain ASCII, readable even where the locale cannot
  // show Greek.
  return "Το παράθυρο πρέπει να είναι τουλάχιστον 80 × 25\n(τώρα " + c + " × " + r +
         ")\nThe window must be at least 80 x 25 (now " + c + " x " + r + ").";
}

TerminalConsole::TerminalConsole() {
  if (!isatty(STDIN_FILENO)) throw std::runtime_error("standard input is not a terminal");
  if (!isatty(STDOUT_FILENO)) throw std::runtime_error("standard output is not a terminal");
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') throw std::runtime_error("TERM is not set");
  // Ctrl+Z is held back until the modes below are curses' own: its stop
  // handler puts back the modes it holds, and one that ran before flow
  // control was switched off would switch it on again for the rest of the
  // run, so that a later Ctrl+S froze the screen and every exit for good.
  sigset_t stop, before;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_BLOCK, &stop, &before);
  struct StopHeldBack {
    sigset_t mask;
    ~StopHeldBack() { sigprocmask(SIG_SETMASK, &mask, nullptr); }
  } heldBack{before};
  // Curses writes its start-up sequences while it sets up. Flow control goes
  // off first, and output a Ctrl+S stopped goes on, so no write can block for
  // good (nor the exit that writes the reset after it); curses is then told
  // the terminal's own modes, which it puts back at the end.
  termios own{};
  const bool haveModes = tcgetattr(STDIN_FILENO, &own) == 0;
  if (haveModes) {
    termios noFlow = own;
    noFlow.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &noFlow);
    tcflow(STDOUT_FILENO, TCOON);
  }
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    if (haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &own);
    throw std::runtime_error(std::string("cannot use the terminal type ") + term);
  }
  set_term(screen_);
  if (haveModes) {
    // The shell's modes for curses to restore; its own modes for the game
    // (saved when it started, without flow control) are set again below.
    termios startModes{};
    tcgetattr(STDIN_FILENO, &startModes);
    tcsetattr(STDIN_FILENO, TCSANOW, &own);
    def_shell_mode();
    tcsetattr(STDIN_FILENO, TCSANOW, &startModes);
  }
  // A terminal that cannot move its cursor (dumb, a printing terminal) would
  // show every screen smeared along one line: refused before anything is
  // drawn, like a type the terminal database does not know.
  const char* cup = tigetstr(const_cast<char*>("cup"));
  if (cup == nullptr || cup == reinterpret_cast<const char*>(-1)) {
    close();
    throw std::runtime_error(std::string("cannot use the terminal type ") + term + ": it cannot move the cursor");
  }
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // Escape sequences are decoded here, not by curses: curses hands back the
  // characters of a sequence it does not know as Escape and letters, each a
  // key of its own. The keypad is left out of keypad-transmit mode, so it
  // sends the main keyboard's characters; its application-mode sequences are
  // decoded all the same.
  keypad(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  // Flow control off: Ctrl+S would otherwise freeze the screen until Ctrl+Q.
  // Ctrl+C still interrupts. The terminal's modes as they were come back
  // with endwin (and from the signal handlers).
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    // Ctrl+Z no longer suspends the game: curses' stop handler redraws from
    // inside the signal, and one landing in the middle of a resize corrupts
    // curses' own memory. The key reaches the game, which ignores it.
    modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
    tcflow(STDOUT_FILENO, TCOON);  // output a Ctrl+S stopped before the game began goes on
  }
  if (has_colors()) {
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    colors_ = true;
    sixteenColors_ = COLORS >= 16 && COLOR_PAIRS >= 128;
    for (int fg = 0; fg < (sixteenColors_ ? 16 : 8); ++fg)
      for (int bg = 0; bg < 8; ++bg) {
        CellStyle s = cellStyle(makeAttr(fg, bg), sixteenColors_);
        if (s.pair != 0 && s.pair < COLOR_PAIRS) init_pair(static_cast<short>(s.pair), static_cast<short>(s.fg), static_cast<short>(s.bg));
      }
  }
  curs_set(0);
  cursorState_ = 0;

  // A glyph goes out as itself when the locale gives it one column (always so
  // in a UTF-8 locale); otherwise as a line-drawing or ASCII stand-in.
  for (int b = 0; b < 256; ++b) {
    char32_t u = cp737ToUnicode(static_cast<uint8_t>(b));
    Glyph& g = glyphs_[b];
    if (u < 0x80 || wcwidth(static_cast<wchar_t>(u)) == 1) {
      g.wide = u;
    } else {
      g.acs = acsFor(u);
      g.ascii = asciiFor(u);
    }
  }
  reset_ = capability("sgr0", "\033[0m") + capability("cnorm", "\033[?25h") + capability("rmkx", "") +
           capability("rmcup", "\033[?1049l");
}

TerminalConsole::~TerminalConsole() { close(); }

void TerminalConsole::close() {
  if (screen_ == nullptr) return;
  set_term(screen_);
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  std::fflush(stdout);
}

std::string TerminalConsole::resetSequence() const { return reset_; }

bool TerminalConsole::tooSmall() const { return getmaxy(stdscr) < kRows || getmaxx(stdscr) < kCols; }

void TerminalConsole::drawTooSmall() {
  attrset(A_NORMAL);
  bkgdset(' ' | COLOR_PAIR(0));
  erase();
  int rows = getmaxy(stdscr), cols = getmaxx(stdscr);
  std::wstring text = toWide(tooSmallMessage(rows, cols));
  int row = 0;
  size_t start = 0;
  while (start <= text.size() && row < rows) {
    size_t nl = text.find(L'\n', start);
    std::wstring line = text.substr(start, nl == std::wstring::npos ? std::wstring::npos : nl - start);
    mvaddnwstr(row++, 0, line.c_str(), std::min(static_cast<int>(line.size()), cols));
    if (nl == std::wstring::npos) break;
    start = nl + 1;
  }
  if (cursorState_ != 0) {
    curs_set(0);
    cursorState_ = 0;
  }
  clearok(curscr, TRUE);
  refresh();
}

void TerminalConsole::drawCell(int index) {
  const Cell& c = page(0)[static_cast<size_t>(index)];
  int y = index / kCols, x = index % kCols;
  attr_t a = A_NORMAL;
  int pair = 0;
  if (colors_) {
    CellStyle s = cellStyle(c.attr, sixteenColors_);
    pair = s.pair < COLOR_PAIRS ? s.pair : 0;
    if (s.bold) a |= A_BOLD;
    if (s.blink) a |= A_BLINK;
  } else {
    if (attrFg(c.attr) >= 8) a |= A_BOLD;
    if (attrBg(c.attr) != 0) a |= A_REVERSE;
    if (attrBlink(c.attr)) a |= A_BLINK;
  }
  const Glyph& g = glyphs_[c.ch];
  // The bottom-right cell of the window answers ERR (the cursor cannot move
  // on) but is written all the same.
  if (g.wide != 0) {
    wchar_t w[2] = {static_cast<wchar_t>(g.wide), L'\0'};
    cchar_t cc;
    setcchar(&cc, w, a, static_cast<short>(pair), nullptr);
    mvadd_wch(y, x, &cc);
  } else {
    chtype ch = g.acs != 0 ? NCURSES_ACS(g.acs) : static_cast<chtype>(static_cast<unsigned char>(g.ascii));
    mvaddch(y, x, ch | a | COLOR_PAIR(pair));
  }
}

void TerminalConsole::placeCursor() {
  int want = !cursorVisible() ? 0 : (cursorIsBlock() ? 2 : 1);
  if (want != cursorState_) {
    curs_set(want);
    cursorState_ = want;
  }
  int row = std::clamp(cursorRow(), 1, kRows), col = std::clamp(cursorCol(), 1, kCols);
  move(row - 1, col - 1);
}

void TerminalConsole::present() {
  if (screen_ == nullptr) return;
  // The window's real size, in case curses missed the signal of its last
  // change.
  winsize real{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &real) == 0 && real.ws_row > 0 && real.ws_col > 0 &&
      (real.ws_row != getmaxy(stdscr) || real.ws_col != getmaxx(stdscr)))
    resizeterm(real.ws_row, real.ws_col);
  int rows = getmaxy(stdscr), cols = getmaxx(stdscr);
  bool resized = rows != lastRows_ || cols != lastCols_;
  if (resized) {
    lastRows_ = rows;
    lastCols_ = cols;
    fullRedraw_ = true;
  }
  if (tooSmall()) {
    if (!showingTooSmall_ || resized) drawTooSmall();
    showingTooSmall_ = true;
    fullRedraw_ = true;
    return;
  }
  showingTooSmall_ = false;

  bool changed = false;
  if (fullRedraw_) {
    attrset(A_NORMAL);
    bkgdset(' ' | COLOR_PAIR(0));
    erase();
    clearok(curscr, TRUE);
    changed = true;
  }
  if (drawChangedCells(page(0), shown_, fullRedraw_, [this](int i) { drawCell(i); })) changed = true;
  fullRedraw_ = false;
  int cursor = (cursorVisible() ? (cursorIsBlock() ? 2 : 1) : 0) * 10000 + cursorRow() * 100 + cursorCol();
  if (cursor != shownCursor_) {
    shownCursor_ = cursor;
    changed = true;
  }
  if (changed) {
    placeCursor();
    refresh();
  }
}

TerminalConsole::Read TerminalConsole::readOnce(int ms) {
  if (screen_ == nullptr) throw std::runtime_error("terminal console used after it was closed");
  const int wait = ms < 0 ? kResizeCheckMs : std::min(ms, kResizeCheckMs);
  timeout(wait);
  auto start = std::chrono::steady_clock::now();
  wint_t ch = 0;
  int r = get_wch(&ch);
  if (r == ERR) {
    // A closed terminal ends the game as its hang-up signal does.
    if (inputClosed()) throw ProgramEnd{128 + SIGHUP, ""};
    // A read that gave up before its time (input left in non-blocking mode
    // by another program, an interrupted read) waits out the rest here, so
    // the loops around it never spin. Curses holds no key back after an
    // empty read, so waiting on the input itself misses none.
    if (wait != 0) {
      auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
      int left = wait - static_cast<int>(spent.count());
      pollfd p{STDIN_FILENO, POLLIN, 0};
      if (left > 0) poll(&p, 1, left);
    }
    return {false, std::nullopt};
  }
  if (r == KEY_CODE_YES && ch == KEY_RESIZE) {
    fullRedraw_ = true;
    return {true, std::nullopt};
  }
  std::optional<Key> key = (r != KEY_CODE_YES && ch == keys::escape)
                               ? readAfterEscape()
                               : translateKey(r == KEY_CODE_YES, static_cast<uint32_t>(ch));
  // While the window is too small the game is not shown, so its keys are
  // not passed on either.
  if (tooSmall()) return {true, std::nullopt};
  return {true, key};
}

std::optional<Key> TerminalConsole::readAfterEscape() {
  EscapeSequence sequence;
  for (bool first = true;; first = false) {
    timeout(first ? kEscapeWaitMs : kSequenceGapMs);
    wint_t ch = 0;
    int r = get_wch(&ch);
    if (r == ERR || r == KEY_CODE_YES) {
      // Nothing came at once: Escape alone. A sequence cut short is dropped.
      if (r == KEY_CODE_YES && ch == KEY_RESIZE) fullRedraw_ = true;
      return first ? std::optional<Key>(keys::escape) : std::nullopt;
    }
    if (first && ch == keys::escape) {
      // Escape twice: the first alone, the second may begin a sequence.
      unget_wch(ch);
      return keys::escape;
    }
    switch (sequence.add(static_cast<char32_t>(ch))) {
      case EscapeSequence::Step::more: break;
      case EscapeSequence::Step::complete: return sequence.key();
      case EscapeSequence::Step::broken: unget_wch(ch); return std::nullopt;
    }
  }
}

std::optional<Key> TerminalConsole::pollKey() {
  for (;;) {
    present();
    Read r = readOnce(0);
    if (!r.input) return std::nullopt;
    if (r.key) return r.key;
  }
}

Key TerminalConsole::waitKey() {
  for (;;) {
    present();
    Read r = readOnce(-1);
    if (r.key) return *r.key;
  }
}

std::optional<Key> TerminalConsole::waitKeyUntil(double deadline) {
  for (;;) {
    present();
    // The time left is taken from the absolute deadline on every round, so
    // reads cut short (a resize, an ignored key, a signal) neither spin nor
    // add up to drift; rounding up means never waking before the deadline.
    double left = deadline - monotonicSeconds();
    int ms = 0;
    if (left > 0) ms = static_cast<int>(std::min(std::ceil(left * 1000.0), 3600.0 * 1000.0));
    Read r = readOnce(ms);
    if (r.key) return r.key;
    if (r.input) continue;
    if (left <= 0 || monotonicSeconds() >= deadline) return std::nullopt;
  }
}

void TerminalConsole::flushKeys() {
  if (screen_ != nullptr) flushinp();
}

void TerminalConsole::tone(int hz, double ticks) {
  // The terminal has no speaker of its own: the bell stands for the tone and
  // the game does not wait for its length.
  if (screen_ != nullptr && hz > 0 && ticks > 0) beep();
}

double TerminalConsole::monotonicSeconds() { return steadySeconds(); }

double TerminalConsole::timeOfDay() { return localTimeOfDay(); }

Date TerminalConsole::today() { return localDate(); }

}  // namespace platform
