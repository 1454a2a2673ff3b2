# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by tools/test, tools/package and tests/package_test.sh: Debian
# packages a round needs, installed where they are missing and that can be
# done (as root, with apt-get), each outcome said in one line.

# Installs those of the PACKAGEs that are not installed, saying
# "WHO: installing ... (PURPOSE)"; where they cannot be installed (not root,
# no apt-get, apt-get fails) says "WHO: OUTCOME: ... missing" and returns 1.
# Usage: install_missing WHO PURPOSE OUTCOME PACKAGE...
install_missing() {
  local who=$1 purpose=$2 outcome=$3 package
  shift 3
  local missing=()
  for package in "$@"; do
    [ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" = "install ok installed" ] || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null; then
    echo "$who: $outcome: ${missing[*]} missing (run as root on Debian to install)"
    return 1
  fi
  echo "$who: installing ${missing[*]} ($purpose)"
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
    { apt-get update -q >/dev/null 2>&1 && apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null 2>&1; } ||
    { echo "$who: $outcome: ${missing[*]} could not be installed"; return 1; }
}
