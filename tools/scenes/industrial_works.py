"""Industrial, levels 31 to 35: the works, where black smoke hangs over the machines and the
UFOs' beams lift the ball where no throw could take it.

Every level is one idea, written beside it; its stars lie on the way a good stroke gives
(tools/solver --suggest-stars), some of its coins on a riskier line a better stroke takes. World
units, as in levels.py: the view is 17.7 wide and 10 high around the origin; the top corners
belong to the HUD, so nothing the player must see is put there.
"""

from enemies import smoke
from first_chapter import wall
import first_chapter
from industrial_yards import BACKGROUND  # the same look as levels 36-40
from levels import HINT_WIDTH, platform, spikes, tower
from stage_kit import sway, ufo_beam


def smoke_bank(prefix, start, step, count):
    """A row of smoke clouds, `step` apart from `start`."""
    return [smoke("%s%d" % (prefix, i + 1), start[0] + step[0] * i, start[1] + step[1] * i)
            for i in range(count)]


def moving_platform(name, x, y, tiles, axis, amplitude, speed, angle=0.0):
    return sway(platform(name, x, y, tiles, angle), axis, amplitude, speed)


LEVELS = {
    # Under the smoke: the ball hangs over a tall tower on its plinth; a low bank of smoke lies
    # between it and the deck, so the line, drawn above the tower, must throw it flat and fast
    # under the smoke (a lob dies in it, a soft one falls short onto the tower).
    31: {
        "character": (-1.9, 2.4),
        "ink": 400,
        "hint": "Black smoke is deadly: pass under it",
        "platforms": [(3.5, -2.4, 13), wall("Wall", 8.75, -2.3, 0.1), (-1.9, -3.9, 2)],
        "enemies": [tower("Tower", -1.9, -3.6), spikes("Spikes", -6.0, -5.0, 4)]
        + smoke_bank("Smoke", (-0.6, 1.3), (2.0, -0.1), 2),
        "stars": [(0.60, -1.20), (2.70, -2.00), (5.20, -2.00)],
        # On the drop and on the deck: any throw that gets under the smoke takes them.
        "coins": [(-1.9, 1.7), (-1.9, 1.0), (1.4, -1.8), (3.8, -1.8), (5.6, -1.8), (6.4, -1.8)],
        # A higher, flatter throw, skimming the smoke's underside.
        "skill_coins": [(-0.4, 0.1), (0.6, 0.05), (1.6, -0.2)],
        "finish": (7.6, -1.9),
    },
    # The lift: the finish is on a high shelf across a pit of towers; the ball is rolled along
    # the low ledge, under a cloud of smoke that a bounce meets, and off it into the UFO's
    # narrow beam, which lifts it up and over onto the shelf.
    32: {
        "character": (4.9, 1.8),
        "ink": 520,
        "hint": "A UFO's beam lifts the ball: roll it in",
        # Along the bottom, under the ledge and below the towers on a taller screen.
        "hint_at": ((0.5, 0), (150, 30)),
        # Room above: the beam throws the ball high before it drops onto the shelf.
        "bounds": (-9.5, -5.8, 9.5, 14.0),
        "platforms": [(3.3, -1.6, 9, 0.0), (-5.7, 0.2, 9), wall("Wall", -8.75, 0.5, 2.3)],
        "enemies": [spikes("Spikes", 7.9, -5.0, 1), tower("Tower", -2.7, -5.0),
                    tower("Tower2", -5.0, -5.0), smoke("Smoke", 2.4, 0.5)],
        "scenery_fn": lambda: ufo_beam("Ufo", -1.2, 3.4, -4.4, width=2.0),
        "stars": [(2.55, -1.00), (-2.03, -0.23), (-3.50, 1.40)],
        # On the ledge and up out of the beam.
        "coins": [(3.3, -0.9), (2.1, -1.0), (0.4, -1.0), (-2.7, 0.8), (-3.5, 1.85), (-5.5, 2.3)],
        # A slow roll off the ledge falls deep, beside the tower, before the beam catches it.
        "skill_coins": [(0.2, -2.0), (-0.3, -2.4)],
        "finish": (-7.6, 1.1),
    },
    # Into the hopper: the ball hangs over a cloud of smoke beside a hopper; a straight bar
    # between the two bounces it up and over the hopper's lip through the Speed pickup, and
    # falling harder it drops in rather than sailing on to the tower beyond.
    33: {
        "character": (-2.2, 3.8),
        "ink": 260,
        "straight": True,
        "power_ups": ["Speed"],
        # The hopper's floor dips to the finish from both walls, so a ball that drops in rolls
        # into it wherever it lands.
        "platforms": [wall("Wall", 0.8, -4.4, -1.0), wall("Wall", 4.4, -4.4, -1.0),
                      (1.7, -4.25, 3, -12.0), (3.5, -4.25, 3, 12.0),
                      (0.3, -0.7, 3, -30.0), (4.9, -0.7, 3, 30.0)],
        "enemies": [smoke("Smoke", -2.2, 0.9), spikes("Spikes", -6.0, -5.0, 4),
                    spikes("PitSpikes", -1.8, -5.0, 1), tower("Tower", 7.4, -5.0)],
        "pickups_at": [("Speed", 0.16, 1.3)],
        "stars": [(0.30, 2.40), (1.00, 0.10), (2.30, -1.60)],
        "coins": [(-0.7, 2.65), (0.75, 0.6), (1.95, -1.05), (3.4, -3.0)],
        # A longer throw that drops in against the hopper's far wall, nearer the tower.
        "skill_coins": [(3.0, 2.4), (3.7, 1.9), (3.9, 0.9)],
        "finish": (2.6, -3.5),
    },
    # The shuttle: a deck sways across the pit of towers; the ball is thrown onto the ramp from
    # the right, rolls onto the deck wherever it stands and off its far end onto the shelf; the
    # magnet on the ramp pulls in the coins that hang out of reach.
    34: {
        "character": (8.3, 2.2),
        "ink": 420,
        "power_ups": ["Magnet"],
        "platforms": [(5.5, -0.6, 7, 4.0), (-5.0, -2.2, 8), wall("Wall", -8.75, -1.9, 0.5)],
        "enemies": [tower("Tower1", -2.8, -5.0), tower("Tower2", 1.0, -5.0),
                    spikes("Spikes", 7.8, -5.0, 2)]
        + smoke_bank("Smoke", (-2.0, 1.4), (3.2, 0.1), 3),
        "scenery_fn": lambda: [moving_platform("Shuttle", -0.8, -1.4, 5, "x", 0.6, 0.8)],
        "pickups_at": [("Magnet", 3.7, -0.05)],
        "stars": [(4.50, -0.01), (0.53, -0.79), (-3.37, -1.59)],
        # Along the roll, and three under the smoke that only the magnet brings down.
        "coins": [(2.7, -0.3), (2.15, -0.6), (-0.55, -0.8), (-1.25, -0.85), (-4.25, -1.6),
                  (-4.9, -1.6), (-5.6, -1.6), (1.0, 0.6), (-0.2, 0.6), (-2.2, 0.3)],
        # A higher throw onto the ramp, before the magnet is taken.
        "skill_coins": [(6.1, 1.5), (5.3, 1.2)],
        "finish": (-7.0, -1.5),
    },
    # The springboard in the air: the gap is too wide for any throw, but a beam stands in it;
    # rolled off the ledge into it, the ball's fall turns into a rise that carries it on across,
    # under the smoke over the far deck. A tall tower under the ball takes a line drawn low.
    35: {
        "character": (-7.0, 3.4),
        "ink": 300,
        "platforms": [(-4.4, -1.6, 7), (6.4, -1.0, 8), wall("Wall", 8.75, -0.7, 1.7), (-7.0, -4.6, 2)],
        "enemies": [spikes("Spikes", -7.6, -5.0, 2), tower("Tower0", -7.0, -4.3), tower("Tower1", -0.6, -5.0),
                    tower("Tower2", 2.2, -5.0), smoke("Smoke", 4.6, 2.6)],
        "scenery_fn": lambda: ufo_beam("Ufo", 0.6, 2.6, -4.4, width=3.0),
        "stars": [(-3.22, -1.00), (0.70, -1.45), (4.35, 0.60)],
        "coins": [(-7.0, 2.2), (-3.95, -0.55), (-2.45, -1.0), (-1.0, -1.3), (2.3, -0.5), (3.3, 0.4),
                  (5.7, 0.9), (6.3, 0.7)],
        # A lower dive into the beam, just over the towers: it rises faster, nearer the smoke.
        "skill_coins": [(0.2, -2.2), (1.0, -2.3)],
        "finish": (7.6, -0.1),
    },
}


BUILT = {n: first_chapter.built(layout, "industrial", BACKGROUND)
         for n, layout in LEVELS.items()}
