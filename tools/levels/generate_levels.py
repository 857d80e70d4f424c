#!/usr/bin/env python3
"""Writes the level assets Levels/Level1.json ... Level49.json from seeded parameters.

Difficulty rises with the id: more piles, faster piles, narrower Great and Perfect bands, and
camera views that roll and wander more. Level0.json (the tutorial, written by hand) is the
template: its root components, camera rig, ground and crack mask are copied, and its first pile
instance gives the pile prefab the generated piles are instances of. Marker paths and their
rest heights are read from that pile prefab, so the output follows whatever the assets define.

Each level draws from its own generator seeded with (seed, id), so regenerating one level or a
range leaves the others as they were. Standard library only.
"""

import argparse
import copy
import json
import math
import random
import re
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
ASSETS = REPO / "assets"

FIRST_ID = 1
LAST_ID = 49
# The judgement (PileEntity) still counts Perfect until the perfect marker is this far below ground.
PERFECT_BELOW_GROUND = 0.05
FRAME_RATE = 60.0
# The validator asks for two frames of Perfect; keep a margin over that.
MIN_PERFECT_FRAMES = 2.5
MARKERS = ("m_failMarker", "m_goodMarker", "m_greatMarker", "m_perfectMarker")
PILE_TYPE = "Tamprig::PileEntity"
RIG_TYPE = "Tamprig::TransfromMovHelper"


class TemplateError(Exception):
    pass


def drive_speed(speed_factor):
    """Units per second a base pile sinks (PileEntity::GetSpeed)."""
    return (0.6 + 0.6 * 5.0 * speed_factor) * 0.75


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        raise TemplateError(f"{path} is missing")
    except json.JSONDecodeError as e:
        raise TemplateError(f"{path}: {e}")


def component(node, type_name):
    for c in node.get("components", []):
        if c.get("type") == type_name:
            return c
    return None


def find_child(node, path):
    for name in path.split("/"):
        node = next((c for c in node.get("children", []) if c.get("name") == name), None)
        if node is None:
            return None
    return node


class PileTemplate:
    """The pile prefab: where its markers are and how high they sit at rest."""

    def __init__(self, prefab_path):
        self.prefab = prefab_path
        doc = load_json(ASSETS / (prefab_path + ".json"))
        pile = component(doc, PILE_TYPE)
        if pile is None:
            raise TemplateError(f"{prefab_path} carries no {PILE_TYPE}")
        self.holder = pile.get("m_holder", "")[1:]
        self.marker_paths = {}
        self.heights = {}
        for field in MARKERS:
            ref = pile.get(field)
            if not isinstance(ref, str) or not ref.startswith("@"):
                raise TemplateError(f"{prefab_path}: {field} is not a reference into the prefab")
            node = find_child(doc, ref[1:])
            if node is None:
                raise TemplateError(f"{prefab_path}: {field} names no object")
            self.marker_paths[field] = ref[1:]
            self.heights[field] = node.get("transform", {}).get("position", [0, 0, 0])[1]


class Template:
    """Level0.json: everything of a level except its piles."""

    def __init__(self, level0_path):
        self.doc = load_json(level0_path)
        piles = [c for c in self.doc.get("children", []) if self.is_pile(c)]
        if not piles:
            raise TemplateError(f"{level0_path} has no pile instance to copy")
        self.pile_node = piles[0]
        self.pile = PileTemplate(self.pile_node["prefab"])
        self.others = [c for c in self.doc.get("children", []) if not self.is_pile(c)]
        if not any(component(c, RIG_TYPE) for c in self.others):
            raise TemplateError(f"{level0_path} has no camera rig ({RIG_TYPE}) to copy")

    @staticmethod
    def is_pile(node):
        return "prefab" in node and "/Piles/" in "/" + node["prefab"]


def lerp(a, b, t):
    return a + (b - a) * t


def round_to(x, digits=3):
    r = round(x, digits) + 0.0  # + 0.0 turns -0.0 into 0.0
    return int(r) if r == int(r) else r


def strip_size(scene_path, default=12):
    """The number of pile icons of the HUD's strip in the in-game scene."""
    def find(j):
        if isinstance(j, dict):
            if isinstance(j.get("m_pileIcons"), list):
                return len(j["m_pileIcons"])
            j = list(j.values())
        if isinstance(j, list):
            for v in j:
                n = find(v)
                if n is not None:
                    return n
        return None
    try:
        return find(load_json(scene_path)) or default
    except TemplateError:
        return default


def pile_count(rng, d, strip):
    return max(1, min(strip, 3 + int(round(d * 7)) + rng.randint(0, 2)))


# Pile kinds by difficulty: wooden posts first, then metal piles, then screws. They share the
# wooden post's structure and markers, so the template's marker paths hold for all of them.
PILE_KINDS = ("Prefabs/Piles/WoodPile", "Prefabs/Piles/MetalPile", "Prefabs/Piles/ScrewPile")


def pile_kind(rng, d):
    main = PILE_KINDS[min(len(PILE_KINDS) - 1, int(d * len(PILE_KINDS)))]
    return rng.choice(PILE_KINDS) if rng.random() < 0.2 else main


