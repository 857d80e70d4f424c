#!/usr/bin/env bash
# Three programs side by side under Xvfb with Mesa's software renderer: a window that only
# clears and swaps (vintrel_floor), the peer scene (the small scene the other engines draw,
# bench/peer_scene) and the game playing level LEVEL. For each: CPU time per frame of play,
# time from launch to the first presented frame, peak memory, frame pacing (frames a second
# held, percentiles of the interval between presents, late frames) and GL draw calls a frame;
# then the same with llvmpipe on one thread, and the fragments shaded per screen pixel.
#
#   bench/windowed.sh [BUILD_DIR]        (default build/; FRAMES=600 RUNS=5 LEVEL=7)
#
# Each figure is the median of RUNS runs, the programs taking turns on one Xvfb server, after
# one untimed start of each (the first start of all also compiles the shaders: bench/startup.sh).
# Ratios to the floor of the same run are what count on a busy machine.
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

programs=(floor peer game)
command_of() {  # program
    case "$1" in
        floor) echo "$build/vintrel_floor --frames $frames" ;;
        peer) echo "$build/vintrel --frames $frames --assets $root/bench/peer_scene/assets --scene PeerScene --data-dir $work/data-peer" ;;
        game) echo "$build/vintrel --frames $frames --autoplay perfect --level $level --data-dir $work/data" ;;
    esac
}

# Runs one program with the launch time stamped just before exec; its report goes to $1.
run() {
    local out="$1"
    shift
    # shellcheck disable=SC2046
    VINTREL_LAUNCH_NS="$(date +%s%N)" $(command_of "$1") >/dev/null 2>"$out" || { echo "windowed.sh: failed: $(command_of "$1")" >&2; cat "$out" >&2; exit 1; }
}
field() { sed -n "s/^report: .*\\b$1=\\([0-9.]*\\).*/\\1/p" "$2" | tail -n 1; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
figure() {  # set program field
    for ((i = 0; i < runs; i++)); do field "$3" "$work/$1.$2.$i"; done | median
}

# Each program starts once untimed, so every timed run is a start after the first: its linked
# shaders kept in its data folder and the driver's shader cache filled, as for a player.
for program in peer game; do frames=5 run "$work/first.$program" "$program"; done

# Default llvmpipe threads, then one thread.
for set in mt st; do
    for ((i = 0; i < runs; i++)); do
        for program in "${programs[@]}"; do
            if [[ $set == st ]]; then LP_NUM_THREADS=0 run "$work/$set.$program.$i" "$program"
            else run "$work/$set.$program.$i" "$program"; fi
        done
    done
done
# One run each that counts the fragments (the query's waits stay out of the timed runs).
for program in peer game; do
    VINTREL_COUNT_FRAGMENTS=1 run "$work/fragments.$program" "$program"
done

{
    for set in mt st; do
        for program in "${programs[@]}"; do
            for key in play_cpu_ms_per_frame startup_ms max_rss_kib frames late_frames interval_p50_ms interval_p99_ms fps draw_calls_mean; do
                echo "$set.$program.$key=$(figure "$set" "$program" "$key")"
            done
        done
    done
    for program in peer game; do echo "fragments.$program=$(field fragments_per_pixel "$work/fragments.$program")"; done
} >"$work/figures"

echo "Windowed, Xvfb 540x960x24, Mesa llvmpipe, $frames frames at 60 fps (level $level with --autoplay perfect), median of $runs runs"
awk -F= '{ f[$1] = $2 } END {
    head = "%-32s %9s %11s %9s %12s %12s   %s\n"
    printf head, "", "floor", "peer scene", "level", "peer/floor", "level/floor", "goals (peer; level)"
    ratio("CPU per frame (ms)", "mt", "play_cpu_ms_per_frame", "<= 1.3x; <= 2.5x")
    diff("launch to first frame (ms)", "mt", "startup_ms", 1, "ms", "<= +50 ms; <= +50 ms")
    diff("peak memory (MiB)", "mt", "max_rss_kib", 1024, "MiB", "<= +20 MiB; <= +25 MiB")
    plain("frames run", "mt", "frames", "%.0f", "")
    plain("frames a second held", "mt", "fps", "%.2f", "60")
    plain("frame interval p50 (ms)", "mt", "interval_p50_ms", "%.2f", "")
    plain("frame interval p99 (ms)", "mt", "interval_p99_ms", "%.2f", "")
    plain("late frames", "mt", "late_frames", "%.0f", "")
    plain("GL draw calls a frame", "mt", "draw_calls_mean", "%.1f", "")
    print "llvmpipe on one thread (LP_NUM_THREADS=0):"
    ratio("CPU per frame (ms)", "st", "play_cpu_ms_per_frame", "")
    plain("frames a second held", "st", "fps", "%.2f", "level: 60")
    plain("frame interval p50 (ms)", "st", "interval_p50_ms", "%.2f", "")
    plain("frame interval p99 (ms)", "st", "interval_p99_ms", "%.2f", "level: <= 17.5")
    plain("late frames", "st", "late_frames", "%.0f", "")
    printf "%-32s %9s %11.2f %9.2f %12s %12s   %s\n", "fragments shaded per pixel", "", f["fragments.peer"], f["fragments.game"], "", "", "level: <= 1.5"
}
function ratio(name, set, key, goal,   fl, pe, ga) {
    fl = f[set ".floor." key]; pe = f[set ".peer." key]; ga = f[set ".game." key]
    printf "%-32s %9.3f %11.3f %9.3f %11.2fx %11.2fx   %s\n", name, fl, pe, ga, pe / fl, ga / fl, goal
}
function diff(name, set, key, unit, suffix, goal,   fl, pe, ga) {
    fl = f[set ".floor." key] / unit; pe = f[set ".peer." key] / unit; ga = f[set ".game." key] / unit
    printf "%-32s %9.1f %11.1f %9.1f %+9.1f %-3s %+8.1f %-3s   %s\n", name, fl, pe, ga, pe - fl, suffix, ga - fl, suffix, goal
}
function show(format, value) { return value == "" || value == "nan" ? "-" : sprintf(format, value) }
function plain(name, set, key, format, goal) {
    printf "%-32s %9s %11s %9s %12s %12s   %s\n", name, show(format, f[set ".floor." key]), show(format, f[set ".peer." key]),
        show(format, f[set ".game." key]), "", "", goal
}' "$work/figures"
