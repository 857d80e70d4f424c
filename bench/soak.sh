#!/usr/bin/env bash
# One headless bot session through LEVELS levels (default 10,000) in one process, with a fresh
# data folder: its resident memory after the first level, after level 1,000 and after the
# last, and the peak the game reports at exit. Memory that keeps growing with the levels
# played is a leak.
#
#   bench/soak.sh [BUILD_DIR]        (default build/; LEVELS=10000)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
levels="${LEVELS:-10000}"
checkpoint=1000
[[ -x "$build/vintrel" ]] || { echo "soak.sh: $build/vintrel not built (cmake --build $build --target vintrel)" >&2; exit 2; }
command -v stdbuf >/dev/null || { echo "soak.sh: stdbuf not found (Debian package coreutils)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkfifo "$work/out"

# Line-buffered, so each level's summary arrives while the process is still in that level.
VINTREL_REPORT=1 stdbuf -oL "$build/vintrel" --assets "$root/assets" --data-dir "$work/data" --headless \
    --autoplay perfect --levels "0-$((levels - 1))" >"$work/out" 2>"$work/err" &
pid=$!

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo "gone"; }

played=0
start_s=$SECONDS
while IFS= read -r line; do
    [[ "$line" =~ ^Level\ [0-9]+:\  ]] || continue
    played=$((played + 1))
    if ((played == 1 || played == checkpoint || played == levels)); then
        printf 'after %6d levels: RSS %s KiB (%d s)\n' "$played" "$(rss_kib)" "$((SECONDS - start_s))"
    fi
    if [[ "$line" != *": won"* ]]; then echo "soak.sh: $line" >&2; fi
done <"$work/out"

status=0
wait "$pid" || status=$?
peak="$(sed -n 's/^report: .*max_rss_kib=\([0-9]*\).*/\1/p' "$work/err" | tail -n 1)"
echo "levels played: $played of $levels; peak RSS ${peak:-?} KiB; exit status $status"
if ((status != 0 || played != levels)); then
    tail -n 20 "$work/err" >&2
    exit 1
fi
