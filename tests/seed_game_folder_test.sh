#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game folder is seeded with the shipped base files once, and a base file
# the player changed (in whatever letter case it now has) is never replaced;
# the help text is seeded and kept up to date with the shipped one. Whatever
# stands at one of those names and is no regular file (links of every kind,
# a FIFO, a socket, a device) is replaced without being opened and nothing is
# written through it; a folder there is refused in one line before anything
# is written; temporaries of a seeding that was killed are cleared away.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/shipped"
printf 'fixtures' >"$tmp/shipped/zbldag.gnr"
printf 'clubs' >"$tmp/shipped/zbldom.gnr"
printf 'players' >"$tmp/shipped/zbldon.gnr"
printf 'help\r\n' >"$tmp/shipped/zbl1.hlp"

bash "$repo/tools/seed-game-folder" "$tmp/shipped" "$tmp/game"
for f in zbldag zbldom zbldon; do cmp -s "$tmp/shipped/$f.gnr" "$tmp/game/$f.gnr" || { echo "not seeded: $f"; exit 1; }; done
cmp -s "$tmp/shipped/zbl1.hlp" "$tmp/game/zbl1.hlp" || { echo "help text not seeded"; exit 1; }

printf 'renamed clubs' >"$tmp/game/zbldom.gnr"
mv "$tmp/game/zbldon.gnr" "$tmp/game/ZBLDON.GNR"
printf 'renamed players' >"$tmp/game/ZBLDON.GNR"
bash "$repo/tools/seed-game-folder" "$tmp/shipped" "$tmp/game"
[ "$(cat "$tmp/game/zbldom.gnr")" = "renamed clubs" ] || { echo "renamed clubs overwritten"; exit 1; }
[ "$(cat "$tmp/game/ZBLDON.GNR")" = "renamed players" ] || { echo "renamed players overwritten"; exit 1; }
[ ! -e "$tmp/game/zbldon.gnr" ] || { echo "second spelling of the players file created"; exit 1; }

# A newer help text replaces the old one, in the spelling the folder has.
mv "$tmp/game/zbl1.hlp" "$tmp/game/ZBL1.HLP"
printf 'newer help\r\n' >"$tmp/shipped/zbl1.hlp"
bash "$repo/tools/seed-game-folder" "$tmp/shipped" "$tmp/game"
cmp -s "$tmp/shipped/zbl1.hlp" "$tmp/game/ZBL1.HLP" || { echo "help text not brought up to date"; exit 1; }
[ ! -e "$tmp/game/zbl1.hlp" ] || { echo "second spelling of the help text created"; exit 1; }
[ "$(cat "$tmp/game/zbldom.gnr")" = "renamed clubs" ] || { echo "renamed clubs overwritten on the second run"; exit 1; }

fail() {
  echo "$*"
  exit 1
}
# The seeding as the launchers run it, with a time-out: a seeding that opens
# a FIFO waits for ever.
seed() { timeout 10 bash "$repo/tools/seed-game-folder" "$tmp/shipped" "$1" zavlakos; }
shipped_names=(zbldag.gnr zbldom.gnr zbldon.gnr zbl1.hlp)

# Outside the game folder: a file and a folder a link may lead to, and a
# name a dangling link leads to, none of which the seeding may touch.
outside=$tmp/outside
reset_outside() {
  rm -rf "$outside"
  mkdir -p "$outside/folder"
  printf 'my own notes' >"$outside/notes.txt"
}
check_outside() {
  [ "$(cat "$outside/notes.txt")" = "my own notes" ] || fail "$1: the file a link leads to was written"
  [ -z "$(ls -A "$outside/folder")" ] || fail "$1: something was written into the folder a link leads to"
  [ ! -e "$outside/nothing" ] || fail "$1: the name a dangling link leads to was created"
}

# Every kind of thing that is no regular file, as it can stand at a name.
plant() {
  case $1 in
    link) ln -s "$outside/notes.txt" "$2" ;;
    dangling-link) ln -s "$outside/nothing" "$2" ;;
    folder-link) ln -s "$outside/folder" "$2" ;;
    link-loop) ln -s "${2##*/}" "$2" ;;
    fifo) mkfifo "$2" ;;
    socket) python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$2" ;;
    device) mknod "$2" c 1 3 ;;
    folder) mkdir "$2" && printf 'kept' >"$2/inside" ;;
  esac
}
kinds=(link dangling-link folder-link link-loop fifo folder)
if command -v python3 >/dev/null; then
  kinds+=(socket)
else
  echo "skipped: a socket at a name (no python3 to make one)"
fi
if mknod "$tmp/probe" c 1 3 2>/dev/null; then
  kinds+=(device)
else
  echo "skipped: a device at a name (mknod not allowed here)"
fi
rm -f "$tmp/probe"

