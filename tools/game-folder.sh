# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the launchers and tools/play: what is checked before a program
# is started in the player's game folder. Each function ends the caller with
# a clean message when its check fails, before anything is created.

# Ends the caller with status 2, saying what the program itself says, when
# standard input or output is not a terminal, for a program that is to run
# on the terminal (not in a window).
# Usage: need_terminal PROGRAM
need_terminal() {
  local fd greek english what_greek='το παιχνίδι παίζεται' what_english='the game runs'
  if [ "$1" = helpview ]; then what_greek='η βοήθεια διαβάζεται' what_english='the help viewer runs'; fi
  for fd in 0 1; do
    [ -t "$fd" ] && continue
    if [ "$fd" = 0 ]; then greek=είσοδος english=input; else greek=έξοδος english=output; fi
    printf '%s: η %s δεν είναι τερματικό· %s μόνο σε τερματικό\n' "$1" "$greek" "$what_greek" >&2
    printf '%s: standard %s is not a terminal; %s only on a terminal\n' "$1" "$english" "$what_english" >&2
    exit 2
  done
}

# Sets `folder` to the player's game folder, made if it is missing:
# $XDG_DATA_HOME/zavlakos, or ~/.local/share/zavlakos where XDG_DATA_HOME is
# unset or not a full path (a relative one is ignored, as the XDG rules say).
# Where there can be none, ends the caller with status 1 and one line saying
# why. Usage: game_folder PROGRAM
game_folder() {
  local data_home=${XDG_DATA_HOME:-} from=XDG_DATA_HOME part reason
  case "$data_home" in
    /*) ;;
    *)
      if [ -z "${HOME:-}" ]; then
        echo "$1: no game folder: HOME is not set (nor XDG_DATA_HOME, as a full path)" >&2
        exit 1
      fi
      data_home="$HOME/.local/share"
      from=HOME
      ;;
  esac
  folder="$data_home/zavlakos"
  [ -d "$folder" ] && return
  # The deepest part of the path that is there must be a folder.
  part=$folder
  while [ ! -e "$part" ] && [ ! -L "$part" ]; do part=$(dirname "$part"); done
  if [ ! -d "$part" ]; then
    echo "$1: the game folder $folder cannot be made: $part is not a folder (from $from)" >&2
    exit 1
  fi
  if ! reason=$(mkdir -p "$folder" 2>&1); then
    echo "$1: the game folder $folder cannot be made: ${reason##*: }" >&2
    exit 1
  fi
}
