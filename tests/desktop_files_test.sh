#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry passes desktop-file-validate and the catalogue's metainfo
# passes `appstreamcli validate --no-net`; the metainfo names the entry that
# is installed and the newest release is the version the build and the
# Debian package give. Skipped (status 77) with one line where a validator
# is missing.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
version=$1 app_id=$2
entry="$repo/tools/zavlakos.desktop"
metainfo="$repo/tools/$app_id.metainfo.xml"
missing=()
command -v desktop-file-validate >/dev/null || missing+=("desktop-file-validate (desktop-file-utils)")
command -v appstreamcli >/dev/null || missing+=("appstreamcli (appstream)")
if [ ${#missing[@]} -gt 0 ]; then
  echo "desktop files test skipped: ${missing[*]} missing"
  exit 77
fi
failed=0
fail() { echo "$*"; failed=1; }
said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate refuses $entry"
[ -z "$said" ] || fail "desktop-file-validate on $entry: $said"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $metainfo"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q '<launchable type="desktop-id">zavlakos.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch zavlakos.desktop"
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is '$newest', the build's version $version"
packaged=$(sed -n '1s/^zavlakos (\([^)]*\)).*/\1/p' "$repo/debian/changelog")
[ "$packaged" = "$version" ] || fail "debian/changelog is at '$packaged', the build's version $version"
exit $failed