# The names in GAME that are NAME in some letter case, one a line.
spellings() {
  local g
  for g in "$1"/* "$1"/.[!.]*; do
    if [ -e "$g" ] || [ -L "$g" ]; then
      if [ "$(basename "$g" | tr '[:upper:]' '[:lower:]')" = "$2" ]; then basename "$g"; fi
    fi
  done
}

# Each kind at each name, in its own spelling and in capitals; the folder
# holds the other three files as a seeding left them.
game=$tmp/case
for name in "${shipped_names[@]}"; do
  for spelling in "$name" "$(printf '%s' "$name" | tr '[:lower:]' '[:upper:]')"; do
    for kind in "${kinds[@]}"; do
      case="$kind at $spelling"
      rm -rf "$game" && mkdir "$game"
      reset_outside
      for f in "${shipped_names[@]}"; do [ "$f" = "$name" ] || cp "$tmp/shipped/$f" "$game/$f"; done
      plant "$kind" "$game/$spelling"
      status=0
      seed "$game" 2>"$tmp/err" || status=$?
      [ "$status" != 124 ] || fail "$case: the seeding hung"
      check_outside "$case"
      if [ "$kind" = folder ]; then
        [ "$status" = 1 ] || fail "$case: status $status, not 1"
        said="zavlakos: $game/$spelling is a folder where the game's $name belongs: move it out of the game folder"
        [ "$(cat "$tmp/err")" = "$said" ] || fail "$case: said '$(cat "$tmp/err")'"
        [ "$(cat "$game/$spelling/inside")" = kept ] || fail "$case: the folder's contents changed"
        [ "$(ls -A "$game" | wc -l)" = 4 ] || fail "$case: something was written: $(ls -A "$game")"
      else
        [ "$status" = 0 ] || fail "$case: status $status: $(cat "$tmp/err")"
        [ ! -s "$tmp/err" ] || fail "$case: said '$(cat "$tmp/err")'"
        [ -f "$game/$spelling" ] && [ ! -L "$game/$spelling" ] || fail "$case: not replaced by a regular file"
        cmp -s "$tmp/shipped/$name" "$game/$spelling" || fail "$case: not the shipped file"
        [ "$(spellings "$game" "$name")" = "$spelling" ] || fail "$case: spellings left: $(spellings "$game" "$name")"
        [ "$(ls -A "$game" | wc -l)" = 4 ] || fail "$case: more than the four files: $(ls -A "$game")"
      fi
    done
  done
done

# A regular file kept beside a second spelling that is no file: the file
# stays (a base file as it was, the help text brought up to date) and the
# other spelling, which the game would meet first, is removed unopened.
for kind in link fifo; do
  for name in zbldom.gnr zbl1.hlp; do
    case="regular $name with $kind at its capitals"
    rm -rf "$game" && mkdir "$game"
    reset_outside
    for f in "${shipped_names[@]}"; do cp "$tmp/shipped/$f" "$game/$f"; done
    printf 'the player'"'"'s own' >"$game/$name"
    capitals=$(printf '%s' "$name" | tr '[:lower:]' '[:upper:]')
    plant "$kind" "$game/$capitals"
    status=0
    seed "$game" 2>"$tmp/err" || status=$?
    [ "$status" = 0 ] || fail "$case: status $status: $(cat "$tmp/err")"
    check_outside "$case"
    [ "$(spellings "$game" "$name")" = "$name" ] || fail "$case: spellings left: $(spellings "$game" "$name")"
    if [ "$name" = zbl1.hlp ]; then
      cmp -s "$tmp/shipped/$name" "$game/$name" || fail "$case: help text not brought up to date"
    else
      [ "$(cat "$game/$name")" = "the player's own" ] || fail "$case: the player's file replaced"
    fi
  done
done

# Temporaries a killed seeding left, of every kind, once a minute old, are
# removed (a link itself, not what it leads to); a fresh one may be another
# seeding's at work and stays, and so does a folder of such a name.
rm -rf "$game" && mkdir "$game"
reset_outside
stale=$game/.zavlakos-seeding.1
printf 'half a help text' >"$stale.zbl1.hlp"
plant link "$stale.zbldom.gnr"
plant dangling-link "$stale.zbldon.gnr"
plant fifo "$stale.zbldag.gnr"
mkdir "$stale.folder"
printf 'at work' >"$game/.zavlakos-seeding.2.zbl1.hlp"
touch -h -d '2 minutes ago' "$stale".*
seed "$game" || fail "stale temporaries: the seeding failed"
check_outside "stale temporaries"
[ "$(cd "$game" && echo .zavlakos-seeding.*)" = ".zavlakos-seeding.1.folder .zavlakos-seeding.2.zbl1.hlp" ] ||
  fail "stale temporaries: left $(cd "$game" && echo .zavlakos-seeding.*)"
for f in "${shipped_names[@]}"; do
  cmp -s "$tmp/shipped/$f" "$game/$f" || fail "stale temporaries: $f not seeded"
done

# A game folder that is a link leads to the folder the player keeps: it is
# seeded there and stays a link.
rm -rf "$game" "$tmp/kept" && mkdir "$tmp/kept"
ln -s "$tmp/kept" "$game"
seed "$game" || fail "linked game folder: the seeding failed"
[ -L "$game" ] || fail "linked game folder: the link was replaced"
for f in "${shipped_names[@]}"; do
  cmp -s "$tmp/shipped/$f" "$tmp/kept/$f" || fail "linked game folder: $f not seeded"
done
echo ok
