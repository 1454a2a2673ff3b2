// The help viewer: shows zbl1.hlp of the current folder on the terminal.
// A help file that cannot be read is named on the normal screen, which is
// left as it was, and the viewer ends with status 1.
#include <cstdio>

#include "helpview/help_text.h"
#include "helpview/viewer.h"
#include "platform/terminal.h"

int main() {
  helpview::HelpText text;
  try {
    platform::DiskFiles folder(".");
    text = helpview::readHelpFile(folder);
  } catch (const platform::FileError& e) {
    if (e.code() == platform::fileError::notFound)
      std::fprintf(stderr, "helpview: δεν βρέθηκε το αρχείο βοήθειας %s (help file not found)\n",
                   helpview::kHelpFileName);
    else
      std::fprintf(stderr, "helpview: το αρχείο βοήθειας %s δεν διαβάζεται, σφάλμα %d (%s)\n", helpview::kHelpFileName,
                   e.code(), e.what());
    return 1;
  }
  return platform::runOnTerminal([&](platform::Console& con, platform::Files&) { helpview::browse(con, text); });
}
