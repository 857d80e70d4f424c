#!/usr/bin/env python3
"""Retakes the pictures of the level types' endings, docs/leveltype-<name>.png.

SHOTS says what each one shows.

Each picture is one autoplayed level in a window under Xvfb (540x960 unless its name ends in
"-landscape", then 960x540), shot a set number of
frames after an event of its trace (the n-th event of that name). A headless run of the same
level finds the event's frame first; the windowed run then stops that many frames later. Window
frames last as long as they really take, so a picture may land a frame or two off the headless
count; the offsets leave room for that. Every run starts from an empty data folder.

    python3 tools/levels/leveltype_screenshots.py [--vintrel build/vintrel] [--only NAME ...]

Needs xvfb-run. Standard library only.
"""

import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
DOCS = REPO / "docs"
PORTRAIT = "540x960"
LANDSCAPE = "960x540"
LAST_FRAME = 3000
FRAME_TIME = "0.0166667"

# name: (level, autoplay mode, event, n-th, frames after it, what it shows)
SHOTS = {
    "diamond-burst": (16, "perfect", "explosion", 1, 24,
                      "the diamond picture shattered at the win, its fragments thrown apart, the screws gone"),
    "furniture-finished": (18, "perfect", "win", 1, 150,
                           "the finished chest of drawers framed whole below the result card, its screws in"),
    "diamond-burst-landscape": (16, "perfect", "explosion", 1, 24, "the same burst on a landscape screen"),
    "furniture-finished-landscape": (18, "perfect", "win", 1, 150,
                                     "the finished chest of drawers on a landscape screen, whole under the card"),
    "oil-draining": (9, "perfect", "oil_down", 1, 48,
                     "oil spouting from the first pile while the pocket's surface sinks toward it"),
    "hotspring-spouting": (6, "perfect", "release", 4, 45, "hot water spouting from the last pile as the machine drives off"),
    "sheep-opening": (51, "perfect", "level_type", 1, 20,
                      "a sheep level opening on its last pile, the sheep and the wolf on the field beside it"),
    "sheep-won": (8, "perfect", "fences", 1, 200, "the sheep cheering behind the fence of driven piles, the wolf sulking"),
    "sheep-eaten": (8, "fail", "wolf", 3, 90, "the camera on the wolf eating in the sheep's place"),
}


def event_frame(vintrel, level, mode, event, nth):
    """The frame of the n-th `event` in a headless run, or None."""
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([vintrel, "--headless", "--data-dir", data, "--level", str(level), "--autoplay", mode,
                              "--dt", FRAME_TIME, "--frames", str(LAST_FRAME), "--trace", "-"],
                             capture_output=True, text=True, check=False)
    seen = 0
    for line in run.stdout.splitlines():
        try:
            entry = json.loads(line)
        except json.JSONDecodeError:
            continue
        if entry.get("event") == event:
            seen += 1
            if seen == nth:
                return entry["frame"]
    return None


def shoot(vintrel, name):
    level, mode, event, nth, after, _ = SHOTS[name]
    frame = event_frame(vintrel, level, mode, event, nth)
    if frame is None:
        print(f"{name}: level {level} ({mode}) never traced {event} #{nth}", file=sys.stderr)
        return False
    out = DOCS / f"leveltype-{name}.png"
    window = LANDSCAPE if name.endswith("-landscape") else PORTRAIT
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {window}x24", vintrel, "--window", window,
                              "--data-dir", data,
                              "--level", str(level), "--autoplay", mode, "--dt", FRAME_TIME,
                              "--frames", str(frame + after), "--screenshot", str(out)],
                             capture_output=True, text=True, check=False)
    if run.returncode != 0 or not out.exists():
        print(f"{name}: the windowed run failed ({run.returncode}): {run.stderr.strip()}", file=sys.stderr)
        return False
    print(f"{out.relative_to(REPO)}: level {level}, {event} #{nth} at frame {frame} + {after}")
    return True


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vintrel", default=str(REPO / "build" / "vintrel"), help="the game binary")
    parser.add_argument("--only", nargs="+", choices=sorted(SHOTS), help="retake only these pictures")
    args = parser.parse_args(argv)
    ok = all([shoot(args.vintrel, name) for name in (args.only or SHOTS)])
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
