#!/usr/bin/env python3
"""The difficulty table: each level's clear chance for the player model, from a played trace.

Plays levels 1-49 headless with the perfect bot (or reads a trace given with --trace), takes
each pile's speed and marker heights from its `pile_ready` event and prints, per level, the
piles, the narrowest safe window and Perfect band in frames at 60 fps, and the clear chance
when aiming at the middle of the safe window and at the middle of the Perfect band.

--check also tests the curve's shape and exits 1 naming each level that breaks it: at least
99 % up to level 5, about 50 % (35-65 %) at levels 45-49, never rising from one plain level to the
next (every fifth level may dip, the one after it may rise), every Perfect band at least two
frames wide, and aiming for Perfect always harder than playing safe.
"""

import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import player_model  # noqa: E402

FIRST, LAST = 1, 49
# Typed levels follow the plain ones; they are listed with their type but not held to the curve.
LAST_TYPED = 59
EASY_LAST = 5
EASY_MIN = 0.99
LATE_FIRST = 45
LATE_RANGE = (0.35, 0.65)
SPIKE_EVERY = 5
# Discrete windows make the chance move in small steps; a plain level may sit this much above
# the one before it.
TOLERANCE = 0.02
MIN_PERFECT_FRAMES = 2


def play(vintrel, assets, first, last):
    with tempfile.TemporaryDirectory() as tmp:
        trace = Path(tmp) / "trace.jsonl"
        command = [vintrel, "--headless", "--data-dir", str(Path(tmp) / "data"), "--levels", f"{first}-{last}",
                   "--autoplay", "perfect", "--trace", str(trace)]
        if assets:
            command += ["--assets", assets]
        run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.returncode != 0:
            raise SystemExit(f"difficulty: {' '.join(command)} exited {run.returncode}:\n{run.stdout}")
        return trace.read_text(encoding="utf-8")


def levels_from(trace_text, types=None):
    """{level: [Pile, ...]} from the trace's level_start and pile_ready events; `types`, when
    given, receives {level: type} from the level_type events."""
    levels, current = {}, None
    for line in trace_text.splitlines():
        if not line.strip():
            continue
        event = json.loads(line)
        if event.get("event") == "level_start":
            current = event["level"]
            levels[current] = {}
            if types is not None:
                types[current] = types.pop("pending", "Plain")
        elif event.get("event") == "level_type" and types is not None:
            # Traced at set-up, before the level_start of the same level.
            types["pending"] = event["type"]
        elif event.get("event") == "pile_ready" and current is not None:
            # A revived pile is announced again; count it once.
            levels[current][event["pile"]] = player_model.Pile(event["speed"], event["markers"])
    return {level: [piles[i] for i in sorted(piles)] for level, piles in levels.items()}


def row(level, piles, level_type="Plain"):
    return {
        "level": level,
        "type": level_type,
        "piles": len(piles),
        "window": min(p.window() for p in piles),
        "perfect": min(p.perfect_frames() for p in piles),
        "safe": player_model.clear_chance([p.safe_chance() for p in piles]),
        "aim_perfect": player_model.clear_chance([p.perfect_aim_chance() for p in piles]),
    }


def problems(rows):
    found = []
    plain_before = None
    for r in rows:
        level = r["level"]
        if r["perfect"] < MIN_PERFECT_FRAMES:
            found.append(f"level {level}: a Perfect band of {r['perfect']} frame(s)")
        if r["aim_perfect"] >= r["safe"]:
            found.append(f"level {level}: aiming for Perfect ({r['aim_perfect']:.3f}) is not harder than playing safe")
        if level <= EASY_LAST and r["safe"] < EASY_MIN:
            found.append(f"level {level}: {r['safe']:.3f} is below {EASY_MIN} for an opening level")
        if level >= LATE_FIRST and not LATE_RANGE[0] <= r["safe"] <= LATE_RANGE[1]:
            found.append(f"level {level}: {r['safe']:.3f} is outside {LATE_RANGE} for a late level")
        special = level > EASY_LAST and level % SPIKE_EVERY in (0, 1)
        if special:
            continue
        if plain_before and r["safe"] > plain_before["safe"] + TOLERANCE:
            found.append(f"level {level}: {r['safe']:.3f} rises from level {plain_before['level']}'s {plain_before['safe']:.3f}")
        plain_before = r
    for r in rows:
        level = r["level"]
        if level > EASY_LAST and level % SPIKE_EVERY == 0:
            around = [x["safe"] for x in rows if x["level"] in (level - 1, level + 1)]
            if around and r["safe"] >= min(around):
                found.append(f"level {level}: the fifth level ({r['safe']:.3f}) is not harder than its neighbours")
    return found


def table(rows):
    lines = ["| level | type | piles | narrowest window (frames) | narrowest Perfect (frames) | clear, safe aim | clear, Perfect aim |",
             "|---|---|---|---|---|---|---|"]
    for r in rows:
        lines.append(f"| {r['level']} | {r['type']} | {r['piles']} | {r['window']} | {r['perfect']} | {100 * r['safe']:.1f} % | "
                     f"{100 * r['aim_perfect']:.1f} % |")
    counts = {}
    for r in rows:
        counts[r["type"]] = counts.get(r["type"], 0) + 1
    lines.append("")
    lines.append("Levels by type: " + ", ".join(f"{t} {n}" for t, n in sorted(counts.items())))
    return "\n".join(lines)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vintrel", default="build/vintrel", help="the game binary (default build/vintrel)")
    parser.add_argument("--assets", default=None, help="assets folder to play (default: the binary's)")
    parser.add_argument("--trace", type=Path, default=None, help="read this trace instead of playing")
    parser.add_argument("--check", action="store_true", help="exit 1 if the curve breaks its shape")
    args = parser.parse_args(argv)

    text = args.trace.read_text(encoding="utf-8") if args.trace else play(args.vintrel, args.assets, FIRST, LAST_TYPED)
    types = {}
    try:
        levels = levels_from(text, types)
    except (ValueError, KeyError, json.JSONDecodeError) as e:
        print(f"difficulty: unusable trace: {e}", file=sys.stderr)
        return 1
    missing = [level for level in range(FIRST, LAST + 1) if not levels.get(level)]
    if missing:
        print(f"difficulty: no piles for level(s) {missing}", file=sys.stderr)
        return 1
    rows = [row(level, levels[level], types.get(level, "Plain")) for level in range(FIRST, LAST + 1)]
    typed = [row(level, levels[level], types.get(level, "Plain")) for level in range(LAST + 1, LAST_TYPED + 1)
             if levels.get(level)]
    print(table(rows + typed))
    if args.check:
        found = problems(rows)
        for problem in found:
            print(f"difficulty: {problem}", file=sys.stderr)
        return 1 if found else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
