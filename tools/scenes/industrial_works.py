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
    # Under the smoke: the ball hangs over a tower in the middle; a low bank of smoke lies
    # between it and the deck, so the line must throw it flat and fast under the smoke (a lob
    # dies in it, a soft one falls short onto the tower).
    31: {
        "character": (-0.1, 2.7),
        "ink": 400,
        "hint": "Black smoke is deadly: pass under it",
        "platforms": [(4.1, -2.6, 11), wall("Wall", 8.75, -2.3, 0.1)],
        "enemies": [tower("Tower", -0.1, -5.0), spikes("Spikes", -6.0, -5.0, 4)]
        + smoke_bank("Smoke", (1.2, 1.3), (2.0, -0.1), 2),
        "stars": [(1.31, -0.49), (3.15, -1.94), (5.37, -2.00)],
        # On the drop and on the deck: any throw that gets under the smoke takes them.
        "coins": [(-0.1, 1.7), (-0.1, 1.0), (4.2, -2.0), (4.7, -2.0), (6.2, -2.0), (6.8, -2.0)],
        # A higher, flatter throw, skimming the smoke's underside.
        "skill_coins": [(0.4, 0.1), (1.4, 0.05), (2.4, -0.2)],
        "finish": (7.6, -1.9),
    },
    # The lift: the finish is on a high shelf across a pit of towers; the ball is rolled off
    # the low ledge into the UFO's beam, which lifts it up and over onto the shelf.
    32: {
        "character": (7.3, 2.2),
        "ink": 520,
        "hint": "A UFO's beam lifts the ball: roll it in",
        # Under the ledge on the right, clear of the beam and the flight.
        "hint_at": ((1, 0), (-30 - HINT_WIDTH / 2, 190)),
        # Room above: the beam throws the ball high before it drops onto the shelf.
        "bounds": (-9.5, -5.8, 9.5, 14.0),
        "platforms": [(3.0, -1.6, 7), (-6.0, 0.2, 8), wall("Wall", -8.75, 0.5, 2.3)],
        "enemies": [spikes("Spikes", 7.3, -5.0, 2), tower("Tower", -1.2, -5.0),
                    tower("Tower2", -5.0, -5.0)],
        "scenery_fn": lambda: ufo_beam("Ufo", -1.2, 3.4, -4.4, width=3.0),
        "stars": [(2.55, -1.00), (-2.03, -0.23), (-3.99, 1.89)],
        # On the ledge and up out of the beam.
        "coins": [(4.5, -1.0), (1.6, -1.0), (0.0, -1.0), (-2.8, 0.7), (-3.4, 1.3), (-4.6, 2.4)],
        # A slow roll off the ledge falls deep, beside the tower, before the beam catches it.
        "skill_coins": [(0.2, -2.0), (-0.3, -2.4)],
        "finish": (-7.6, 1.1),
    },
    # Into the hopper: the ball hangs over a cloud of smoke beside a hopper; a straight bar
    # between the two bounces it up and over the hopper's lip through the Speed pickup, and
    # falling harder it drops in rather than sailing on to the tower beyond.
    33: {
        "character": (-2.2, 3.8),
        "ink": 520,
        "straight": True,
        "power_ups": ["Speed"],
        "platforms": [wall("Wall", 0.0, -4.4, -1.0), wall("Wall", 3.6, -4.4, -1.0),
                      (1.8, -4.4, 6), (-1.0, -0.4, 4, -30.0), (4.6, -0.4, 4, 30.0)],
        "enemies": [smoke("Smoke", -2.2, 0.9), spikes("Spikes", -6.0, -5.0, 4),
                    spikes("PitSpikes", -1.8, -5.0, 1), tower("Tower", 6.6, -5.0)],
        "pickups_at": [("Speed", 0.16, 1.3)],
        "stars": [(-0.24, 2.20), (0.56, 0.39), (1.14, -1.50)],
        "coins": [(-0.6, 2.7), (0.4, 0.7), (0.85, -0.8), (1.2, -2.3)],
        # A longer throw that drops in against the hopper's far wall, nearer the tower.
        "skill_coins": [(2.2, 2.4), (2.9, 1.9), (3.1, 0.9)],
        "finish": (1.8, -3.5),
    },
    # The shuttle: a deck sways across the pit of towers; the ball is thrown onto the ramp from
    # the right, rolls onto the deck wherever it stands and off its far end onto the shelf; the
    # magnet on the ramp pulls in the coins that hang out of reach.
    34: {
        "character": (8.3, 2.2),
        "ink": 420,
        "power_ups": ["Magnet"],
        "platforms": [(4.7, -0.6, 4, 4.0), (-5.0, -2.2, 8), wall("Wall", -8.75, -1.9, 0.5)],
        "enemies": [tower("Tower1", -2.8, -5.0), tower("Tower2", 1.0, -5.0),
                    spikes("Spikes", 7.8, -5.0, 2)]
        + smoke_bank("Smoke", (-2.0, 1.4), (3.2, 0.1), 3),
        "scenery_fn": lambda: [moving_platform("Shuttle", -0.8, -1.4, 5, "x", 0.6, 0.8)],
        "pickups_at": [("Magnet", 3.7, -0.05)],
        "stars": [(4.50, -0.01), (0.53, -0.79), (-3.37, -1.59)],
        # Along the roll, and three under the smoke that only the magnet brings down.
        "coins": [(2.6, -0.25), (2.0, -0.5), (-0.9, -0.8), (-1.6, -0.9), (-4.4, -1.6),
                  (-5.0, -1.6), (-5.6, -1.6), (1.0, 0.6), (-0.2, 0.6), (-2.2, 0.3)],
        # A higher throw onto the ramp, before the magnet is taken.
        "skill_coins": [(6.1, 1.5), (5.3, 1.2)],
        "finish": (-7.0, -1.5),
    },
    # The springboard in the air: the gap is too wide for any throw, but a beam stands in it;
    # rolled off the ledge into it, the ball's fall turns into a rise that carries it on across,
    # under the smoke over the far deck.
    35: {
        "character": (-7.0, 3.4),
        "ink": 300,
        "platforms": [(-4.4, -1.6, 7), (6.4, -1.0, 8), wall("Wall", 8.75, -0.7, 1.7)],
        "enemies": [spikes("Spikes", -7.0, -5.0, 2), tower("Tower1", -0.6, -5.0),
                    tower("Tower2", 2.2, -5.0), smoke("Smoke", 5.0, 1.5)],
        "scenery_fn": lambda: ufo_beam("Ufo", 0.6, 2.6, -4.4, width=3.0),
        "stars": [(-3.20, -1.00), (0.69, -1.43), (4.24, 0.18)],
        "coins": [(-7.0, 2.2), (-4.0, -1.0), (-2.3, -1.0), (-1.6, -1.1), (2.7, -0.5), (5.9, -0.4),
                  (6.5, -0.4), (7.0, -0.4)],
        # A lower dive into the beam, just over the towers: it rises faster, nearer the smoke.
        "skill_coins": [(0.2, -2.2), (1.0, -2.3)],
        "finish": (7.6, -0.1),
    },
}


BUILT = {n: first_chapter.built(layout, "industrial", BACKGROUND)
         for n, layout in LEVELS.items()}
