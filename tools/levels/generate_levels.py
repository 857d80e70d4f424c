#!/usr/bin/env python3
"""Writes the level assets Levels/Level1.json ... Level49.json from seeded parameters.

Difficulty is designed as a clear chance per level for the player of player_model.py (releases
aimed at the middle of the safe window, within five frames of the aim): at least 99 % up to level
5, falling evenly to about 50 % by level 47, with a harder level every fifth level and a lighter
one after it. Each level's safe windows, counted in frames at 60 fps, are narrowed until the model
gives that chance; the markers are then placed half a frame from each band edge, so a window
holds exactly its frames. Besides the windows, later levels have more and faster piles and camera
views that roll and wander more. Level0.json (the tutorial, written by hand) is the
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

sys.path.insert(0, str(Path(__file__).resolve().parent))
import player_model  # noqa: E402

REPO = Path(__file__).resolve().parents[2]
ASSETS = REPO / "assets"

FIRST_ID = 1
LAST_ID = 49
# The judgement (PileEntity) still counts Perfect until the perfect marker is this far below ground.
PERFECT_BELOW_GROUND = player_model.PERFECT_BELOW_GROUND
FRAME_RATE = player_model.FRAME_RATE
# Release frames of the narrowest Perfect band: one more than the two the validator asks for,
# so rounding the markers never takes a band under its two frames of depth.
MIN_PERFECT_FRAMES = 3
# The narrowest safe window a pile gets, in frames.
MIN_WINDOW = 7
# How deep the pile is when it goes too deep: a little of it still stands above the ground.
OVER_DEPTH = 1.75
# The designed clear chance: flat at the start, down to LATE_CHANCE at LATE_LEVEL.
EASY_CHANCE = 1.0
EASY_LAST = 5
LATE_CHANCE = 0.5
LATE_LEVEL = 47
SPIKE_EVERY = 5
SPIKE_DROP = 0.1
RELIEF_RISE = 0.05
WINDOW_TRIES = 24
MARKERS = ("m_failMarker", "m_goodMarker", "m_greatMarker", "m_perfectMarker")
PILE_TYPE = "Tamprig::PileEntity"
# Level types placed after the plain levels: id -> (root handler, pile prefab, pile component,
# how much faster than a plain pile its piles sink). Ids stay below 60, whose missing level
# stands in for another.
TYPE_LEVELS = {
    # Among the plain levels, so a player meets a new type within the first levels.
    6: ("Tamprig::HotSpringsLevelHandler", "Prefabs/Piles/HotSpringPile", "Tamprig::HotSpringsEntity", 1.1),
    8: ("Tamprig::ProtectSheepLevelHandler", "Prefabs/Piles/WoodPile", PILE_TYPE, 1.0),
    9: ("Tamprig::DrillOilLevelHandler", "Prefabs/Piles/OilPile", "Tamprig::OilPileEntity", 1.0),
    16: ("Tamprig::DiamondDrillLevelHandler", "Prefabs/Piles/ScrewPile", PILE_TYPE, 1.0),
    18: ("Tamprig::FurnitureLevelHandler", "Prefabs/Piles/ScrewPile", PILE_TYPE, 1.0),
    50: ("Tamprig::HotSpringsLevelHandler", "Prefabs/Piles/HotSpringPile", "Tamprig::HotSpringsEntity", 1.1),
    51: ("Tamprig::ProtectSheepLevelHandler", "Prefabs/Piles/WoodPile", PILE_TYPE, 1.0),
    52: ("Tamprig::HotSpringsLevelHandler", "Prefabs/Piles/HotSpringPile", "Tamprig::HotSpringsEntity", 1.1),
    53: ("Tamprig::ProtectSheepLevelHandler", "Prefabs/Piles/WoodPile", PILE_TYPE, 1.0),
    54: ("Tamprig::DrillOilLevelHandler", "Prefabs/Piles/OilPile", "Tamprig::OilPileEntity", 1.0),
    55: ("Tamprig::DrillOilLevelHandler", "Prefabs/Piles/OilPile", "Tamprig::OilPileEntity", 1.0),
    56: ("Tamprig::DiamondDrillLevelHandler", "Prefabs/Piles/ScrewPile", PILE_TYPE, 1.0),
    57: ("Tamprig::FurnitureLevelHandler", "Prefabs/Piles/ScrewPile", PILE_TYPE, 1.0),
    58: ("Tamprig::DiamondDrillLevelHandler", "Prefabs/Piles/ScrewPile", PILE_TYPE, 1.0),
    59: ("Tamprig::FurnitureLevelHandler", "Prefabs/Piles/ScrewPile", PILE_TYPE, 1.0),
}
PICTURE_HANDLERS = {"Tamprig::DiamondDrillLevelHandler": "Textures/diamond", "Tamprig::FurnitureLevelHandler": "Textures/furniture"}
# The picture the screws hold stands on the ground behind them, in its sprite's own shape and
# reaching a unit past the outer screws. Screws stand close, and few enough that the picture
# stays small: the finished view frames all of it without looking past the scenery.
PICTURE_SIZE = (4.0, 3.0)
PICTURE_MARGIN = 1.0
PICTURE_SHARDS = 14
SCREW_MAX_PILES = 6
SCREW_SPACING = (1.9, 2.3)
# The finished view: on a portrait screen, the narrowest the game is played on, the picture
# spans this share of the width and its foot sits this share of the height above the bottom
# edge, so it stays clear of the result card in the upper middle.
PORTRAIT_ASPECT = 540 / 960
FRAME_FILL = 0.9
FRAME_FOOT = 0.07
FINISHED_VIEW_SPEED = 0.8
# The diamond's burst: a radius of the picture's diagonal, twice the farthest fragment's
# distance from the centre, pushes every fragment outward (beyond the radius the force pulls
# in), and the force, given once to bodies of 1 kg, throws them a few units in the half second
# before the result card.
BURST_FORCE = 250
OIL_HANDLER = "Tamprig::DrillOilLevelHandler"
# The oil pocket's surface starts this far under the ground and sinks toward each driven pile.
OIL_TOP = -0.6
OIL_DEPTH = 1.8
SHEEP_HANDLER = "Tamprig::ProtectSheepLevelHandler"
# The field beyond the last pile; the wolf starts to the sheep's right.
FIELD_GAP = 1.4
WOLF_OFFSET = 1.9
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


def is_spike(level_id):
    return level_id > EASY_LAST and level_id % SPIKE_EVERY == 0


def is_relief(level_id):
    return level_id > EASY_LAST and level_id % SPIKE_EVERY == 1


def base_chance(level_id):
    """The designed clear chance without the spikes: flat, then falling evenly."""
    if level_id <= EASY_LAST:
        return EASY_CHANCE
    t = (level_id - EASY_LAST) / (LATE_LEVEL - EASY_LAST)
    return EASY_CHANCE + (LATE_CHANCE - EASY_CHANCE) * t


def target_chance(level_id):
    """The designed clear chance of a level."""
    chance = base_chance(level_id)
    if is_spike(level_id):
        chance -= SPIKE_DROP
    elif is_relief(level_id):
        chance += RELIEF_RISE
    return min(EASY_CHANCE, chance)


def design_windows(rng, count, d, target):
    """Safe windows in frames, one per pile, whose modelled clear chance is closest to `target`.

    Windows start generous and narrow with the level; then piles picked in a seeded order are made
    tight one frame at a time, so a level mixes a few tight piles with easy ones.
    """
    generous = [round(lerp(26, 12, d)) + rng.randint(0, 4) for _ in range(count)]

    def chance(ws):
        return player_model.clear_chance([player_model.window_chance(w) for w in ws])

    def narrowed():
        windows = list(generous)
        before = list(windows)
        while chance(windows) > target:
            open_piles = [i for i in range(count) if windows[i] > MIN_WINDOW]
            if not open_piles:
                break
            before = list(windows)
            i = rng.choice(open_piles)
            windows[i] = min(windows[i], certain) - 1
        return windows if abs(chance(windows) - target) <= abs(chance(before) - target) else before

    certain = 2 * player_model.SPREAD + 1  # the narrowest window the model never misses
    # Of a few seeded tries, the one closest to the target.
    return min((narrowed() for _ in range(WINDOW_TRIES)), key=lambda ws: abs(chance(ws) - target))


def band_frames(rng, window, d, speed):
    """The Good, Great and Perfect frames of a safe window: Perfect is the narrowest and last.

    The perfect marker sits PERFECT_BELOW_GROUND under the band's far edge, so the band must be
    deeper than that for the marker to stay above the great one.
    """
    step = speed / FRAME_RATE
    least = max(MIN_PERFECT_FRAMES, math.ceil(PERFECT_BELOW_GROUND / step + 0.5))
    perfect = max(least, min(window // 3, round(window * lerp(0.3, 0.2, d) * rng.uniform(0.9, 1.1))))
    if window - perfect < 2:
        raise TemplateError(f"a {window}-frame window has no room for Good and Great beside {perfect} Perfect frames")
    great = max(1, min(window - perfect - 1, round((window - perfect) * rng.uniform(0.4, 0.55))))
    return window - perfect - great, great, perfect


def marker_heights(speed, window, bands):
    """Marker heights at rest that give exactly `window` safe release frames in `bands`."""
    step = speed / FRAME_RATE
    over = round(OVER_DEPTH / step)  # the first step count that goes too deep
    first_safe = over - window
    good, great, _ = bands
    # Each edge sits half a step from the step counts on either side of it.
    edge = lambda k: (k - 0.5) * step  # noqa: E731
    return {
        "m_failMarker": edge(first_safe),
        "m_goodMarker": edge(first_safe + good),
        "m_greatMarker": edge(first_safe + good + great),
        "m_perfectMarker": edge(over) - PERFECT_BELOW_GROUND,
    }


def make_pile(rng, template, d, index, x, camera_y, window, level_type=None):
    """One pile instance node with its markers, speed and camera view."""
    speed_factor = min(1.0, max(0.05, lerp(0.15, 0.85, d) + rng.uniform(-0.1, 0.1)))
    speed = drive_speed(speed_factor) * (level_type[3] if level_type else 1.0)
    marker_y = marker_heights(speed, window, band_frames(rng, window, d, speed))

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
    node["prefab"] = level_type[1] if level_type else pile_kind(rng, d)
    node["name"] = f"Pile{index}"
    node["transform"] = {"position": [round_to(x), 0, 0]}
    overrides = {
        "m_speedFactor": round_to(speed_factor),
        "m_view": view,
    }
    if index > 0 and rng.random() < lerp(0.05, 0.35, d):
        overrides["m_hideWhenStart"] = True
    node["overrides"] = {
        "components": {level_type[2] if level_type else PILE_TYPE: overrides},
        "children": {
            template.pile.marker_paths[f]: {"transform": {"position": [0, round_to(marker_y[f], 4), 0]}} for f in MARKERS
        },
    }
    return node


def make_level(template, level_id, seed, strip):
    level_type = TYPE_LEVELS.get(level_id)
    rng = random.Random(f"{seed}/{level_id}")
    d = min(1.0, max(0.0, (level_id - FIRST_ID) / (LAST_ID - FIRST_ID)))
    doc = copy.deepcopy(template.doc)
    doc["name"] = f"Level{level_id}"

    rig = next(c for c in template.others if component(c, RIG_TYPE))
    camera_y = rig.get("transform", {}).get("position", [0, 2.2, -10])[1]

    screws = bool(level_type) and level_type[0] in PICTURE_HANDLERS
    count = pile_count(rng, d, strip)
    if screws:
        count = min(count, SCREW_MAX_PILES)
    windows = design_windows(rng, count, d, target_chance(level_id))
    piles = []
    x = 0.0
    for i in range(count):
        piles.append(make_pile(rng, template, d, i, x, camera_y, windows[i], level_type))
        x += rng.uniform(*SCREW_SPACING) if screws else rng.uniform(2.6, lerp(3.2, 4.2, d))

    children = []
    for node in copy.deepcopy(template.others):
        if component(node, RIG_TYPE):
            first = piles[0]["overrides"]["components"][level_type[2] if level_type else PILE_TYPE]["m_view"]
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
    if level_type:
        handler = {"type": level_type[0]}
        if level_type[0] == SHEEP_HANDLER:
            handler.update({"m_template": "@FenceTemplate", "m_sheep": "@Field/Sheep", "m_wolf": "@Field/Wolf"})
            doc["children"] += [
                {"prefab": "Prefabs/Fence", "name": "FenceTemplate", "active": False},
                {"name": "Field", "transform": {"position": [round_to(piles[-1]["transform"]["position"][0] + FIELD_GAP), 0, 0]},
                 "children": [{"prefab": "Prefabs/Characters/Sheep", "name": "Sheep"},
                              {"prefab": "Prefabs/Characters/Wolf", "name": "Wolf",
                               "transform": {"position": [WOLF_OFFSET, 0, 0]}}]},
            ]
        if level_type[0] == OIL_HANDLER:
            for pile in piles:
                pile["overrides"]["components"][level_type[2]]["m_zoneOwned"] = "@OilZone"
            first_x = piles[0]["transform"]["position"][0]
            last_x = piles[-1]["transform"]["position"][0]
            doc["children"].append({
                "name": "OilZone",
                "components": [{"type": "Tamprig::OilZone", "m_water": "@OilZone/Surface", "m_rock": "@OilZone/Rock"}],
                "children": [
                    {"name": "Surface", "transform": {"position": [round_to((first_x + last_x) / 2), OIL_TOP, 0]},
                     "components": [{"type": "Tamprig::DrillOilWater", "m_topMarker": "@OilZone/Surface/Top"},
                                    {"type": "SpriteRenderer", "m_sprite": "Textures/oil_surface", "m_sortingLayerName": "Ground",
                                     "m_sortingOrder": 2, "m_drawMode": "Sliced",
                                     "m_size": [round_to(last_x - first_x + 3), OIL_DEPTH]}],
                     "children": [{"name": "Top"}]},
                    {"name": "Rock", "transform": {"position": [round_to(first_x), OIL_TOP - OIL_DEPTH + 0.3, 0]},
                     "components": [{"type": "SpriteRenderer", "m_sprite": "Textures/rock", "m_sortingLayerName": "Ground",
                                     "m_sortingOrder": 3}]},
                ]})
        if level_type[0] in PICTURE_HANDLERS:
            first_x = piles[0]["transform"]["position"][0]
            last_x = piles[-1]["transform"]["position"][0]
            mid = round_to((first_x + last_x) / 2)
            scale = round_to((last_x - first_x + 2 * PICTURE_MARGIN) / PICTURE_SIZE[0], 2)
            width, height = PICTURE_SIZE[0] * scale, PICTURE_SIZE[1] * scale
            picture = {"name": "Picture", "transform": {"position": [mid, round_to(height / 2), 0], "scale": [scale, scale, 1]},
                       "components": [{"type": "SpriteRenderer", "m_sprite": PICTURE_HANDLERS[level_type[0]],
                                       "m_sortingLayerName": "Ground", "m_sortingOrder": 4}]}
            if level_type[0] == "Tamprig::DiamondDrillLevelHandler":
                picture["components"] += [{"type": "SpriteShatter", "m_fragmentCount": PICTURE_SHARDS, "m_seed": level_id},
                                          {"type": "DiamondZone", "force": BURST_FORCE,
                                           "radius": round_to(math.hypot(width, height), 1)}]
                handler["m_diamondZone"] = "@Picture"
            camera = component(rig, "Camera") or {}
            handler["m_finishedView"] = finished_view(mid, width, height, camera.get("m_fieldOfView", 60))
            doc["children"].append(picture)
        doc["components"] = doc.get("components", []) + [handler]
    return doc


def finished_view(mid, width, height, fov):
    """The camera pose that frames a picture standing on the ground at x = mid (see FRAME_FILL)."""
    half_tan = math.tan(math.radians(fov) / 2)
    depth = max(width / 2 / (half_tan * PORTRAIT_ASPECT * FRAME_FILL), height / 2 / (half_tan * FRAME_FILL))
    # The view's bottom edge is FRAME_FOOT of the screen height below the picture's foot (y 0).
    y = half_tan * depth * (1 - 2 * FRAME_FOOT)
    return {"LocalPos": [mid, round_to(y), round_to(-depth)], "LocalAngle": [0, 0, 0], "LocalScale": [1, 1, 1],
            "m_speedFactor": FINISHED_VIEW_SPEED}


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
    parser.add_argument("--no-types", dest="types", action="store_false", help="skip the typed levels from 50 on")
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
    typed = [i for i in sorted(TYPE_LEVELS) if args.types and not args.first <= i <= args.last]
    for level_id in typed:
        path = args.out / f"Level{level_id}.json"
        path.write_text(dumps(make_level(template, level_id, args.seed, strip)), encoding="utf-8")
    print(f"wrote Level{args.first}..Level{args.last}" + (f" and the typed levels {typed}" if typed else "") +
          f" to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
