#!/usr/bin/env bash
# The game folder is seeded with the shipped base files once, and a base file
# the player changed (in whatever letter case it now has) is never replaced.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/shipped"
printf 'fixtures' >"$tmp/shipped/zbldag.gnr"
printf 'clubs' >"$tmp/shipped/zbldom.gnr"
printf 'players' >"$tmp/shipped/zbldon.gnr"

bash "$repo/tools/seed-game-folder" "$tmp/shipped" "$tmp/game"
for f in zbldag zbldom zbldon; do cmp -s "$tmp/shipped/$f.gnr" "$tmp/game/$f.gnr" || { echo "not seeded: $f"; exit 1; }; done

printf 'renamed clubs' >"$tmp/game/zbldom.gnr"
mv "$tmp/game/zbldon.gnr" "$tmp/game/ZBLDON.GNR"
printf 'renamed players' >"$tmp/game/ZBLDON.GNR"
bash "$repo/tools/seed-game-folder" "$tmp/shipped" "$tmp/game"
[ "$(cat "$tmp/game/zbldom.gnr")" = "renamed clubs" ] || { echo "renamed clubs overwritten"; exit 1; }
[ "$(cat "$tmp/game/ZBLDON.GNR")" = "renamed players" ] || { echo "renamed players overwritten"; exit 1; }
[ ! -e "$tmp/game/zbldon.gnr" ] || { echo "second spelling of the players file created"; exit 1; }
echo ok
