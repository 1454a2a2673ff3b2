#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The save files' number conversions under the browser's compiler
# (emscripten, whose libc++ has no floating-point to_chars): real_text.cpp
# compiles there, its portable way is the one chosen, and a program of the
# shared tables run under Node prints the same digest as the host's build of
# it (the library's way). Skipped with one line where em++ or Node is missing.
# Arguments: the source folder, the host's C++ compiler.
set -euo pipefail
source_dir=$1
host_cxx=$2
for tool in em++ node; do
  if ! command -v "$tool" >/dev/null; then
    echo "real_text_web: skipped: $tool is not installed (Debian's emscripten brings both)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sources=("$source_dir/game/files/real_text.cpp" "$source_dir/tests/real_text_web_check.cpp")
em++ -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$source_dir" "$source_dir/game/files/real_text.cpp"
# Debian's emscripten finds its JavaScript tools' modules through NODE_PATH.
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} em++ -std=c++20 -O1 -I"$source_dir" "${sources[@]}" -o "$work/check.js"
"$host_cxx" -std=c++20 -O1 -I"$source_dir" "${sources[@]}" -o "$work/check"
# Node's own fetch cannot read the wasm file next to the script this emscripten writes.
web=$(node --no-experimental-fetch "$work/check.js")
host=$("$work/check")
echo "browser: $web"
echo "host:    $host"
[[ $web == "portable way, "* && $host == "library way, "* && ${web#portable way} == "${host#library way}" ]]
