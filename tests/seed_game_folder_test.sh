#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game folder is seeded with the shipped base files once, and a base file
# the player changed (in whatever letter case it now has) is never replaced;
# the help text is seeded and kept up to date with the shipped one.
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
echo ok
