"""A player of one-finger games, as a model: the chance to clear a level from its piles.

The player aims each release at the middle of a window of drive frames and lands anywhere within
SPREAD frames of the aim, each frame equally likely. A pile is driven one step of speed / 60 per
held frame; after k steps its result is judged from the marker heights at rest exactly as the
game judges it (Failed while the fail marker is above ground, Over once the perfect marker is
more than PERFECT_BELOW_GROUND below it; Over ends the run while the finger is still down). A lost
level may be revived once, and the revived pile is tried again with the same chance.

Standard library only; shared by the level generator and the difficulty table.
"""

FRAME_RATE = 60.0
SPREAD = 5
PERFECT_BELOW_GROUND = 0.05
SAFE = ("Good", "Great", "Perfect")
# Far more steps than any pile takes to go too deep.
MAX_STEPS = 10000


def judge(markers, depth):
    """The result of a release with the pile `depth` units down (markers: fail, good, great, perfect)."""
    fail, good, great, perfect = (m - depth for m in markers)
    if fail > 0:
        return "Failed"
    if good > 0:
        return "Good"
    if great > 0:
        return "Great"
    if perfect >= -PERFECT_BELOW_GROUND:
        return "Perfect"
    return "Over"


class Pile:
    """The release frames of one pile: which step counts give which result."""

    def __init__(self, speed, markers):
        if speed <= 0:
            raise ValueError(f"a pile that does not sink (speed {speed})")
        step = speed / FRAME_RATE
        self.results = []
        for k in range(MAX_STEPS):
            # The step count k is what the game's holder has summed after k frames.
            r = judge(markers, k * step)
            self.results.append(r)
            if r == "Over":
                break
        self.safe = [k for k, r in enumerate(self.results) if r in SAFE and k > 0]
        self.perfect = [k for k, r in enumerate(self.results) if r == "Perfect" and k > 0]
        if not self.safe:
            raise ValueError("a pile with no safe release")

    def window(self):
        return len(self.safe)

    def perfect_frames(self):
        return len(self.perfect)

    def chance(self, frames):
        """The chance that a release aimed at the middle of `frames` is safe."""
        if not frames:
            return 0.0
        aim = (frames[0] + frames[-1]) // 2
        safe = set(self.safe)
        return sum(1 for e in range(-SPREAD, SPREAD + 1) if aim + e in safe) / (2 * SPREAD + 1)

    def safe_chance(self):
        return self.chance(self.safe)

    def perfect_aim_chance(self):
        return self.chance(self.perfect)


def clear_chance(chances):
    """A level's clear chance from its piles' chances, with one revive."""
    all_safe = 1.0
    for p in chances:
        all_safe *= p
    return all_safe * (1.0 + sum(1.0 - p for p in chances))


def window_chance(window):
    """The safe chance of a pile whose safe releases are `window` consecutive frames."""
    return min(window, 2 * SPREAD + 1) / (2 * SPREAD + 1)
