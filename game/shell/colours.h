// SPDX-License-Identifier: GPL-3.0-or-later
// The sixteen PC text colours by name, and the pairs the screens use named
// by their role, so that a screen says what it draws ("a box's text", "the
// prompt line") and every screen that draws the same thing agrees. A
// background from 8 up shows as its dark form (light red shows as red), as
// the PC's text mode has only eight backgrounds.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace zav {

enum class Pc : uint8_t {
  black,
  blue,
  green,
  cyan,
  red,
  magenta,
  brown,
  lightGrey,
  darkGrey,
  lightBlue,
  lightGreen,
  lightCyan,
  lightRed,
  lightMagenta,
  yellow,
  white,
};

// A foreground on a background, the foreground blinking or steady.
struct Colours {
  Pc fg, bg;
  bool blinking = false;
};

constexpr uint8_t attributeOf(Colours c) {
  return platform::makeAttr(static_cast<int>(c.fg) + (c.blinking ? 16 : 0), static_cast<int>(c.bg));
}

// ---- the shell's own: the main screen, the menus, the boxes and widgets
constexpr Colours kDesktop{Pc::black, Pc::brown};            // the desktop pattern between the bars
constexpr Colours kTitleLine{Pc::black, Pc::lightGrey};      // the main screen's top row with the game's name
constexpr Colours kStatusLine{Pc::lightGrey, Pc::red};       // the main screen's second row, the club and the calendar
constexpr Colours kMenuBar{Pc::lightGrey, Pc::red};          // row 25 with the menus' titles
constexpr Colours kMenuBox{Pc::lightGrey, Pc::brown};        // a pull-down menu's double frame
constexpr Colours kMenuItem{Pc::black, Pc::brown};           // a pull-down menu's item
constexpr Colours kBoxText{Pc::lightGrey, Pc::red};          // a pop-up box's frame and what is written in it
constexpr Colours kShadow{Pc::darkGrey, Pc::black};          // the shadow a box casts
constexpr Colours kHighlight{Pc::black, Pc::lightGrey};      // the item, entry or title the cursor is on
constexpr Colours kChoiceItem{Pc::lightGrey, Pc::lightRed};  // a choice bar's item
constexpr Colours kField{Pc::lightGrey, Pc::black};          // a dotted field
constexpr Colours kListEntry{Pc::lightGrey, Pc::red};        // a scrolling list's entry, its bar's track and thumb
constexpr Colours kScrollArrows{Pc::black, Pc::cyan};        // the arrows at the ends of a scroll bar

// ---- the screens'
constexpr Colours kPlainText{Pc::lightGrey, Pc::black};        // text on a black screen
constexpr Colours kPromptLine{Pc::black, Pc::brown};           // a screen's row 25: the keys it takes, "press a key"
constexpr Colours kTitleBar{Pc::black, Pc::brown};             // a screen's title across its first row
constexpr Colours kHeading{Pc::black, Pc::brown};              // a column's heading inside a box
constexpr Colours kTableHeader{Pc::black, Pc::lightGrey};      // a full-width table's header row
constexpr Colours kReportScreen{Pc::lightGrey, Pc::lightRed};  // the matchday's and the season end's report screens
constexpr Colours kSquadList{Pc::black, Pc::lightGreen};       // the squad's rows and the lists drawn like them
constexpr Colours kSectionBar{Pc::lightGrey, Pc::lightBlue};   // a full-width bar between a table's sections

}  // namespace zav