def make_pile(rng, template, d, index, x, camera_y):
    """One pile instance node with its markers, speed and camera view."""
    heights = template.pile.heights
    speed_factor = min(1.0, max(0.05, lerp(0.15, 0.85, d) + rng.uniform(-0.1, 0.1)))
    speed = drive_speed(speed_factor)

    fail = heights["m_failMarker"]
    good = heights["m_goodMarker"]
    base_great = heights["m_greatMarker"] - good
    base_perfect = heights["m_perfectMarker"] + PERFECT_BELOW_GROUND - heights["m_greatMarker"]
    great_band = base_great * lerp(1.0, 0.4, d) * rng.uniform(0.9, 1.1)
    perfect_floor = MIN_PERFECT_FRAMES * speed / FRAME_RATE
    perfect_band = max(perfect_floor, base_perfect * lerp(1.0, 0.45, d) * rng.uniform(0.9, 1.1))
    great = good + great_band
    perfect = great + perfect_band - PERFECT_BELOW_GROUND
    marker_y = {"m_failMarker": fail, "m_goodMarker": good, "m_greatMarker": great, "m_perfectMarker": perfect}

    # Rolls come in with difficulty, both ways; later views also wander and zoom.
    roll = 0.0
    if rng.random() < lerp(0.1, 0.6, d):
        roll = rng.choice((-1, 1)) * rng.uniform(4, lerp(10, 30, d))
    view_pos = [x + rng.uniform(-0.6, 0.6) * d, camera_y + rng.uniform(-0.3, 0.4) * d, -10 + rng.uniform(-1.0, 1.5) * d]
    view = {
        "LocalPos": [round_to(v) for v in view_pos],
        "LocalAngle": [0, 0, round_to(roll, 1)],
        "LocalScale": [1, 1, 1],
        "m_speedFactor": round_to(rng.uniform(0.9, 1.4), 2),
    }

    node = copy.deepcopy(template.pile_node)
    node["prefab"] = pile_kind(rng, d)
    node["name"] = f"Pile{index}"
    node["transform"] = {"position": [round_to(x), 0, 0]}
    overrides = {
        "m_speedFactor": round_to(speed_factor),
        "m_view": view,
    }
    if index > 0 and rng.random() < lerp(0.05, 0.35, d):
        overrides["m_hideWhenStart"] = True
    node["overrides"] = {
        "components": {PILE_TYPE: overrides},
        "children": {
            template.pile.marker_paths[f]: {"transform": {"position": [0, round_to(marker_y[f], 4), 0]}} for f in MARKERS
        },
    }
    return node


def make_level(template, level_id, seed, strip):
    rng = random.Random(f"{seed}/{level_id}")
    d = min(1.0, max(0.0, (level_id - FIRST_ID) / (LAST_ID - FIRST_ID)))
    doc = copy.deepcopy(template.doc)
    doc["name"] = f"Level{level_id}"

    rig = next(c for c in template.others if component(c, RIG_TYPE))
    camera_y = rig.get("transform", {}).get("position", [0, 2.2, -10])[1]

    piles = []
    x = 0.0
    for i in range(pile_count(rng, d, strip)):
        piles.append(make_pile(rng, template, d, i, x, camera_y))
        x += rng.uniform(2.6, lerp(3.2, 4.2, d))

    children = []
    for node in copy.deepcopy(template.others):
        if component(node, RIG_TYPE):
            first = piles[0]["overrides"]["components"][PILE_TYPE]["m_view"]
            node["transform"] = dict(node.get("transform", {}), position=first["LocalPos"],
                                     rotation=first["LocalAngle"])
        elif node.get("name") == "Ground":
            ground = component(node, "SpriteRenderer")
            if ground and "m_size" in ground:
                ground["m_size"] = [max(ground["m_size"][0], math.ceil(x + 30)), ground["m_size"][1]]
            pos = node.get("transform", {}).get("position", [0, 0, 0])
            node["transform"] = dict(node.get("transform", {}), position=[round_to(x / 2, 2), pos[1], pos[2]])
        children.append(node)
    doc["children"] = children + piles
    return doc


def dumps(doc):
    """Two-space JSON with short arrays of numbers kept on one line, like the hand-written assets."""
    text = json.dumps(doc, indent=2)
    return re.sub(r"\[\s+([-0-9.eE,\s]+?)\s+\]", lambda m: "[" + re.sub(r"\s*,\s*", ", ", m.group(1)) + "]", text) + "\n"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=2024, help="base seed (default 2024)")
    parser.add_argument("--first", type=int, default=FIRST_ID, help=f"first id to write (default {FIRST_ID})")
    parser.add_argument("--last", type=int, default=LAST_ID, help=f"last id to write (default {LAST_ID})")
    parser.add_argument("--strip", type=int, default=None,
                        help="most piles per level (default: the pile icons of Scenes/IngameScene, else 12)")
    parser.add_argument("--template", type=Path, default=ASSETS / "Levels" / "Level0.json")
    parser.add_argument("--out", type=Path, default=ASSETS / "Levels", help="folder to write into")
    args = parser.parse_args(argv)

    if args.first < 1 or args.last < args.first:
        parser.error("ids run from 1 up; Level0 is the hand-made tutorial and is never written")
    try:
        template = Template(args.template)
    except TemplateError as e:
        print(f"generate_levels: {e}", file=sys.stderr)
        return 1
    strip = args.strip if args.strip is not None else strip_size(ASSETS / "Scenes" / "IngameScene.json")
    args.out.mkdir(parents=True, exist_ok=True)
    for level_id in range(args.first, args.last + 1):
        path = args.out / f"Level{level_id}.json"
        path.write_text(dumps(make_level(template, level_id, args.seed, strip)), encoding="utf-8")
    print(f"wrote Level{args.first}..Level{args.last} to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
