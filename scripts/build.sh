#!/usr/bin/env bash
# Installs what is missing, configures once and builds incrementally in build/.
# Usage: scripts/build.sh [target...]   (extra CMake options in VINTREL_CMAKE_ARGS)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mapfile -t packages < <(grep -v '^\s*#' "$root/scripts/packages.txt" | grep -v '^\s*$')
"$root/scripts/deps.sh" "${packages[@]}"

build="$root/build"
if [ ! -f "$build/build.ninja" ]; then
  # shellcheck disable=SC2086
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VINTREL_CMAKE_ARGS:-}
fi
jobs="$(nproc 2>/dev/null || echo 2)"
cmake --build "$build" --parallel "$jobs" ${1:+--target "$@"}
