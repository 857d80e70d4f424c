#!/usr/bin/env bash
# The game in play against a window that only clears and swaps (vintrel_floor), side by side
# under Xvfb with Mesa's software renderer: CPU time per frame of play, time from launch to
# the first presented frame, peak memory, and the game's GL draw calls per frame.
#
#   bench/windowed.sh [BUILD_DIR]        (default build/; FRAMES=600 RUNS=5 LEVEL=7)
#
# Each figure is the median of RUNS runs, game and floor taking turns on one Xvfb server.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ "${1:-}" != --inner ]]; then
    build="$(cd "${1:-$root/build}" && pwd)"
    for binary in vintrel vintrel_floor; do
        [[ -x "$build/$binary" ]] || { echo "windowed.sh: $build/$binary not built (cmake --build $build --target vintrel vintrel_floor)" >&2; exit 2; }
    done
    command -v xvfb-run >/dev/null || { echo "windowed.sh: xvfb-run not found (Debian packages xvfb, xauth)" >&2; exit 2; }
    exec xvfb-run -a -s "-screen 0 540x960x24" "${BASH_SOURCE[0]}" --inner "$build"
fi
build="$2"
frames="${FRAMES:-600}"
runs="${RUNS:-5}"
level="${LEVEL:-7}"
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe VINTREL_REPORT=1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs one program with the launch time stamped just before exec; its report goes to $1.
run() {
    local out="$1"
    shift
    VINTREL_LAUNCH_NS="$(date +%s%N)" "$@" >/dev/null 2>"$out" || { echo "windowed.sh: failed: $*" >&2; cat "$out" >&2; exit 1; }
}
field() { sed -n "s/^report: .*\\b$1=\\([0-9.]*\\).*/\\1/p" "$2" | tail -n 1; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

for ((i = 0; i < runs; i++)); do
    run "$work/floor.$i" "$build/vintrel_floor" --frames "$frames"
    run "$work/game.$i" "$build/vintrel" --frames "$frames" --autoplay perfect --level "$level" --data-dir "$work/data"
done

figure() {  # program field
    for ((i = 0; i < runs; i++)); do field "$2" "$work/$1.$i"; done | median
}
game_cpu=$(figure game play_cpu_ms_per_frame)
floor_cpu=$(figure floor play_cpu_ms_per_frame)
game_start=$(figure game startup_ms)
floor_start=$(figure floor startup_ms)
game_rss=$(figure game max_rss_kib)
floor_rss=$(figure floor max_rss_kib)
game_frames=$(figure game frames)
draws_mean=$(figure game draw_calls_mean)
draws_max=$(figure game draw_calls_max)

echo "Windowed play, Xvfb 540x960x24, Mesa llvmpipe, level $level with --autoplay perfect, $game_frames frames (floor $frames), median of $runs runs"
awk -v gc="$game_cpu" -v fc="$floor_cpu" -v gs="$game_start" -v fs="$floor_start" -v gr="$game_rss" -v fr="$floor_rss" \
    -v dm="$draws_mean" -v dx="$draws_max" 'BEGIN {
    printf "%-30s %10s %10s %14s   %s\n", "", "game", "floor", "game vs floor", "goal"
    printf "%-30s %10.3f %10.3f %13.2fx   <= 1.3x\n", "CPU per frame of play (ms)", gc, fc, gc / fc
    printf "%-30s %10.1f %10.1f %+12.1f ms   <= +50 ms\n", "launch to first frame (ms)", gs, fs, gs - fs
    printf "%-30s %10.1f %10.1f %+11.1f MiB   <= +20 MiB\n", "peak memory (MiB)", gr / 1024, fr / 1024, (gr - fr) / 1024
    if (dm != "" && dm != "nan") printf "%-30s %10.1f %10s %14s\n", "GL draw calls a frame (mean)", dm, "", "max " dx
}'
