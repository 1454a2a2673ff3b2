// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's screen: the title bar with the position in the text,
// 23 lines of the text, the key line with the date and a running clock; the
// cursor keys page through the text and Escape leaves.
#pragma once

#include <string>

#include "helpview/help_text.h"
#include "platform/console.h"

namespace helpview {

constexpr int kWindowLines = 23;  // text rows 2..24

// Where the reader is: the file line on row 2, and the largest such line,
// which puts the file's last line on row 24. A text of 23 lines or fewer
// does not scroll: its last top line is 1.
struct Position {
  int topLine = 1;
  int lastTopLine = 1;
};
Position startOf(const HelpText& text);

// The move a key makes (Up, Down, Page Up, Page Down, Home, End); every
// other key leaves the position as it is. Returns whether it was an
// extended key, after which the text window is drawn again.
bool move(Position& pos, platform::Key key);

// "Γραμμή  12/ 78   15%" (CP737 bytes), from row 1, column 60.
std::string positionText(const Position& pos);
// "17/05/1994" and "09:05:03" (ASCII).
std::string dateText(const platform::Date& d);
std::string clockText(double secondsSinceMidnight);

// Shows the text and reads keys until Escape; then shows the cursor again and
// clears the screen. Between keys it sleeps until the clock's next whole
// second and draws the new time then.
void browse(platform::Console& con, const HelpText& text);

}  // namespace helpview
