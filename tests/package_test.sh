#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a distribution would take it: built by tools/package
# with DEB_BUILD_OPTIONS=nocheck (the suite has run already), in a copy of
# the tree that shares no build folder with the other rounds; lintian on it
# and its debug package with no error or warning (info tags and overrides
# shown, each override with its reason); unpacked with dpkg-deb -x, every
# file at its place in the games layout and nothing else, the programs
# stripped with their debug symbols in the -dbgsym package; and the
# launchers of the unpacked tree starting the game and the help viewer on a
# pseudo-terminal in a fresh XDG folder (the suite's UnpackedPackage test).
# Where dpkg-dev, debhelper or lintian are missing and cannot be installed,
# one line says the package is not checked.
#   tests/package_test.sh BUILD   (the build folder holding zavlakos_tests)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build=$1
out=${ZAV_DEB_DIR:-$build-deb}
started=$(date +%s)

. "$repo/tools/packages.sh"
install_missing tools/test "for the Debian package's round" "the Debian package is not checked" \
  dpkg-dev debhelper lintian || exit 0

made=$(ZAV_DEB_DIR="$out" DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" bash "$repo/tools/package")
printf '%s\n' "$made" | sed '$d'
deb=$(printf '%s\n' "$made" | tail -n 1)
dbgsym=${deb/zavlakos_/zavlakos-dbgsym_}
failed=0
fail() { echo "tests/package_test.sh: $*" >&2; failed=1; }
[ -f "$dbgsym" ] || fail "no debug package beside $deb"

# lintian says nothing of its own privileges here: a build as root is this
# machine's way, not the package's fault.
status=0
said=$(lintian -I --show-overrides --fail-on error,warning "$deb" "$dbgsym" 2>&1) || status=$?
said=$(printf '%s\n' "$said" | grep -v '^running with root privileges is not recommended!$' || true)
if [ -n "$said" ]; then printf 'lintian:\n%s\n' "$said"; else echo "lintian: nothing to say"; fi
[ "$status" = 0 ] || fail "lintian found errors or warnings (status $status)"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree/root"
dpkg-deb -x "$dbgsym" "$tree/debug"
app_id=$(sed -n 's/^set(ZAV_APP_ID \([^)]*\))$/\1/p' "$repo/CMakeLists.txt")
expected=(
  usr/games/zavlakos usr/games/helpview
  usr/libexec/zavlakos/zavlakos usr/libexec/zavlakos/helpview usr/libexec/zavlakos/seed-game-folder
  usr/libexec/zavlakos/game-folder.sh
  usr/share/games/zavlakos/zbldag.gnr usr/share/games/zavlakos/zbldom.gnr usr/share/games/zavlakos/zbldon.gnr
  usr/share/games/zavlakos/zbl1.hlp
  usr/share/man/man6/zavlakos.6.gz usr/share/man/man6/helpview.6.gz
  usr/share/applications/zavlakos.desktop
  usr/share/metainfo/"$app_id".metainfo.xml
  usr/share/doc/zavlakos/copyright usr/share/doc/zavlakos/changelog.gz
)
for size in 16 32 48 64 128 256; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/zavlakos.png"); done
got=$(cd "$tree/root" && find . ! -type d | sed 's|^\./||' | sort)
want=$(printf '%s\n' "${expected[@]}" | sort)
[ "$got" = "$want" ] || fail "the package's files differ from the games layout (< packaged, > expected):
$(diff <(printf '%s\n' "$got") <(printf '%s\n' "$want") | grep '^[<>]')"
for program in usr/games/zavlakos usr/games/helpview usr/libexec/zavlakos/zavlakos usr/libexec/zavlakos/helpview \
  usr/libexec/zavlakos/seed-game-folder; do
  [ -x "$tree/root/$program" ] || fail "$program is not executable"
done
for shipped in zbldag.gnr zbldom.gnr zbldon.gnr zbl1.hlp; do
  cmp -s "$repo/data/$shipped" "$tree/root/usr/share/games/zavlakos/$shipped" || fail "$shipped is not the shipped one"
done
cmp -s "$repo/tools/zavlakos.desktop" "$tree/root/usr/share/applications/zavlakos.desktop" ||
  fail "the desktop entry is not tools/zavlakos.desktop"
zcat "$tree/root/usr/share/man/man6/zavlakos.6.gz" | cmp -s - "$repo/docs/man/zavlakos.6" ||
  fail "the game's man page is not docs/man/zavlakos.6"
# Stripped, each program's symbols in the debug package under its build id.
for program in zavlakos helpview; do
  binary="$tree/root/usr/libexec/zavlakos/$program"
  if readelf -S "$binary" | grep -qE '\.(symtab|debug_info)'; then fail "$program is not stripped"; fi
  id=$(readelf -n "$binary" | sed -n 's/^ *Build ID: *//p')
  [ -n "$id" ] && [ -f "$tree/debug/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] ||
    fail "$program's debug symbols (build id '$id') are not in the debug package"
done

ZAV_UNPACKED_PACKAGE="$tree/root" "$build/zavlakos_tests" --gtest_filter='UnpackedPackage.*' --gtest_brief=1 ||
  fail "the unpacked package's launchers did not start the game and the help viewer"

echo "tools/test: the Debian package $deb ($(stat -c %s "$deb") bytes, installed $(dpkg-deb -f "$deb" Installed-Size) KiB) checked in $(($(date +%s) - started)) s"
exit $failed
