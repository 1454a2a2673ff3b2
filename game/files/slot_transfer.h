// SPDX-License-Identifier: GPL-3.0-or-later
// A slot leaving the game folder and coming into one whole, as the page's
// Export and Import move it: the six files of a save as they stand, and six
// files taken into a slot with the load's checks and the save's commit.
#pragma once

#include <string>
#include <vector>

#include "game/shell/text.h"
#include "platform/files.h"

namespace zav {

struct SlotFile {
  std::string name;
  platform::Bytes data;
};

// The six files of slot `digit` under the names the save gives them
// ("OMSAV.3" ... "HISTORY.3"), an interrupted save of the slot settled first,
// the folder's lock held throughout. Throws the folder's FileError (53 naming
// a missing file as the load asks for it).
std::vector<SlotFile> takeSlotFiles(platform::Files& fs, char digit);

// Takes `files` into slot `digit`. Each of a slot's six must be there once,
// named as the save names it for any one slot in any letter case (other files
// are passed over), and sound as a load finds it; a refusal is the load's own
// message naming the file ("Το αρχείο Metsav2.3 είναι κατεστραμμένο") and
// changes nothing. Written as a save writes, through one commit point, the
// folder's lock held. Returns the refusal (CP737), empty when taken; a failure
// of the folder is thrown as its FileError, the slot rolled back or finished
// as the marker says.
Text giveSlotFiles(platform::Files& fs, char digit, const std::vector<SlotFile>& files);

}  // namespace zav
