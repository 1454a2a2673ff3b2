// SPDX-License-Identifier: GPL-3.0-or-later
// The window's key table: the same DOS codes as the terminal's table for the
// same keys, the keypad as on the PC, the window's own commands, and typed
// text (Greek included) as code page 737 keys.
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/cp737.h"
#include "platform/terminal_console.h"
#include "platform/window/window_keys.h"

// After the project headers: curses' macros would clash with them.
#include <curses.h>

using namespace platform;

namespace {

TEST(WindowKeys, KeyPressesGiveTheTerminalsCodes) {
  struct Case {
    SDL_Keycode sym;
    uint16_t mod;
    bool keyCode;  // the terminal's read for the same key
    uint32_t code;
  };
  const Case cases[] = {
      {SDLK_UP, 0, true, KEY_UP},           {SDLK_DOWN, 0, true, KEY_DOWN},
      {SDLK_LEFT, 0, true, KEY_LEFT},       {SDLK_RIGHT, 0, true, KEY_RIGHT},
      {SDLK_HOME, 0, true, KEY_HOME},       {SDLK_END, 0, true, KEY_END},
      {SDLK_PAGEUP, 0, true, KEY_PPAGE},    {SDLK_PAGEDOWN, 0, true, KEY_NPAGE},
      {SDLK_INSERT, 0, true, KEY_IC},       {SDLK_DELETE, 0, true, KEY_DC},
      {SDLK_F1, 0, true, KEY_F(1)},         {SDLK_F2, 0, true, KEY_F(2)},
      {SDLK_F10, 0, true, KEY_F(10)},       {SDLK_F12, 0, true, KEY_F(12)},
      {SDLK_TAB, KMOD_LSHIFT, true, KEY_BTAB},
      {SDLK_BACKSPACE, 0, true, KEY_BACKSPACE},
      {SDLK_KP_ENTER, KMOD_NUM, true, KEY_ENTER},
      {SDLK_RETURN, 0, false, '\r'},        {SDLK_TAB, 0, false, '\t'},
      {SDLK_ESCAPE, 0, false, 27},
      // the keypad without Num Lock, as the terminal's keypad keys
      {SDLK_KP_7, 0, true, KEY_HOME},       {SDLK_KP_9, 0, true, KEY_PPAGE},
      {SDLK_KP_8, 0, true, KEY_UP},         {SDLK_KP_2, 0, true, KEY_DOWN},
      {SDLK_KP_0, 0, true, KEY_IC},         {SDLK_KP_PERIOD, 0, true, KEY_DC},
      {SDLK_KP_3, 0, true, KEY_NPAGE},      {SDLK_KP_1, 0, true, KEY_END},
  };
  for (const Case& c : cases) {
    KeyPress press = keyPress(c.sym, SDL_SCANCODE_UNKNOWN, c.mod);
    EXPECT_EQ(press.key, translateKey(c.keyCode, c.code)) << SDL_GetKeyName(c.sym);
    EXPECT_TRUE(press.key.has_value()) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(press.command, WindowCommand::none) << SDL_GetKeyName(c.sym);
  }
}

TEST(WindowKeys, TypingKeysModifiedKeysAndTheWindowsOwn) {
  struct Case {
    SDL_Keycode sym;
    uint16_t mod;
    std::optional<Key> key;
    WindowCommand command;
    bool dropsText;
  };
  using C = WindowCommand;
  const Case cases[] = {
      // keys that type come as text, not as presses
      {SDLK_a, 0, std::nullopt, C::none, false},
      {SDLK_SPACE, 0, std::nullopt, C::none, false},
      {SDLK_KP_8, KMOD_NUM, std::nullopt, C::none, false},
      {SDLK_KP_PLUS, 0, std::nullopt, C::none, false},
      {SDLK_a, KMOD_LSHIFT, std::nullopt, C::none, false},
      {SDLK_q, KMOD_RALT | KMOD_MODE, std::nullopt, C::none, false},  // AltGr types
      // Ctrl with a letter is its control character; Ctrl+C interrupts
      {SDLK_s, KMOD_LCTRL, 19, C::none, true},
      {SDLK_h, KMOD_RCTRL, 8, C::none, true},
      {SDLK_c, KMOD_LCTRL, std::nullopt, C::interrupt, true},
      // other Ctrl and Alt combinations are nothing, and type nothing
      {SDLK_x, KMOD_LALT, std::nullopt, C::none, true},
      {SDLK_UP, KMOD_LCTRL, std::nullopt, C::none, true},
      {SDLK_F1, KMOD_LALT, std::nullopt, C::none, true},
      {SDLK_KP_8, KMOD_LALT, std::nullopt, C::none, true},
      // the window's own keys
      {SDLK_RETURN, KMOD_LALT, std::nullopt, C::toggleFullScreen, true},
      {SDLK_KP_ENTER, KMOD_RALT, std::nullopt, C::toggleFullScreen, true},
      {SDLK_EQUALS, KMOD_LALT | KMOD_LSHIFT, std::nullopt, C::larger, true},
      {SDLK_KP_PLUS, KMOD_LALT, std::nullopt, C::larger, true},
      {SDLK_MINUS, KMOD_LALT, std::nullopt, C::smaller, true},
      {SDLK_f, KMOD_LALT, std::nullopt, C::toggleFill, true},
      {SDLK_a, KMOD_RALT, std::nullopt, C::toggleAspect, true},
      {SDLK_9, KMOD_LALT, std::nullopt, C::toggleNineDot, true},
      {SDLK_m, KMOD_LALT | KMOD_LSHIFT, std::nullopt, C::toggleMute, true},
      {SDLK_s, KMOD_LALT, std::nullopt, C::screenshot, true},
      {SDLK_c, KMOD_LCTRL | KMOD_LSHIFT, std::nullopt, C::copyText, true},
      // Ctrl+Alt with them is the desktop's, and the keypad's 9 is no 9
      {SDLK_f, KMOD_LALT | KMOD_LCTRL, std::nullopt, C::none, true},
      {SDLK_KP_9, KMOD_LALT | KMOD_NUM, std::nullopt, C::none, true},
      {SDLK_8, KMOD_LALT, std::nullopt, C::none, true},
      // Shift leaves the editing keys alone, as on the PC
      {SDLK_DELETE, KMOD_LSHIFT, keys::del, C::none, false},
      {SDLK_KP_5, 0, std::nullopt, C::none, false},
  };
  for (const Case& c : cases) {
    KeyPress press = keyPress(c.sym, SDL_SCANCODE_UNKNOWN, c.mod);
    EXPECT_EQ(press.key, c.key) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    EXPECT_EQ(press.command, c.command) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    EXPECT_EQ(press.dropsText, c.dropsText) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
  }
}

// The physical key matters only for Ctrl on a layout without Latin letters:
// the tables above leave it unknown.
TEST(WindowKeys, CtrlWithALetterOnAnyLayout) {
  struct Case {
    const char* layout;
    SDL_Keycode sym;  // what the layout puts on the key
    SDL_Scancode scan;
    uint16_t mod;
    std::optional<Key> key;
    WindowCommand command;
  };
  using C = WindowCommand;
  const Case cases[] = {
      // Greek and Cyrillic: the physical key's letter
      {"gr", U'ψ', SDL_SCANCODE_C, KMOD_LCTRL, std::nullopt, C::interrupt},
      {"gr", U'η', SDL_SCANCODE_H, KMOD_RCTRL, 8, C::none},
      {"gr", U'σ', SDL_SCANCODE_S, KMOD_LCTRL, 19, C::none},
      {"gr", U'ς', SDL_SCANCODE_W, KMOD_LCTRL, 23, C::none},
      {"ru", U'с', SDL_SCANCODE_C, KMOD_LCTRL, std::nullopt, C::interrupt},
      {"gr", U'ψ', SDL_SCANCODE_C, KMOD_LCTRL | KMOD_RSHIFT, std::nullopt, C::copyText},
      // Alt and the picture's keys, by the same letters
      {"gr", U'σ', SDL_SCANCODE_S, KMOD_LALT, std::nullopt, C::screenshot},
      {"gr", U'φ', SDL_SCANCODE_F, KMOD_LALT, std::nullopt, C::toggleFill},
      {"fr", SDLK_a, SDL_SCANCODE_Q, KMOD_LALT, std::nullopt, C::toggleAspect},
      {"fr", SDLK_m, SDL_SCANCODE_SEMICOLON, KMOD_LALT, std::nullopt, C::toggleMute},
      {"fr", U'ç', SDL_SCANCODE_9, KMOD_LALT, std::nullopt, C::toggleNineDot},
      // without Ctrl the key types its letter, as text
      {"gr", U'ψ', SDL_SCANCODE_C, 0, std::nullopt, C::none},
      // Latin layouts: the letter printed on the key
      {"us", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, std::nullopt, C::interrupt},
      {"fr", SDLK_a, SDL_SCANCODE_Q, KMOD_LCTRL, 1, C::none},
      {"fr", SDLK_q, SDL_SCANCODE_A, KMOD_LCTRL, 17, C::none},
      {"dvorak", SDLK_c, SDL_SCANCODE_I, KMOD_LCTRL, std::nullopt, C::interrupt},
      {"dvorak", SDLK_h, SDL_SCANCODE_J, KMOD_LCTRL, 8, C::none},
      // a sign or a non-Latin letter on a Latin layout's key is no letter
      {"fr", SDLK_COMMA, SDL_SCANCODE_M, KMOD_LCTRL, std::nullopt, C::none},
      {"de", U'ö', SDL_SCANCODE_SEMICOLON, KMOD_LCTRL, std::nullopt, C::none},
  };
  for (const Case& c : cases) {
    KeyPress press = keyPress(c.sym, c.scan, c.mod);
    EXPECT_EQ(press.key, c.key) << c.layout << " " << SDL_GetScancodeName(c.scan);
    EXPECT_EQ(press.command, c.command) << c.layout << " " << SDL_GetScancodeName(c.scan);
  }
}

TEST(WindowKeys, TextArrivesAsTheTerminalsCharacters) {
  EXPECT_EQ(textKeys("Νέα Σμύρνη"), (std::vector<Key>{0x8C, 0xE2, 0x98, ' ', 0x91, 0xA3, 0xE7, 0xA8, 0xA4, 0x9E}));
  // each character as the terminal takes it: polytonic forms, the Greek
  // question mark, what the code page lacks dropped
  for (char32_t c : std::u32string(U"aZ9+-ΩωάΐϊΫ\u1F71\u037E€é中")) {
    std::string utf8;
    appendUtf8(utf8, c);
    std::vector<Key> want;
    if (auto k = translateKey(false, static_cast<uint32_t>(c))) want.push_back(*k);
    EXPECT_EQ(textKeys(utf8), want) << "U+" << std::hex << static_cast<unsigned>(c);
  }
  // the letters with diaeresis and tonos, which the code page lacks, as the
  // nearest it has
  EXPECT_EQ(textKeys("ΐΰ"), (std::vector<Key>{0xE4, 0xE8}));
  // no control character comes as text, and broken UTF-8 is skipped
  EXPECT_EQ(textKeys("\x1b\r\x7f"), std::vector<Key>{});
  EXPECT_EQ(textKeys("a\xC3z"), (std::vector<Key>{'a', 'z'}));
}

}  // namespace
