#!/usr/bin/env bash
# Start-up time under Xvfb with Mesa's software renderer: from launch to the first presented
# frame of the first scene (the logo) and to the first frame of "IngameScene", for a fresh
# launch through the logo and loading scenes and for a launch straight into the in-game scene
# (--scene IngameScene, how the game started before it had start-up scenes), beside the floor
# program's first frame (the same window, only cleared and swapped). The plain launch waits for
# the advert network to start (0.25 s in the stand-in) so the first level shows its banner; the
# same launch with a network that starts at once (--ad-start-latency 0) shows what the start-up
# scenes themselves cost. The straight launch is timed once more on the same data folder: a
# start after the first, with the linked shaders kept.
#
#   bench/startup.sh [BUILD_DIR]        (default build/; RUNS=5)
#
# Each figure is the median of RUNS runs, each on a fresh data folder.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ "${1:-}" != --inner ]]; then
    build="$(cd "${1:-$root/build}" && pwd)"
    for binary in vintrel vintrel_floor; do
        [[ -x "$build/$binary" ]] || { echo "startup.sh: $build/$binary not built (cmake --build $build --target vintrel vintrel_floor)" >&2; exit 2; }
    done
    command -v xvfb-run >/dev/null || { echo "startup.sh: xvfb-run not found (Debian packages xvfb, xauth)" >&2; exit 2; }
    exec xvfb-run -a -s "-screen 0 540x960x24" "${BASH_SOURCE[0]}" --inner "$build"
fi
build="$2"
runs="${RUNS:-5}"
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe VINTREL_REPORT=1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs one program with the launch time stamped just before exec; its report goes to $1.
run() {
    local out="$1"
    shift
    VINTREL_LAUNCH_NS="$(date +%s%N)" "$@" >/dev/null 2>"$out" || { echo "startup.sh: failed: $*" >&2; cat "$out" >&2; exit 1; }
}
field() { sed -n "s/^report: .*\\b$1=\\([0-9.]*\\).*/\\1/p" "$2" | tail -n 1; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

for ((i = 0; i < runs; i++)); do
    run "$work/floor.$i" "$build/vintrel_floor" --frames 5
    run "$work/flow.$i" "$build/vintrel" --frames 90 --data-dir "$work/flow-data.$i"
    run "$work/instant.$i" "$build/vintrel" --frames 30 --ad-start-latency 0 --data-dir "$work/instant-data.$i"
    run "$work/direct.$i" "$build/vintrel" --frames 5 --scene IngameScene --data-dir "$work/direct-data.$i"
    run "$work/again.$i" "$build/vintrel" --frames 5 --scene IngameScene --data-dir "$work/direct-data.$i"
done

figure() {  # program field
    for ((i = 0; i < runs; i++)); do field "$2" "$work/$1.$i"; done | median
}
floor_first=$(figure floor startup_ms)
flow_first=$(figure flow startup_ms)
flow_logo=$(figure flow scene_LogoScene_ms)
flow_loading=$(figure flow scene_LoadingScene_ms)
flow_game=$(figure flow scene_IngameScene_ms)
instant_game=$(figure instant scene_IngameScene_ms)
direct_game=$(figure direct scene_IngameScene_ms)
again_game=$(figure again scene_IngameScene_ms)

echo "Start-up, Xvfb 540x960x24, Mesa llvmpipe, fresh data folders, median of $runs runs (ms from launch)"
awk -v ff="$floor_first" -v lf="$flow_first" -v ll="$flow_logo" -v lo="$flow_loading" -v lg="$flow_game" -v ig="$instant_game" -v dg="$direct_game" -v ag="$again_game" 'BEGIN {
    printf "%-48s %10s %14s\n", "", "ms", "vs floor"
    printf "%-48s %10.1f %14s\n", "floor: first frame", ff, ""
    printf "%-48s %10.1f %+13.1f\n", "launch: first frame of the logo scene", ll, ll - ff
    printf "%-48s %10.1f %+13.1f\n", "launch: first frame of the loading scene", lo, lo - ff
    printf "%-48s %10.1f %+13.1f\n", "launch: first frame of IngameScene", lg, lg - ff
    printf "%-48s %10.1f %+13.1f\n", "same, advert network started at once", ig, ig - ff
    printf "%-48s %10.1f %+13.1f\n", "--scene IngameScene: its first frame", dg, dg - ff
    printf "%-48s %10.1f %+13.1f\n", "same, started again (shaders kept)", ag, ag - ff
}'
