// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal_console.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cell_diff.h"
#include "platform/cp737.h"
#include "platform/host_clock.h"
#include "platform/program_end.h"
#include "platform/terminal_entry.h"
#include "platform/terminal_palette.h"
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

// Code points in a UTF-8 text.
size_t utf8Length(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// A paragraph broken into lines of at most `width` characters at its spaces
// (a no-break space holds a number and its unit together and is shown as a
// space); a word longer than the width is cut.
std::vector<std::string> wrapWords(std::string_view paragraph, int width) {
  const std::string_view kNoBreak = "\u00A0";
  const size_t w = static_cast<size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  std::string line;
  auto push = [&](std::string word) {
    for (size_t at; (at = word.find(kNoBreak)) != std::string::npos;) word.replace(at, kNoBreak.size(), " ");
    while (utf8Length(word) > w) {
      if (!line.empty()) lines.push_back(std::exchange(line, {}));
      size_t cut = 0;
      for (size_t n = 0; n < w; ++n)
        do ++cut;
        while (cut < word.size() && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80);
      lines.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    if (line.empty())
      line = word;
    else if (utf8Length(line) + 1 + utf8Length(word) <= w)
      line += " " + word;
    else
      lines.push_back(std::exchange(line, word));
  };
  size_t start = 0;
  while (start <= paragraph.size()) {
    size_t space = paragraph.find(' ', start);
    std::string_view word = paragraph.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
    if (!word.empty()) push(std::string(word));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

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

bool colorTermIsDirect(const char* colorTerm) {
  if (colorTerm == nullptr) return false;
  std::string_view v(colorTerm);
  return v == "truecolor" || v == "24bit";
}

ColourMode chooseColourMode(const TerminalColours& t) {
  if (t.noColor != nullptr && *t.noColor != '\0') return ColourMode::mono;
  if (t.colors < 8) return ColourMode::mono;
  if (t.direct) return ColourMode::rgb;
  if (t.colors >= 256) return ColourMode::index256;
  if (t.canRedefine) return t.colors >= 16 ? ColourMode::palette16 : ColourMode::palette8;
  return t.colors >= 16 ? ColourMode::own16 : ColourMode::own8;
}

std::string directEntryName(const std::string& term) {
  std::string_view base(term);
  if (base.empty() || base.ends_with("-direct")) return {};
  for (std::string_view suffix : {"-256color", "-88color", "-16color", "-color"})
    if (base.ends_with(suffix)) {
      base.remove_suffix(suffix.size());
      break;
    }
  return std::string(base) + "-direct";
}

uint32_t pcRgb(int n) {
  static constexpr uint32_t kPc[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                       0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                       0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return kPc[n & 15];
}

uint32_t xterm256Rgb(int index) {
  if (index >= 232) {
    uint32_t v = static_cast<uint32_t>(8 + 10 * (index - 232));
    return v << 16 | v << 8 | v;
  }
  static constexpr uint32_t kLevels[6] = {0, 95, 135, 175, 215, 255};
  int i = index - 16;
  return kLevels[i / 36] << 16 | kLevels[i / 6 % 6] << 8 | kLevels[i % 6];
}

namespace {

int rgbDistance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift : {16, 8, 0}) {
    int x = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    d += x * x;
  }
  return d;
}

// The 256-colour index nearest to a PC colour, among the fixed ones: a
// terminal's colours 0..15 follow its theme, the cube and the greys do not.
int nearest256(int n) {
  int best = 16;
  for (int i = 17; i < 256; ++i)
    if (rgbDistance(xterm256Rgb(i), pcRgb(n)) < rgbDistance(xterm256Rgb(best), pcRgb(n))) best = i;
  return best;
}

// How light a colour looks (0..1, the relative luminance of sRGB).
double lightness(uint32_t rgb) {
  double l = 0;
  const double weight[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    double c = static_cast<double>((rgb >> (16 - 8 * i)) & 0xFF) / 255.0;
    l += weight[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return l;
}

// How far apart two colours stand for the eye: 1 (the same) to 21 (black
// and white), from their lightness.
double contrastRatio(uint32_t a, uint32_t b) {
  const double x = lightness(a), y = lightness(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// What a terminal of 8 colours is reckoned to show: xterm's colours as it
// starts, by the terminal's numbers (0 black, 1 red, 2 green, 3 yellow,
// 4 blue, 5 magenta, 6 cyan, 7 white), then 8..15 the bright ones that bold
// shows where it brightens.
constexpr uint32_t kEightColours[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD,
                                        0x00CDCD, 0xE5E5E5, 0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00,
                                        0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// One PC colour as a terminal of 8 draws it: a base colour (0..7, the PC's
// numbers), in bold or not.
struct EightColour {
  int base = 0;
  bool bold = false;
};

// How PC colour fg is drawn on bg with the terminal's own 8 colours. Each
// pair must stand as far apart as on the PC, or 3:1 where the PC's stand
// farther: both where bold brightens (xterm; mlterm's letters) and where it
// does not (mlterm's lines and blocks). The colour's own base colour (bold
// for a bright one) where it does; else the greys for black, light grey and
// dark grey (the boxes' shadow: light grey, where bold black would vanish);
// else the base colour nearest the PC's that does, bold as the PC's colour
// is bright where one such allows it (white on brown, the menus' hotkey
// letters: blue, since bold white on xterm's yellow stands at 1.70:1).
EightColour eightColour(int fg, int bg) {
  const uint32_t back = kEightColours[cursesColor(bg)];
  const double wanted = std::min(contrastRatio(pcRgb(fg), pcRgb(bg)), 3.0) - 1e-9;
  auto reaches = [&](EightColour c) {
    const int k = cursesColor(c.base);
    return contrastRatio(kEightColours[k], back) >= wanted &&
           contrastRatio(kEightColours[c.bold ? k + 8 : k], back) >= wanted;
  };
  // How far from the PC's colour it may look, the farther of the two ways.
  auto distance = [fg](EightColour c) {
    const int k = cursesColor(c.base);
    return std::max(rgbDistance(kEightColours[k], pcRgb(fg)), rgbDistance(kEightColours[c.bold ? k + 8 : k], pcRgb(fg)));
  };
  const bool bright = fg >= 8;
  if (reaches({fg & 7, bright})) return {fg & 7, bright};
  if (fg == 0 || fg == 7 || fg == 8)
    for (int grey : {0, 7})
      if (grey != bg && reaches({grey, false})) return {grey, false};
  EightColour best{-1, false};
  for (bool bold : {bright, !bright}) {
    for (int b = 0; b < 8; ++b) {
      const EightColour c{b, bold};
      if (b != bg && reaches(c) && (best.base < 0 || distance(c) < distance(best))) best = c;
    }
    if (best.base >= 0) return best;
  }
  return {fg & 7, bright};  // not reached: light grey or black always stands apart enough
}

bool brightAsBold(ColourMode mode) { return mode == ColourMode::palette8 || mode == ColourMode::own8; }

}  // namespace

int terminalColour(ColourMode mode, int n) {
  n &= 15;
  switch (mode) {
    // Direct-colour descriptions keep the numbers below 8 for the terminal's
    // own colours, so black is sent as the black next to it.
    case ColourMode::rgb: return n == 0 ? 0x010101 : static_cast<int>(pcRgb(n));
    case ColourMode::index256: {
      static const auto kIndex = [] {
        std::array<int, 16> a{};
        for (int i = 0; i < 16; ++i) a[static_cast<size_t>(i)] = nearest256(i);
        return a;
      }();
      return kIndex[static_cast<size_t>(n)];
    }
    case ColourMode::palette16:
    case ColourMode::own16: return cursesColor(n) + (n >= 8 ? 8 : 0);
    case ColourMode::palette8:
    case ColourMode::own8: return cursesColor(n);
    case ColourMode::mono: return 0;
  }
  return 0;
}

CellStyle cellStyle(uint8_t attr, ColourMode mode) {
  int fg = attrFg(attr), bg = attrBg(attr);
  CellStyle s;
  s.blink = attrBlink(attr);
  if (mode == ColourMode::mono) {
    // Every highlight of the game is dark text on light grey; bright text
    // is the hotkey letters and the titles.
    s.reverse = bg == 7;
    s.bold = fg >= 9;
    s.underline = bg == 0 && fg >= 1 && fg <= 6;
    return s;
  }
  s.bg = terminalColour(mode, bg);
  // Numbering by (fg xor 7) puts light grey on black, the commonest cell,
  // at pair 0, which curses keeps for the default colours.
  if (brightAsBold(mode)) {
    int base = fg & 7;
    s.bold = fg >= 8;
    // The terminal's own colours are not the PC's (xterm's yellow for brown
    // is far lighter), and bold does not brighten everywhere: each pair in
    // the colours that keep it readable.
    if (mode == ColourMode::own8) {
      static const auto kShown = [] {
        std::array<EightColour, 128> a{};
        for (int f = 0; f < 16; ++f)
          for (int b = 0; b < 8; ++b) a[static_cast<size_t>(f * 8 + b)] = eightColour(f, b);
        return a;
      }();
      const EightColour c = kShown[static_cast<size_t>(fg * 8 + bg)];
      base = c.base;
      s.bold = c.bold;
    }
    s.fg = terminalColour(mode, base);
    s.pair = (base ^ 7) * 8 + bg;
  } else {
    s.fg = terminalColour(mode, fg);
    s.pair = (fg ^ 7) * 8 + bg;
  }
  return s;
}

std::string tooSmallMessage(int rows, int cols) {
  std::string c = std::to_string(cols), r = std::to_string(rows);
  // The English lines are plain ASCII, readable even where the locale
  // cannot show Greek. Each line is wrapped at the window's width; where the
  // whole does not fit, the short form says the same.
  const std::vector<std::string> full = {
      "Το παράθυρο πρέπει να είναι τουλάχιστον 80\u00A0×\u00A025 (τώρα\u00A0" + c + "\u00A0×\u00A0" + r + ")",
      "The window must be at least 80\u00A0x\u00A025 (now\u00A0" + c + "\u00A0x\u00A0" + r + ")."};
  const std::vector<std::string> brief = {
      "Χρειάζεται 80\u00A0×\u00A025 (τώρα\u00A0" + c + "\u00A0×\u00A0" + r + ")",
      "Needs 80\u00A0x\u00A025 (now\u00A0" + c + "\u00A0x\u00A0" + r + ")"};
  std::string text;
  for (const auto* form : {&full, &brief}) {
    text.clear();
    int lines = 0;
    for (const std::string& paragraph : *form)
      for (const std::string& line : wrapWords(paragraph, cols)) {
        text += (text.empty() ? "" : "\n") + line;
        ++lines;
      }
    if (lines <= rows) break;
  }
  return text;
}

namespace {

// A stop asked for (Ctrl+Z, SIGTSTP): the handler only notes it; the console
// takes it at its next wait, where curses is between two calls.
volatile sig_atomic_t gStopAsked = 0;
void onStop(int) { gStopAsked = 1; }

// Ss's shapes: a blinking underline for inserting, a blinking block for
// overwriting, as the PC's text cursor.
constexpr int kUnderlineShape = 3;
constexpr int kBlockShape = 1;

bool validString(const char* s) { return s != nullptr && s != reinterpret_cast<const char*>(-1); }

// Bytes of the game's own (palette, cursor shape, bell pitch) sent at once.
// Curses sends its output only while it refreshes and empties its buffer
// then, so between two refreshes nothing of its is held back ahead of them.
void sendNow(const std::string& bytes) {
  std::fflush(stdout);
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = write(STDOUT_FILENO, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= static_cast<size_t>(n);
  }
}

}  // namespace

TerminalConsole::TerminalConsole() {
  if (!isatty(STDIN_FILENO)) throw std::runtime_error("standard input is not a terminal");
  if (!isatty(STDOUT_FILENO)) throw std::runtime_error("standard output is not a terminal");
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') throw std::runtime_error("TERM is not set");
  // Ctrl+Z is held back until the modes below are set: a stop taken before
  // would give back modes that are not yet the game's.
  sigset_t stop, before;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_BLOCK, &stop, &before);
  struct StopHeldBack {
    sigset_t mask;
    ~StopHeldBack() { sigprocmask(SIG_SETMASK, &mask, nullptr); }
  } heldBack{before};
  // The stop is handled here, not by curses (whose handler redraws from
  // inside the signal, which corrupts its memory when the stop lands in the
  // middle of a resize); with a handler in place curses installs none.
  gStopAsked = 0;
  struct sigaction onTstp {};
  onTstp.sa_handler = onStop;
  sigemptyset(&onTstp.sa_mask);
  sigaction(SIGTSTP, &onTstp, &oldStop_);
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
  // A terminal that says it takes direct colour (COLORTERM) is opened with
  // the direct-colour description of its type where the database has one.
  std::string entry = term;
  if (colorTermIsDirect(std::getenv("COLORTERM")) && !describeEntry(term).direct) {
    std::string direct = directEntryName(entry);
    if (!direct.empty() && describeEntry(direct.c_str()).direct) entry = direct;
  }
  // The description's own key sequences, decoded besides the built-in ones.
  for (const auto& [sequence, key] : keySequencesOf(entry.c_str())) keySequences_.add(sequence, key);
  screen_ = newterm(entry.c_str(), stdout, stdin);
  if (screen_ == nullptr) {
    if (haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &own);
    sigaction(SIGTSTP, &oldStop_, nullptr);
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
  if (!validString(tigetstr(const_cast<char*>("cup")))) {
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
  // Ctrl+C still interrupts, Ctrl+Z still stops. The terminal's modes as they
  // were come back with endwin (and from the signal handlers).
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
    tcflow(STDOUT_FILENO, TCOON);  // output a Ctrl+S stopped before the game began goes on
  }

  TerminalColours offered;
  offered.colors = has_colors() ? tigetnum("colors") : -1;
  offered.direct = tigetflag("RGB") > 0 || offered.colors >= (1 << 24);
  offered.canRedefine = tigetflag("ccc") > 0 && validString(tigetstr(const_cast<char*>("initc")));
  offered.noColor = std::getenv("NO_COLOR");
  colourMode_ = chooseColourMode(offered);
  if (colourMode_ != ColourMode::mono) {
    start_color();
    // Sixteen foregrounds on eight backgrounds need 128 pairs.
    if (COLOR_PAIRS < 128 && !brightAsBold(colourMode_))
      colourMode_ = offered.canRedefine ? ColourMode::palette8 : ColourMode::own8;
    assume_default_colors(terminalColour(colourMode_, 7), terminalColour(colourMode_, 0));
    for (int fg = 0; fg < 16; ++fg)
      for (int bg = 0; bg < 8; ++bg) {
        CellStyle st = cellStyle(makeAttr(fg, bg), colourMode_);
        if (st.pair != 0 && st.pair < COLOR_PAIRS) init_extended_pair(st.pair, st.fg, st.bg);
      }
    if (colourMode_ == ColourMode::palette16 || colourMode_ == ColourMode::palette8) {
      const char* initc = tigetstr(const_cast<char*>("initc"));
      // The terminal's colour k becomes the PC colour drawn with it (the
      // terminal numbers red 1 and blue 4, the PC the other way round); its
      // bright half 8..15 is what bold shows on the Linux console.
      for (int pc = 0; pc < 16; ++pc) {
        uint32_t rgb = pcRgb(pc);
        // On curses' scale of 0..1000, rounded up so that a terminal taking
        // 0..255 gets the very value back.
        auto part = [rgb](int shift) { return static_cast<int>((((rgb >> shift) & 0xFF) * 1000 + 254) / 255); };
        palette_ += tiparm(initc, cursesColor(pc) + (pc >= 8 ? 8 : 0), part(16), part(8), part(0));
      }
      const char* oc = tigetstr(const_cast<char*>("oc"));
      paletteReset_ = validString(oc) ? capability("oc", "") : "\033]104\007";
      // A terminal that sets its colours with OSC 4 is asked for them first
      // and given exactly those back (urxvt ignores the reset); keys typed
      // meanwhile are read as keys after all.
      if (std::string_view(initc).starts_with("\033]4;")) {
        std::fflush(stdout);
        const PaletteAnswers own = askPalette(STDIN_FILENO, STDOUT_FILENO, kPaletteAnswerMs);
        paletteReset_ = paletteGiveBack(own, paletteReset_);
        for (auto c = own.rest.rbegin(); c != own.rest.rend(); ++c) ungetch(static_cast<unsigned char>(*c));
      }
    }
  }
  sendNow(palette_);
  curs_set(0);
  cursorState_ = 0;
  const char* ss = tigetstr(const_cast<char*>("Ss"));
  if (validString(ss) && validString(tigetstr(const_cast<char*>("Se")))) {
    cursorShapes_[0] = tiparm(ss, kUnderlineShape);
    cursorShapes_[1] = tiparm(ss, kBlockShape);
    cursorShapeReset_ = capability("Se", "");
  }
  // The Linux console sounds the tone at its pitch and length; its own bell
  // comes back at the end.
  linuxConsole_ = std::string_view(term).starts_with("linux");
  if (linuxConsole_) toneReset_ = "\033[10]\033[11]";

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
  reset_ = capability("sgr0", "\033[0m") + capability("cnorm", "\033[?25h") + cursorShapeReset_ + paletteReset_ +
           toneReset_ + capability("rmkx", "") + capability("rmcup", "\033[?1049l");
}

TerminalConsole::~TerminalConsole() { close(); }

// The terminal's own cursor shape, palette and bell, then its modes and
// screen (endwin), as before the game.
void TerminalConsole::giveBack() {
  sendNow((shapeSent_ >= 0 ? cursorShapeReset_ : std::string()) + paletteReset_ +
          (toneSent_ ? toneReset_ : std::string()));
  shapeSent_ = -1;
  toneSent_ = false;
  endwin();
  std::fflush(stdout);
}

void TerminalConsole::close() {
  if (screen_ == nullptr) return;
  set_term(screen_);
  giveBack();
  delscreen(screen_);
  screen_ = nullptr;
  sigaction(SIGTSTP, &oldStop_, nullptr);
  std::fflush(stdout);
}

void TerminalConsole::takeStop() {
  if (!gStopAsked || screen_ == nullptr) return;
  gStopAsked = 0;
  giveBack();
  const auto stoppedAt = std::chrono::steady_clock::now();
  // Stop as the signal itself would have; a process group the shell does not
  // control (no job control) is not stopped and goes straight on.
  struct sigaction dfl {}, ours {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &ours);
  sigset_t stop, mask;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, &mask);
  raise(SIGTSTP);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  // Back: the game's modes now and its palette (resumed in the background,
  // the process stops here again until it is brought to the foreground),
  // the screen with the next refresh, the whole page drawn again.
  reset_prog_mode();
  sendNow(palette_);
  stoppedSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - stoppedAt).count();
  cursorState_ = -1;
  shownCursor_ = -1;
  fullRedraw_ = true;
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
  CellStyle st = cellStyle(c.attr, colourMode_);
  attr_t a = A_NORMAL;
  int pair = st.pair < COLOR_PAIRS ? st.pair : 0;
  if (st.bold) a |= A_BOLD;
  if (st.blink) a |= A_BLINK;
  if (st.reverse) a |= A_REVERSE;
  if (st.underline) a |= A_UNDERLINE;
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
  // Where the terminal can set the cursor's shape (Ss), the shape goes by
  // it; elsewhere the block is curses' very visible cursor.
  const bool shapes = !cursorShapes_[0].empty();
  int want = !cursorVisible() ? 0 : (cursorIsBlock() && !shapes ? 2 : 1);
  if (want != cursorState_) {
    curs_set(want);
    cursorState_ = want;
  }
  int shape = cursorIsBlock() ? 1 : 0;
  if (shapes && cursorVisible() && shape != shapeSent_) {
    sendNow(cursorShapes_[shape]);
    shapeSent_ = shape;
  }
  int row = std::clamp(cursorRow(), 1, kRows), col = std::clamp(cursorCol(), 1, kCols);
  move(row - 1, col - 1);
}

void TerminalConsole::present() {
  if (screen_ == nullptr) return;
  takeStop();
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
      case EscapeSequence::Step::complete: return sequence.key(&keySequences_);
      case EscapeSequence::Step::broken: unget_wch(ch); return std::nullopt;
      case EscapeSequence::Step::restart:
        unget_wch(ch);
        unget_wch(keys::escape);
        return std::nullopt;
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
  if (screen_ == nullptr || hz <= 0 || ticks <= 0) return;
  // The Linux console's bell takes a pitch and a length (one clock tick is
  // 1/18.2 s); elsewhere the bell stands for the tone. The game does not
  // wait for its length.
  if (linuxConsole_) {
    int ms = std::max(1, static_cast<int>(std::lround(ticks * 1000.0 / 18.2)));
    if (hz != toneHz_ || ms != toneMs_ || !toneSent_) {
      sendNow("\033[10;" + std::to_string(hz) + "]\033[11;" + std::to_string(ms) + "]");
      toneHz_ = hz;
      toneMs_ = ms;
      toneSent_ = true;
    }
  }
  beep();
}

// The time the game was stopped (Ctrl+Z) does not count: the live match,
// the horse race and the game-over screen go on at their pace after it.
double TerminalConsole::monotonicSeconds() {
  return steadySeconds() - stoppedSeconds_;
}

double TerminalConsole::timeOfDay() { return localTimeOfDay(); }

Date TerminalConsole::today() { return localDate(); }

}  // namespace platform
