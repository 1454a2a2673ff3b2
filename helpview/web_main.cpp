// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer in a browser tab (the web build's main): zbl1.hlp of the
// folder the browser keeps, seeded with the game's own help text. A help
// file that cannot be read is named on the page, as on the terminal.
#include <string>

#include "helpview/help_text.h"
#include "helpview/viewer.h"
#include "platform/web/page_run.h"

int main() {
  return platform::runInPage([](platform::Console& con, platform::Files& files) {
    helpview::HelpText text;
    try {
      text = helpview::readHelpFile(files);
    } catch (const platform::FileError& e) {
      throw platform::ProgramEnd{1, std::string("δεν διαβάζεται το αρχείο βοήθειας ") + helpview::kHelpFileName +
                                        " (" + e.what() + ")"};
    }
    helpview::browse(con, text);
  });
}
